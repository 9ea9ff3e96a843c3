// SPDX-License-Identifier: MIT
#pragma once

#include "platform/gui/Colors.h"
#include "platform/gui/DC.h"
#include "platform/gui/Font.h"

#include <memory>
#include <string>

// The font attribute set the colour label and the colour button share: face
// name, size, colour, bold, italic, underline and shadow, and the font built
// from them. Only the library builds fonts; the classes that carry the set
// read its fields in their inline getters.
struct TFontAttribs
{
    TFontAttribs(const char* pszFontName, int nFontSize, COLORREF crFontColor, int bBold,
                 int bItalic, int bUnderline, int nShadow);

    // Destroys the previous font and builds one from the fields.
    void Rebuild();
    void SetName(const char* pszFontName);
    // Stores one font field (size, colour or a flag) and rebuilds the font;
    // the colour is no font property, but its setter rebuilds all the same.
    template <class T> void Set(T TFontAttribs::*pField, T value)
    {
        this->*pField = value;
        Rebuild();
    }
    void SetAll(const char* pszFontName, int nFontSize, COLORREF crFontColor, int bBold,
                int bItalic, int bUnderline, int nShadow);

    // Selects the built font into pDC (nothing without one); returns what to
    // select back, null for nothing.
    CFont* Select(CDC* pDC) const;
    // Transparent text in the font colour at ptText, over a crShadow copy at
    // ptShadow when the shadow is non-zero.
    void DrawText(CDC* pDC, const CString& text, CPoint ptText, CPoint ptShadow,
                  COLORREF crShadow) const;

    std::unique_ptr<CFont> m_pFont; // null until the first setter builds it
    COLORREF m_crFontColor;
    int m_nFontSize;           // cell height in pixels
    std::string m_pszFontName; // the set's own copy of the face name
    int m_bBold;
    int m_bItalic;
    int m_bUnderline;
    int m_nShadow; // pixels on both axes; not part of the font
};
