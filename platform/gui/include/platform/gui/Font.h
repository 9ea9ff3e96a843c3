// SPDX-License-Identifier: MIT
#pragma once

#include "platform/gui/GdiObject.h"
#include "platform/gui/LogFont.h"

#include <QFont>

class CDC;

// A font. Heights are pixels: positive = cell height (ascent + descent),
// negative = character height (the em size), 0 = the application font's
// size. Weight 0 and 400 are normal, 700 bold (any value 1..1000 is used as
// it is). An empty face is the application font's family. Width, angles,
// character set, precision and quality are accepted and not used.
class CFont : public CGdiObject
{
public:
    CFont() = default;

    BOOL CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight,
                    BYTE bItalic, BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet,
                    BYTE nOutPrecision, BYTE nClipPrecision, BYTE nQuality, BYTE nPitchAndFamily,
                    LPCTSTR lpszFacename);
    BOOL CreateFontIndirect(const LOGFONT* lpLogFont);
    // Takes a Qt font as it is (the default font of a context, a dialog font).
    void FromQFont(const QFont& font);

    const QFont& GetQFont() const { return m_font; }

private:
    QFont m_font;
};
