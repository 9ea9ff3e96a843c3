// SPDX-License-Identifier: MIT
#include "testsupport/gui/TextPass.h"

#include "platform/gui/DC.h"

#include <cstring>

// Draws or measures text through a context attached to an image. The caller's font is const, so a
// local font is made from it and selected instead. The device is released before the result is
// returned.
QImage WithText(QImage image, const CFont* pFont, const char* pszText,
                std::initializer_list<TTextPass> passes)
{
    CDC dc;
    dc.AttachDevice(&image);
    CFont font;
    if (pFont) {
        font.FromQFont(pFont->GetQFont());
        dc.SelectObject(&font);
    }
    // Transparent mode leaves the pixels around the strokes alone, so a later pass at (0, 0) does
    // not wipe out an earlier one at (1, 1).
    dc.SetBkMode(TRANSPARENT);
    for (const TTextPass& pass : passes) {
        dc.SetTextColor(pass.colour);
        dc.TextOut(pass.x, pass.y, pszText, static_cast<int>(std::strlen(pszText)));
    }
    dc.ReleaseDevice();
    return image;
}

CSize TextExtent(const CFont* pFont, const char* pszText)
{
    // The context needs a device to measure with, but nothing is drawn, so one pixel is enough.
    QImage scratch(1, 1, QImage::Format_RGB32);
    CDC dc;
    dc.AttachDevice(&scratch);
    CFont font;
    if (pFont) {
        font.FromQFont(pFont->GetQFont());
        dc.SelectObject(&font);
    }
    const CSize extent = dc.GetTextExtent(pszText, static_cast<int>(std::strlen(pszText)));
    dc.ReleaseDevice();
    return extent;
}
