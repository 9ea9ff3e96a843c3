// SPDX-License-Identifier: MIT
#include "vxext/src/Polyline.h"

#include "platform/gui/Pen.h"

// Strokes one-pixel-wide lines from point to point; an empty list draws nothing, and a single
// point only moves the current position.
void DrawPolyline(CDC* pDC, int nPenStyle, COLORREF crColor, std::initializer_list<CPoint> points)
{
    if (points.size() == 0)
        return;
    CPen pen(nPenStyle, 1, crColor);
    CPen* pOld = pDC->SelectObject(&pen);
    const CPoint* p = points.begin();
    pDC->MoveTo(*p);
    for (++p; p != points.end(); ++p)
        pDC->LineTo(*p);
    pDC->SelectObject(pOld);
}
