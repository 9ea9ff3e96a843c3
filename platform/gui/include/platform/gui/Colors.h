// SPDX-License-Identifier: MIT
#pragma once

// Colours are 0x00BBGGRR: red in the low byte, then green, then blue.
#include "platform/gui/GuiTypes.h"

using COLORREF = DWORD;

constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b)
{
    return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) |
           (static_cast<COLORREF>(b) << 16);
}
constexpr BYTE GetRValue(COLORREF c)
{
    return static_cast<BYTE>(c & 0xFF);
}
constexpr BYTE GetGValue(COLORREF c)
{
    return static_cast<BYTE>((c >> 8) & 0xFF);
}
constexpr BYTE GetBValue(COLORREF c)
{
    return static_cast<BYTE>((c >> 16) & 0xFF);
}

// The contrast ratio of two colours as the web's accessibility guidelines
// define it, from 1 (the same luminance) to 21 (black on white).
double ContrastRatio(COLORREF crA, COLORREF crB);
// cr when it reaches dMinRatio against crBack; otherwise cr mixed with
// black or white (whichever stands further from crBack) just as far as it
// takes. Any ratio up to 4.5 can be reached.
COLORREF ReadableOn(COLORREF cr, COLORREF crBack, double dMinRatio = 4.5);
// The desktop's colours for a selection: its background and its text.
constexpr int COLOR_HIGHLIGHT = 13;
constexpr int COLOR_HIGHLIGHTTEXT = 14;
// One of the colours above from the application's palette; black for others.
COLORREF GetSysColor(int nIndex);
