/*
 * Keeps one solid colour, white by default and set through CreateSolidBrush, directly or by the
 * colour constructor.
 */
#pragma once

#include "platform/CGdiObject.h"
#include "platform/Colors.h"

// A solid brush.
class CBrush : public CGdiObject
{
public:
    CBrush() = default;
    explicit CBrush(COLORREF crColor) { CreateSolidBrush(crColor); }

    BOOL CreateSolidBrush(COLORREF crColor);
    COLORREF GetColor() const { return m_crColor; }

private:
    COLORREF m_crColor = RGB(255, 255, 255);
};
