// SPDX-License-Identifier: MIT
#include "platform/gui/Static.h"

// Creates a child window of class "STATIC" by way of CWnd::Create.
BOOL CStatic::Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("STATIC", lpszText, dwStyle, rect, pParentWnd, nID);
}
