// SPDX-License-Identifier: MIT
#include "vxext/DlgLine.h"

#include "platform/gui/PaintDC.h"
#include "platform/gui/Pen.h"
#include "vxext/src/Polyline.h"

namespace {

constexpr COLORREF kLight = RGB(255, 255, 255);
constexpr COLORREF kDark = RGB(63, 63, 63);

} // namespace

CDlgLine::CDlgLine() = default;

CDlgLine::CDlgLine(CPoint ptStart, CPoint ptEnd, int nDepth, int nWidth)
    : m_ptStart(ptStart), m_ptEnd(ptEnd), m_nDepth(nDepth), m_nWidth(nWidth)
{
}

CDlgLine::~CDlgLine() = default;

void CDlgLine::SetAttribs(CPoint ptStart, CPoint ptEnd, int nDepth, int nWidth)
{
    SetPoints(ptStart, ptEnd);
    SetDepth(nDepth);
    SetWidth(nWidth);
}

void CDlgLine::SetPoints(CPoint ptStart, CPoint ptEnd)
{
    m_ptStart = ptStart;
    m_ptEnd = ptEnd;
}

void CDlgLine::SetDepth(int nDepth)
{
    m_nDepth = nDepth;
}

void CDlgLine::SetWidth(int nWidth)
{
    m_nWidth = nWidth;
}

void CDlgLine::OnPaint()
{
    CPaintDC dc(this);
    if (m_nDepth == 0)
        DrawFlat(&dc);
    else if (m_nDepth == 1)
        DrawRelief(&dc, kLight, kDark);
    else if (m_nDepth == 2)
        DrawRelief(&dc, kDark, kLight);
}

void CDlgLine::DrawFlat(CDC* pDC) const
{
    CPen pen(PS_SOLID, m_nWidth, RGB(0, 0, 0));
    CPen* pOld = pDC->SelectObject(&pen);
    pDC->MoveTo(m_ptStart);
    pDC->LineTo(m_ptEnd);
    pDC->SelectObject(pOld);
}

// The upper stroke and the left end in the first colour, the lower stroke
// and the right end in the second; the corners (x1, y1) and (x0, y0 + w)
// stay unpainted.
void CDlgLine::DrawRelief(CDC* pDC, COLORREF crFirst, COLORREF crSecond) const
{
    const int x0 = m_ptStart.x;
    const int y0 = m_ptStart.y;
    const int x1 = m_ptEnd.x;
    const int y1 = m_ptEnd.y;
    const int w = m_nWidth;
    DrawPolyline(pDC, PS_SOLID, crFirst, {{x1 - 1, y1}, {x0, y0}, {x0, y0 + w}});
    DrawPolyline(pDC, PS_SOLID, crSecond, {{x0 + 1, y0 + w}, {x1, y1 + w}, {x1, y1}});
}
