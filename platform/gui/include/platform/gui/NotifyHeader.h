// SPDX-License-Identifier: MIT
#pragma once

#include "platform/gui/GuiTypes.h"

// The head of every control notification sent with WM_NOTIFY (see
// CWnd::MapNotify); controls with more to say put it first in a larger record.
struct NMHDR
{
    HWND hwndFrom;
    UINT_PTR idFrom;
    UINT code; // NM_DBLCLK, ...
};
using LPNMHDR = NMHDR*;
