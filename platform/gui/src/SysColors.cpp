// SPDX-License-Identifier: MIT
#include "platform/gui/Colors.h"
#include "platform/gui/QtConvert.h"

#include <QGuiApplication>
#include <QPalette>

// Answers colour queries from the application's Qt palette, read anew at each call so a theme
// change shows; any index but the two highlight ones gives black.
COLORREF GetSysColor(int nIndex)
{
    const QPalette palette = QGuiApplication::palette();
    switch (nIndex) {
    case COLOR_HIGHLIGHT:
        return FromQColor(palette.color(QPalette::Highlight));
    case COLOR_HIGHLIGHTTEXT:
        return FromQColor(palette.color(QPalette::HighlightedText));
    default:
        return RGB(0, 0, 0);
    }
}
