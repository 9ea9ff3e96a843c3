// SPDX-License-Identifier: MIT
#pragma once

#include "platform/gui/Button.h"
#include "platform/gui/DC.h"
#include "vxext/FontAttribs.h"
#include "vxext/VxExt.h"

// An owner-drawn push button with a flat light-grey face, a two-pixel 3-D
// edge and a centred caption in a chosen font and colour, optionally with a
// shadow. The button window must carry BS_OWNERDRAW. The font attribute set
// behaves as the colour label's.
class VXEXT_API CColorBtn : public CButton
{
public:
    CColorBtn(const char* pszFontName = g_szVxDefaultFont, int nFontSize = 16,
              COLORREF crFontColor = RGB(0, 0, 0), int bBold = 0, int bItalic = 0,
              int bUnderline = 0, int nShadow = 0);
    ~CColorBtn() override;

    void SetAttribs(const char* pszFontName, int nFontSize, COLORREF crFontColor, int bBold,
                    int bItalic, int bUnderline, int nShadow);
    void SetFontName(const char* pszFontName);
    void SetFontSize(int nFontSize);
    void SetFontColor(COLORREF crFontColor);
    void SetBold(int bBold);
    void SetItalic(int bItalic);
    void SetUnderline(int bUnderline);
    void SetShadow(int nShadow);

    const char* GetFontName() const { return m_attribs.m_pszFontName.c_str(); }
    int GetFontSize() const { return m_attribs.m_nFontSize; }
    COLORREF GetFontColor() const { return m_attribs.m_crFontColor; }
    int GetBold() const { return m_attribs.m_bBold; }
    int GetItalic() const { return m_attribs.m_bItalic; }
    int GetUnderline() const { return m_attribs.m_bUnderline; }
    int GetShadow() const { return m_attribs.m_nShadow; }
    const CFont* GetBuiltFont() const { return m_attribs.m_pFont.get(); }

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

protected:
    void SetFont();
    // Face, focus frame (when bFocused) and the edges, inverted when bPressed.
    void DrawButton(CDC* pDC, CRect rect, int bPressed, int bFocused);
    // The caption centred in rect, one pixel right and down when bPressed.
    void DrawTextA(CDC* pDC, CRect rect, int bPressed);

    TFontAttribs m_attribs;

private:
    VXEXT_LOCAL void DrawFocusRect(CDC* pDC, const CRect& rect, int bFocused);
};
