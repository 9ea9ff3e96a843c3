// SPDX-License-Identifier: MIT
#pragma once

#include "platform/gui/GuiTypes.h"
#include "platform/gui/Rect.h"

// One owner-draw request (see CButton::DrawItem). rcItem starts at (0, 0).
struct DRAWITEMSTRUCT
{
    UINT CtlType;    // ODT_BUTTON
    UINT CtlID;      // the control's id
    UINT itemID;     // 0 for buttons
    UINT itemAction; // ODA_DRAWENTIRE, ODA_SELECT or ODA_FOCUS
    UINT itemState;  // ODS_SELECTED, ODS_FOCUS, ODS_DISABLED bits
    HWND hwndItem;
    HDC hDC; // valid for the call only
    RECT rcItem;
    UINT_PTR itemData;
};
using LPDRAWITEMSTRUCT = DRAWITEMSTRUCT*;
