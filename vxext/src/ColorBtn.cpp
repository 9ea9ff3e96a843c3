// SPDX-License-Identifier: MIT
#include "vxext/ColorBtn.h"

#include "vxext/src/Polyline.h"

namespace {

// Paints an owner-drawn button whose font, text colour and shadow are held in m_attribs. The
// setters only pass their values to m_attribs; the look changes when DrawItem next runs. DrawItem
// picks the look from the item's action and state, then calls DrawButton, DrawTextA and, on a
// focus change, DrawFocusRect. That order matters, because DrawButton fills the whole item and
// would wipe whatever was drawn before it.
constexpr COLORREF kFace = RGB(191, 191, 191);

// The four edges from the outside in, released and pressed.
struct TEdgeColours
{
    COLORREF outerLight;
    COLORREF innerLight;
    COLORREF outerDark;
    COLORREF innerDark;
};
constexpr TEdgeColours kReleased{RGB(255, 255, 255), RGB(223, 223, 223), RGB(0, 0, 0),
                                 RGB(127, 127, 127)};
// The released colours with light and dark exchanged, so the same strokes make the bevel look
// sunken.
constexpr TEdgeColours kPressed{RGB(0, 0, 0), RGB(127, 127, 127), RGB(255, 255, 255),
                                RGB(223, 223, 223)};

} // namespace

CColorBtn::CColorBtn(const char* pszFontName, int nFontSize, COLORREF crFontColor, int bBold,
                     int bItalic, int bUnderline, int nShadow)
    : m_attribs(pszFontName, nFontSize, crFontColor, bBold, bItalic, bUnderline, nShadow)
{
}

CColorBtn::~CColorBtn() = default;

void CColorBtn::SetAttribs(const char* pszFontName, int nFontSize, COLORREF crFontColor, int bBold,
                           int bItalic, int bUnderline, int nShadow)
{
    m_attribs.SetAll(pszFontName, nFontSize, crFontColor, bBold, bItalic, bUnderline, nShadow);
}

void CColorBtn::SetFontName(const char* pszFontName)
{
    m_attribs.SetName(pszFontName);
}

void CColorBtn::SetFontSize(int nFontSize)
{
    m_attribs.Set(&TFontAttribs::m_nFontSize, nFontSize);
}

void CColorBtn::SetFontColor(COLORREF crFontColor)
{
    m_attribs.Set(&TFontAttribs::m_crFontColor, crFontColor);
}

void CColorBtn::SetBold(int bBold)
{
    m_attribs.Set(&TFontAttribs::m_bBold, bBold);
}

void CColorBtn::SetItalic(int bItalic)
{
    m_attribs.Set(&TFontAttribs::m_bItalic, bItalic);
}

void CColorBtn::SetUnderline(int bUnderline)
{
    m_attribs.Set(&TFontAttribs::m_bUnderline, bUnderline);
}

// The shadow offset is no part of the font, so it is stored without a rebuild.
void CColorBtn::SetShadow(int nShadow)
{
    m_attribs.m_nShadow = nShadow;
}

// The constructor builds no font. While there is none, the text is drawn in whatever font the
// device context already has.
void CColorBtn::SetFont()
{
    m_attribs.Rebuild();
}

void CColorBtn::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    const CRect rect(lpDrawItemStruct->rcItem);
    const UINT nState = lpDrawItemStruct->itemState;
    switch (lpDrawItemStruct->itemAction) {
    case ODA_DRAWENTIRE:
        DrawButton(pDC, rect, 0, 0);
        DrawTextA(pDC, rect, 0);
        break;
    case ODA_SELECT: {
        const int bPressed = (nState & ODS_SELECTED) ? 1 : 0;
        DrawButton(pDC, rect, bPressed, 0);
        DrawTextA(pDC, rect, bPressed);
        break;
    }
    case ODA_FOCUS: {
        // The focus can arrive while the button is held down (a new
        // window's activation comes after the press): it keeps the look.
        const int bFocused = (nState & ODS_FOCUS) ? 1 : 0;
        const int bPressed = (nState & ODS_SELECTED) ? 1 : 0;
        DrawButton(pDC, rect, bPressed, bFocused);
        DrawTextA(pDC, rect, bPressed);
        DrawFocusRect(pDC, rect, bFocused);
        break;
    }
    default:
        break;
    }
}

