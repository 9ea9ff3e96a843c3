// SPDX-License-Identifier: MIT
#pragma once

#include "platform/gui/Static.h"
#include "vxext/FontAttribs.h"
#include "vxext/VxExt.h"

// A static-text control that paints its window text in a chosen font and
// colour, optionally over a dark shadow, and sizes its window to the text at
// every paint. The owner attaches it to an existing static-text window.
// Setters store (and rebuild the font); none repaints.
class VXEXT_API CColorStatic : public CStatic
{
public:
    CColorStatic(const char* pszFontName = g_szVxDefaultFont, int nFontSize = 16,
                 COLORREF crFontColor = RGB(0, 0, 0), int bBold = 0, int bItalic = 0,
                 int bUnderline = 0, int nShadow = 0);
    ~CColorStatic() override;

    void SetAttribs(const char* pszFontName, int nFontSize, COLORREF crFontColor, int bBold,
                    int bItalic, int bUnderline, int nShadow);
    void SetFontName(const char* pszFontName);
    void SetFontSize(int nFontSize);
    void SetFontColor(COLORREF crFontColor);
    void SetBold(int bBold);
    void SetItalic(int bItalic);
    void SetUnderline(int bUnderline);
    void SetShadow(int nShadow);

    // The control's own copy, valid until the next name change.
    const char* GetFontName() const { return m_attribs.m_pszFontName.c_str(); }
    int GetFontSize() const { return m_attribs.m_nFontSize; }
    COLORREF GetFontColor() const { return m_attribs.m_crFontColor; }
    int GetBold() const { return m_attribs.m_bBold; }
    int GetItalic() const { return m_attribs.m_bItalic; }
    int GetUnderline() const { return m_attribs.m_bUnderline; }
    int GetShadow() const { return m_attribs.m_nShadow; }
    // The font the setters built; null before the first one.
    const CFont* GetBuiltFont() const { return m_attribs.m_pFont.get(); }

protected:
    void SetFont();
    void OnPaint() override;

    TFontAttribs m_attribs;
};
