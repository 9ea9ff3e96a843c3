// SPDX-License-Identifier: MIT
#include "vxext/FontAttribs.h"

#include "vxext/VxExt.h"

namespace {

// A missing face name stands for the default face rather than a crash.
const char* FaceOrDefault(const char* pszFontName)
{
    return pszFontName ? pszFontName : g_szVxDefaultFont;
}

} // namespace

// Only stores the values; the font itself is made by Rebuild, and until then Select returns null.
TFontAttribs::TFontAttribs(const char* pszFontName, int nFontSize, COLORREF crFontColor, int bBold,
                           int bItalic, int bUnderline, int nShadow)
    : m_crFontColor(crFontColor), m_nFontSize(nFontSize), m_pszFontName(FaceOrDefault(pszFontName)),
      m_bBold(bBold), m_bItalic(bItalic), m_bUnderline(bUnderline), m_nShadow(nShadow)
{
}

void TFontAttribs::Rebuild()
{
    // Replacing the pointer destroys the previous font, so that one must no longer be selected in
    // a device context. The painting code keeps to this by restoring the old font after each
    // paint.
    m_pFont = std::make_unique<CFont>();
    m_pFont->CreateFont(m_nFontSize, 0, 0, 0, m_bBold ? FW_BOLD : FW_DONTCARE,
                        static_cast<BYTE>(m_bItalic != 0), static_cast<BYTE>(m_bUnderline != 0), 0,
                        DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                        DEFAULT_PITCH | FF_SWISS, m_pszFontName.c_str());
}

void TFontAttribs::SetName(const char* pszFontName)
{
    m_pszFontName = FaceOrDefault(pszFontName);
    Rebuild();
}

void TFontAttribs::SetAll(const char* pszFontName, int nFontSize, COLORREF crFontColor, int bBold,
                          int bItalic, int bUnderline, int nShadow)
{
    // The fields are written directly, so that the font is rebuilt once for the whole set.
    m_pszFontName = FaceOrDefault(pszFontName);
    m_nFontSize = nFontSize;
    m_crFontColor = crFontColor;
    m_bBold = bBold;
    m_bItalic = bItalic;
    m_bUnderline = bUnderline;
    Rebuild();
    m_nShadow = nShadow;
}

// Returns the font that was selected before, which the caller must select again when done, or null
// if no font has been built.
CFont* TFontAttribs::Select(CDC* pDC) const
{
    return m_pFont ? pDC->SelectObject(m_pFont.get()) : nullptr;
}

void TFontAttribs::DrawText(CDC* pDC, const CString& text, CPoint ptText, CPoint ptShadow,
                            COLORREF crShadow) const
{
    // Without a transparent background, the text's own box would paint over the shadow.
    pDC->SetBkMode(TRANSPARENT);
    // The shadow goes first so that the text lies on top of it; an offset of 0 means no shadow.
    if (m_nShadow != 0) {
        pDC->SetTextColor(crShadow);
        pDC->TextOut(ptShadow.x, ptShadow.y, text);
    }
    pDC->SetTextColor(m_crFontColor);
    pDC->TextOut(ptText.x, ptText.y, text);
}
