// SPDX-License-Identifier: MIT
#pragma once

#include "platform/gui/Rect.h"

#include <QFont>

// The dialog-unit scale of a font: the base width is the average advance of
// the 52 letters A-Z and a-z (rounded), the base height the height a line of
// text takes (the cell height, a pixel more at some fractional sizes).
// Pixels = units x base width / 4 across, units x base height / 8 down,
// rounded to the nearest pixel.
class CDialogUnits
{
public:
    explicit CDialogUnits(const QFont& font);
    CDialogUnits(int nBaseX, int nBaseY) : m_nBaseX(nBaseX), m_nBaseY(nBaseY) {}

    int BaseX() const { return m_nBaseX; }
    int BaseY() const { return m_nBaseY; }
    int ToPixelsX(int nUnits) const;
    int ToPixelsY(int nUnits) const;
    // A rectangle in dialog units to pixels: each edge is scaled.
    CRect ToPixels(const RECT& rcUnits) const;

    // The font a template's face and point size stand for: "MS Sans Serif"
    // (and an empty face) is the desktop's sans-serif font.
    static QFont TemplateFont(const std::string& face, int nPointSize);

private:
    int m_nBaseX;
    int m_nBaseY;
};
