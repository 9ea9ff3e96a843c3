// SPDX-License-Identifier: MIT
#pragma once

#include "platform/gui/Wnd.h"

// An edit item ("EDIT" in templates): one line, or several (ES_MULTILINE).
class CEdit : public CWnd
{
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    void SetSel(int nStartChar, int nEndChar);
};
