// SPDX-License-Identifier: MIT
#include "vxext/Marquis.h"

#include "platform/gui/PaintDC.h"
#include "vxext/src/Polyline.h"

#include <algorithm>

namespace {

// The text is UTF-8: a character is its lead byte and the continuation
// bytes (10xxxxxx) after it, so a step never splits one. A byte that is no
// UTF-8 (Latin-1 text) still moves as a character of its own.
bool IsContinuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

int FirstCharLength(const CString& str)
{
    int n = str.IsEmpty() ? 0 : 1;
    while (n < str.GetLength() && n < 4 && IsContinuation(str[n]))
        ++n;
    return n;
}

int LastCharLength(const CString& str)
{
    int start = str.GetLength() - 1;
    while (start > 0 && str.GetLength() - start < 4 && IsContinuation(str[start]))
        --start;
    return str.GetLength() - std::max(start, 0);
}

} // namespace

CMarquis::CMarquis(const char* pszFontName, int nFontSize, COLORREF crFontColor,
                   COLORREF crBackColor, int bBold, int bItalic, int bUnderline, int nShadow,
                   int nFrameType, int nScrollDir, int nScrollTime)
    : CColorStatic(pszFontName, nFontSize, crFontColor, bBold, bItalic, bUnderline, nShadow),
      m_nFrameType(nFrameType), m_nScrollDir(nScrollDir), m_nScrollTime(nScrollTime),
      m_crBackColor(crBackColor)
{
}

CMarquis::~CMarquis() = default;

void CMarquis::SetAttribs(const char* pszFontName, int nFontSize, COLORREF crFontColor,
                          COLORREF crBackColor, int bBold, int bItalic, int bUnderline, int nShadow,
                          int nFrameType, int nScrollDir, int nScrollTime)
{
    CColorStatic::SetAttribs(pszFontName, nFontSize, crFontColor, bBold, bItalic, bUnderline,
                             nShadow);
    m_crBackColor = crBackColor;
    m_nFrameType = nFrameType;
    m_nScrollDir = nScrollDir;
    m_nScrollTime = nScrollTime;
}

void CMarquis::SetFrameType(int nFrameType)
{
    m_nFrameType = nFrameType;
}

void CMarquis::SetScrollDir(int nScrollDir)
{
    m_nScrollDir = nScrollDir;
}

void CMarquis::SetScrollTime(int nScrollTime)
{
    m_nScrollTime = nScrollTime;
}

void CMarquis::SetBackColor(COLORREF crBackColor)
{
    m_crBackColor = crBackColor;
}

// Every paint takes one step, whatever caused it; the first one starts the
// timer and captures the text.
void CMarquis::OnPaint()
{
    CPaintDC dc(this);
    if (m_nTimer == 0) {
        m_nTimer = SetTimer(1, IntervalFor(m_nScrollTime));
        GetWindowText(m_strText);
        m_nTextLen = m_strText.GetLength();
    }
    CFont* pOldFont = m_attribs.Select(&dc);
    CRect rc;
    GetClientRect(&rc);
    dc.FillSolidRect(&rc, m_crBackColor);
    DrawFrame(&dc, rc);
    Step();
    // The shadow lies at the offset itself, not at the offset from (1, 1).
    const int nShadow = m_attribs.m_nShadow;
    m_attribs.DrawText(&dc, m_strText, CPoint(1, 1), CPoint(nShadow, nShadow), RGB(63, 63, 63));
    if (pOldFont)
        dc.SelectObject(pOldFont);
}

void CMarquis::DrawFrame(CDC* pDC, const CRect& rc) const
{
    const int l = rc.left;
    const int t = rc.top;
    const int r = rc.right - 1;
    const int b = rc.bottom - 1;
    if (m_nFrameType == 1) {
        DrawPolyline(pDC, PS_SOLID, RGB(0, 0, 0), {{l, t}, {r, t}, {r, b}, {l, b}, {l, t}});
    } else if (m_nFrameType == 2) {
        DrawPolyline(pDC, PS_SOLID, RGB(127, 127, 127), {{l + 1, b}, {l + 1, t + 1}, {r, t + 1}});
        DrawPolyline(pDC, PS_SOLID, RGB(255, 255, 255), {{l + 1, b}, {r, b}, {r, t + 1}});
    }
}

// Direction 0 stops the timer for good: m_nTimer keeps its value, so no
// later paint starts another.
void CMarquis::Step()
{
    if (m_nScrollDir == 0) {
        KillTimer(m_nTimer);
    } else if (m_nScrollDir == 1) {
        const int n = FirstCharLength(m_strText);
        m_strText = m_strText.Mid(n) + m_strText.Left(n);
    } else if (m_nScrollDir == 2) {
        const int n = LastCharLength(m_strText);
        m_strText = m_strText.Right(n) + m_strText.Left(m_nTextLen - n);
    }
}

void CMarquis::OnTimer(UINT_PTR /*nIDEvent*/)
{
    Invalidate(TRUE);
}

void CMarquis::OnDestroy()
{
    KillTimer(m_nTimer);
    CColorStatic::OnDestroy();
}
