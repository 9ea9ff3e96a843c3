#include "vxext/ColorStatic.h"

#include "platform/CPaintDC.h"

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
    m_attribs.Set(&FontAttribs::m_nFontSize, nFontSize);
}

void CColorStatic::SetFontColor(COLORREF crFontColor)
{
    m_attribs.Set(&FontAttribs::m_crFontColor, crFontColor);
}

void CColorStatic::SetBold(int bBold)
{
    m_attribs.Set(&FontAttribs::m_bBold, bBold);
}

void CColorStatic::SetItalic(int bItalic)
{
    m_attribs.Set(&FontAttribs::m_bItalic, bItalic);
}

void CColorStatic::SetUnderline(int bUnderline)
{
    m_attribs.Set(&FontAttribs::m_bUnderline, bUnderline);
}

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
    CFont* pOldFont = m_attribs.m_pFont ? dc.SelectObject(m_attribs.m_pFont.get()) : nullptr;
    const CSize extent = dc.GetTextExtent(text);
    const int nShadow = m_attribs.m_nShadow;
    SetWindowPos(nullptr, 0, 0, extent.cx + nShadow, extent.cy + nShadow,
                 SWP_NOMOVE | SWP_NOZORDER);
    dc.SetBkMode(TRANSPARENT);
    if (nShadow != 0) {
        dc.SetTextColor(RGB(63, 63, 63));
        dc.TextOut(nShadow, nShadow, text);
    }
    dc.SetTextColor(m_attribs.m_crFontColor);
    dc.TextOut(0, 0, text);
    if (pOldFont)
        dc.SelectObject(pOldFont);
}
