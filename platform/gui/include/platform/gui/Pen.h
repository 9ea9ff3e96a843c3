// SPDX-License-Identifier: MIT
#pragma once

#include "platform/gui/Colors.h"
#include "platform/gui/GdiObject.h"

// A pen: PS_SOLID, PS_DOT (one pixel on, one off) or PS_NULL, nWidth pixels
// wide (0 counts as 1).
class CPen : public CGdiObject
{
public:
    CPen() = default;
    CPen(int nPenStyle, int nWidth, COLORREF crColor) { CreatePen(nPenStyle, nWidth, crColor); }

    BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor);

    int GetStyle() const { return m_nStyle; }
    int GetWidth() const { return m_nWidth; }
    COLORREF GetColor() const { return m_crColor; }

private:
    int m_nStyle = PS_SOLID;
    int m_nWidth = 1;
    COLORREF m_crColor = 0;
};
