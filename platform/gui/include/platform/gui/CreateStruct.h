// SPDX-License-Identifier: MIT
#pragma once

#include "platform/gui/GuiTypes.h"

// The creation parameters of a window, as PreCreateWindow may change them.
// x, y, cx, cy: the outer rectangle of a top-level window (its client
// rectangle when it has a caption), the child's rectangle in its parent's
// client coordinates otherwise.
struct CREATESTRUCT
{
    void* lpCreateParams;
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    DWORD style;
    LPCTSTR lpszName;
    LPCTSTR lpszClass;
    DWORD dwExStyle;
};
using LPCREATESTRUCT = CREATESTRUCT*;
