// SPDX-License-Identifier: MIT
#pragma once

#include "platform/gui/Wnd.h"

// A static-text item ("STATIC" in templates).
class CStatic : public CWnd
{
public:
    BOOL Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                UINT nID = static_cast<UINT>(IDC_STATIC));
};
