// SPDX-License-Identifier: MIT
#pragma once

#include "platform/gui/Colors.h"
#include "platform/gui/Static.h"
#include "vxext/VxExt.h"

// Paints a line into a static-text item: flat (nDepth 0, nWidth pixels
// thick) or raised (1) or sunken (2), a light and a dark stroke nWidth
// pixels apart. A large width makes a raised or sunken box. Points are the
// item's client coordinates. The item's text is never drawn.
class VXEXT_API CDlgLine : public CStatic
{
public:
    CDlgLine();
    CDlgLine(CPoint ptStart, CPoint ptEnd, int nDepth, int nWidth);
    ~CDlgLine() override;

    void SetAttribs(CPoint ptStart, CPoint ptEnd, int nDepth, int nWidth);
    void SetPoints(CPoint ptStart, CPoint ptEnd);
    void SetDepth(int nDepth);
    void SetWidth(int nWidth);

    CPoint GetStart() const { return m_ptStart; }
    CPoint GetEnd() const { return m_ptEnd; }
    int GetDepth() const { return m_nDepth; }
    int GetWidth() const { return m_nWidth; }

protected:
    void OnPaint() override;

private:
    VXEXT_LOCAL void DrawFlat(CDC* pDC) const;
    VXEXT_LOCAL void DrawRelief(CDC* pDC, COLORREF crFirst, COLORREF crSecond) const;

    CPoint m_ptStart;
    CPoint m_ptEnd;
    int m_nDepth = 2;
    int m_nWidth = 1;
};
