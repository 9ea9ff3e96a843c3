// SPDX-License-Identifier: MIT
#include "vxext/ColorStatic.h"

#include "platform/gui/PaintDC.h"

// Paints a static text in its own font, colour and shadow, and sizes the control to fit what it
// paints. The setters pass their values to m_attribs, which OnPaint reads at the next paint. The
// constructor builds no font; SetFont, SetFontName and SetAttribs do.
CColorStatic::CColorStatic(const char* pszFontName, int nFontSize, COLORREF crFontColor, int bBold,
                           int bItalic, int bUnderline, int nShadow)
    : m_attribs(pszFontName, nFontSize, crFontColor, bBold, bItalic, bUnderline, nShadow)
{
}

CColorStatic::~CColorStatic() = default;

void CColorStatic::SetAttribs(const char* pszFontName, int nFontSize, COLORREF crFontColor,
                              int bBold, int bItalic, int bUnderline, int nShadow)
{
    m_attribs.SetAll(pszFontName, nFontSize, crFontColor, bBold, bItalic, bUnderline, nShadow);
}

void CColorStatic::SetFontName(const char* pszFontName)
{
    m_attribs.SetName(pszFontName);
}

void CColorStatic::SetFontSize(int nFontSize)
{
    m_attribs.Set(&TFontAttribs::m_nFontSize, nFontSize);
}

void CColorStatic::SetFontColor(COLORREF crFontColor)
{
    m_attribs.Set(&TFontAttribs::m_crFontColor, crFontColor);
}

void CColorStatic::SetBold(int bBold)
{
    m_attribs.Set(&TFontAttribs::m_bBold, bBold);
}

void CColorStatic::SetItalic(int bItalic)
{
    m_attribs.Set(&TFontAttribs::m_bItalic, bItalic);
}

void CColorStatic::SetUnderline(int bUnderline)
{
    m_attribs.Set(&TFontAttribs::m_bUnderline, bUnderline);
}

// Needs no new font, but the next paint changes the control's size with it.
void CColorStatic::SetShadow(int nShadow)
{
    m_attribs.m_nShadow = nShadow;
}

void CColorStatic::SetFont()
{
    m_attribs.Rebuild();
}

void CColorStatic::OnPaint()
{
    CPaintDC dc(this);
    CString text;
    GetWindowText(text);
    CFont* pOldFont = m_attribs.Select(&dc);
    const CSize extent = dc.GetTextExtent(text);
    const int nShadow = m_attribs.m_nShadow;
    // The size follows the measured text plus the shadow's offset: 80 x 16 with a shadow of 2
    // gives 82 x 18. The flags keep position and stacking order, so the zeros and the null are
    // ignored.
    SetWindowPos(nullptr, 0, 0, extent.cx + nShadow, extent.cy + nShadow,
                 SWP_NOMOVE | SWP_NOZORDER);
    m_attribs.DrawText(&dc, text, CPoint(0, 0), CPoint(nShadow, nShadow), RGB(63, 63, 63));
    if (pOldFont)
        dc.SelectObject(pOldFont);
}
