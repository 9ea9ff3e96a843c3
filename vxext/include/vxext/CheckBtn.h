// SPDX-License-Identifier: MIT
#pragma once

#include "platform/gui/Button.h"
#include "vxext/VxExt.h"

// An owner-drawn two-state button: a graphic beside its caption shows the
// state, and a plain left click flips it. The button window must carry
// BS_OWNERDRAW; the caption is drawn in the context's font and colour, in a
// dotted frame while the button has the focus.
class VXEXT_API CCheckBtn : public CButton
{
public:
    // nType: 0 box, 1 lamp box, 2 indicator lamps, 3 switch picture, other
    // values no graphic. nTextOrient 0: caption left of the graphic, which
    // sits at the right edge; otherwise caption right of it. nGraphicOrient:
    // 0 vertical lamps and switch, otherwise horizontal.
    CCheckBtn(int nType = 0, int nTextOrient = 1, int nGraphicOrient = 0);
    ~CCheckBtn() override;

    void SetAttribs(int nType, int nTextOrient, int nGraphicOrient);
    void SetType(int nType);
    void SetTextOrient(int nTextOrient);
    void SetGraphicOrient(int nGraphicOrient);
    // Stores the state (any non-zero value is selected) and repaints.
    void SetSelected(int bSelected);

    int GetType() const { return m_nType; }
    int GetTextOrient() const { return m_nTextOrient; }
    int GetGraphicOrient() const { return m_nGraphicOrient; }
    int GetSelected() const { return m_bSelected; }

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

protected:
    void OnLButtonDown(UINT nFlags, CPoint point) override;

private:
    VXEXT_LOCAL void DrawBox(CDC* pDC, int gL, int gR, int t, int b) const;
    VXEXT_LOCAL void DrawLampBox(CDC* pDC, int gL, int gR, int t, int b) const;
    VXEXT_LOCAL void DrawLamps(CDC* pDC, int gL, int t) const;
    VXEXT_LOCAL void DrawSwitch(CDC* pDC, int gL, int t) const;
    VXEXT_LOCAL void DrawFocusFrame(CDC* pDC, const CRect& rect) const;
    VXEXT_LOCAL UINT SwitchPicture() const;

    int m_nType;
    int m_nTextOrient;
    int m_nGraphicOrient;
    int m_bSelected = 0;
};
