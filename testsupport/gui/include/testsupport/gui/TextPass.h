// SPDX-License-Identifier: MIT
#pragma once

#include "platform/gui/Colors.h"
#include "platform/gui/Font.h"
#include "platform/gui/Size.h"

#include <QImage>
#include <initializer_list>

// Text drawn with the layer's context: the reference a control's drawing is
// compared with.
struct TTextPass
{
    int x;
    int y;
    COLORREF colour;
};
QImage WithText(QImage image, const CFont* pFont, const char* pszText,
                std::initializer_list<TTextPass> passes);
// The extent of the text in the font (the context's default font for null).
CSize TextExtent(const CFont* pFont, const char* pszText);
