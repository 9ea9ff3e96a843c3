// SPDX-License-Identifier: MIT
#include "platform/gui/Font.h"

#include "platform/gui/QtConvert.h"

#include <QApplication>
#include <QFontMetrics>
#include <algorithm>

namespace {

// Builds a QFont from GDI-style font parameters. CreateFont starts from the application font, lays
// face, family hint, weight and style flags over it, then picks the size by the sign of the
// height. CreateFontIndirect unpacks a LOGFONT into the same call, and FromQFont takes a finished
// font instead; both ways end with m_font stored and m_bValid set.
QFont::StyleHint HintForFamily(BYTE nPitchAndFamily)
{
    switch (nPitchAndFamily & 0xF0) {
    case FF_SWISS:
        return QFont::SansSerif;
    case FF_ROMAN:
        return QFont::Serif;
    case FF_MODERN:
        return QFont::Monospace;
    default:
        return QFont::AnyStyle;
    }
}

int CellHeight(const QFont& font)
{
    const QFontMetrics fm(font);
    return fm.ascent() + fm.descent();
}

// The largest pixel size whose cell (ascent + descent) fits nCell pixels.
void SetCellHeight(QFont& font, int nCell)
{
    // Shrinks until the cell fits, then grows while one more pixel still fits. If nCell is 16 and
    // the cell is 19 at 16 px, 17 at 14 px and 16 at 13 px, the first loop stops at 13 and the
    // second stays there. The floor of 1 keeps the pixel size valid even when no size fits.
    int nPixels = nCell;
    font.setPixelSize(nPixels);
    while (nPixels > 1 && CellHeight(font) > nCell)
        font.setPixelSize(--nPixels);
    while (true) {
        font.setPixelSize(nPixels + 1);
        if (CellHeight(font) > nCell)
            break;
        ++nPixels;
    }
    // The last probe left the font one pixel too large, so the size that fitted is set again.
    font.setPixelSize(nPixels);
}

} // namespace

BOOL CFont::CreateFont(int nHeight, int /*nWidth*/, int /*nEscapement*/, int /*nOrientation*/,
                       int nWeight, BYTE bItalic, BYTE bUnderline, BYTE cStrikeOut,
                       BYTE /*nCharSet*/, BYTE /*nOutPrecision*/, BYTE /*nClipPrecision*/,
                       BYTE /*nQuality*/, BYTE nPitchAndFamily, LPCTSTR lpszFacename)
{
    QFont font = QApplication::font();
    if (lpszFacename && *lpszFacename)
        font.setFamily(ToQString(lpszFacename));
    font.setStyleHint(HintForFamily(nPitchAndFamily));
    // Zero or less means normal weight; the cap is the top of QFont's range, so 1200 becomes 1000.
    font.setWeight(static_cast<QFont::Weight>(nWeight <= 0 ? FW_NORMAL : std::min(nWeight, 1000)));
    font.setItalic(bItalic != 0);
    font.setUnderline(bUnderline != 0);
    font.setStrikeOut(cStrikeOut != 0);
    // A positive height is a cell height and needs the search; a negative one is the pixel size
    // itself, so -16 sets 16 directly. Zero keeps the application font's size.
    if (nHeight > 0)
        SetCellHeight(font, nHeight);
    else if (nHeight < 0)
        font.setPixelSize(-nHeight);
    m_font = font;
    m_bValid = true;
    return TRUE;
}

BOOL CFont::CreateFontIndirect(const LOGFONT* lf)
{
    return CreateFont(lf->lfHeight, lf->lfWidth, lf->lfEscapement, lf->lfOrientation, lf->lfWeight,
                      lf->lfItalic, lf->lfUnderline, lf->lfStrikeOut, lf->lfCharSet,
                      lf->lfOutPrecision, lf->lfClipPrecision, lf->lfQuality, lf->lfPitchAndFamily,
                      lf->lfFaceName);
}

void CFont::FromQFont(const QFont& font)
{
    m_font = font;
    m_bValid = true;
}
