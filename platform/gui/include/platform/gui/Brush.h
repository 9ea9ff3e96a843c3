// SPDX-License-Identifier: MIT
#pragma once

#include "platform/gui/Colors.h"
#include "platform/gui/GdiObject.h"

// A solid brush.
class CBrush : public CGdiObject
{
public:
    CBrush() = default;
    explicit CBrush(COLORREF crColor) { CreateSolidBrush(crColor); }

    BOOL CreateSolidBrush(COLORREF crColor);
    COLORREF GetColor() const { return m_crColor; }

private:
    // GetColor() returns this white for a default-constructed brush until CreateSolidBrush sets
    // another colour.
    COLORREF m_crColor = RGB(255, 255, 255);
};