void CColorBtn::DrawButton(CDC* pDC, CRect rect, int bPressed, int bFocused)
{
    int l = rect.left;
    int t = rect.top;
    // The right and bottom of the rectangle lie one past the last pixel: an item 100 wide starting
    // at 0 has r = 99.
    int r = rect.right - 1;
    int b = rect.bottom - 1;
    pDC->FillSolidRect(&rect, kFace);
    if (bFocused) {
        DrawPolyline(pDC, PS_SOLID, RGB(0, 0, 0), {{l, t}, {r, t}, {r, b}, {l, b}, {l, t}});
        // The bevel moves in by one pixel on each side, so that it does not cover the black
        // outline.
        ++l, ++t, --r, --b;
    }
    const TEdgeColours& c = bPressed ? kPressed : kReleased;
    DrawPolyline(pDC, PS_SOLID, c.outerLight, {{l, b}, {l, t}, {r, t}});
    DrawPolyline(pDC, PS_SOLID, c.innerLight, {{l + 1, b - 1}, {l + 1, t + 1}, {r - 1, t + 1}});
    DrawPolyline(pDC, PS_SOLID, c.outerDark, {{l, b}, {r, b}, {r, t}});
    // This stroke runs up to t, not t + 1: the end pixel stays undrawn, so the last one painted is
    // (r - 1, t + 1), which closes the inner corner and leaves the outer light edge intact.
    DrawPolyline(pDC, PS_SOLID, c.innerDark, {{l + 1, b - 1}, {r - 1, b - 1}, {r - 1, t}});
}

void CColorBtn::DrawTextA(CDC* pDC, CRect rect, int bPressed)
{
    CString text;
    GetWindowText(text);
    // The font has to be selected before the text is measured, as GetTextExtent uses the current
    // one.
    CFont* pOldFont = m_attribs.Select(pDC);
    const int nShadow = m_attribs.m_nShadow;
    const CSize extent = pDC->GetTextExtent(text);
    // Centres text and shadow as one block, then moves it one pixel up and left. With a width of
    // 100, a text of 59 and a shadow of 1, x is (100 - 60) / 2 - 1 = 19, or 20 when pressed.
    int x = (rect.Width() - (extent.cx + nShadow)) / 2 - 1;
    int y = (rect.Height() - (extent.cy + nShadow)) / 2 - 1;
    if (bPressed)
        ++x, ++y;
    m_attribs.DrawText(pDC, text, CPoint(x, y), CPoint(x + nShadow, y + nShadow),
                       RGB(127, 127, 127));
    // Null means that no font was selected, so there is nothing to put back.
    if (pOldFont)
        pDC->SelectObject(pOldFont);
}

// Dotted, with open corners; drawn in the face colour when the focus goes,
// which wipes the previous one.
void CColorBtn::DrawFocusRect(CDC* pDC, const CRect& rect, int bFocused)
{
    const COLORREF cr = bFocused ? RGB(127, 127, 127) : kFace;
    const int l = rect.left;
    const int t = rect.top;
    const int r = rect.right - 1;
    const int b = rect.bottom - 1;
    DrawPolyline(pDC, PS_DOT, cr, {{l + 4, t + 3}, {r - 4, t + 3}});
    DrawPolyline(pDC, PS_DOT, cr, {{l + 3, t + 4}, {l + 3, b - 4}});
    DrawPolyline(pDC, PS_DOT, cr, {{l + 4, b - 3}, {r - 4, b - 3}});
    DrawPolyline(pDC, PS_DOT, cr, {{r - 3, t + 4}, {r - 3, b - 4}});
}
