// SPDX-License-Identifier: MIT
#include "vxext/CheckBtn.h"

#include "platform/gui/Bitmap.h"
#include "platform/gui/DC.h"
#include "vxext/res/VxResourceIds.h"
#include "vxext/src/Polyline.h"

#include <algorithm>

namespace {

constexpr int kCellWidth = 19;
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGreen = RGB(0, 128, 0);
constexpr COLORREF kBrightGreen = RGB(0, 255, 0);
constexpr COLORREF kDarkRed = RGB(128, 0, 0);
constexpr COLORREF kBrightRed = RGB(255, 0, 0);

// A black 6 x 6 square with a 4 x 4 lamp one pixel in.
void DrawLamp(CDC* pDC, int x, int y, COLORREF crLamp)
{
    pDC->FillSolidRect(x, y, 6, 6, kBlack);
    pDC->FillSolidRect(x + 1, y + 1, 4, 4, crLamp);
}

} // namespace

CCheckBtn::CCheckBtn(int nType, int nTextOrient, int nGraphicOrient)
    : m_nType(nType), m_nTextOrient(nTextOrient), m_nGraphicOrient(nGraphicOrient)
{
}

CCheckBtn::~CCheckBtn() = default;

void CCheckBtn::SetAttribs(int nType, int nTextOrient, int nGraphicOrient)
{
    SetType(nType);
    SetTextOrient(nTextOrient);
    SetGraphicOrient(nGraphicOrient);
}

void CCheckBtn::SetType(int nType)
{
    m_nType = nType;
}

void CCheckBtn::SetTextOrient(int nTextOrient)
{
    m_nTextOrient = nTextOrient;
}

void CCheckBtn::SetGraphicOrient(int nGraphicOrient)
{
    m_nGraphicOrient = nGraphicOrient;
}

void CCheckBtn::SetSelected(int bSelected)
{
    m_bSelected = bSelected;
    Invalidate(TRUE);
}

// Only a plain left click flips the state; the button takes no capture and
// tells its parent nothing, so the base handling is left out.
void CCheckBtn::OnLButtonDown(UINT nFlags, CPoint /*point*/)
{
    if (nFlags != MK_LBUTTON)
        return;
    m_bSelected = m_bSelected ? 0 : 1;
    Invalidate(TRUE);
}

void CCheckBtn::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    const CRect item(lpDrawItemStruct->rcItem);
    CString text;
    GetWindowText(text);
    const int cx = pDC->GetTextExtent(text).cx;
    const int t = item.top;
    const int b = item.bottom - 1;
    int gL = 0;
    int xText = 0;
    if (m_nTextOrient == 0) {
        gL = item.right - 1 - (kCellWidth - 1);
        xText = gL - cx - 5;
    } else {
        gL = item.left;
        xText = gL + (kCellWidth - 1) + 5;
    }
    const int gR = gL + kCellWidth - 1;
    switch (m_nType) {
    case 0:
        DrawBox(pDC, gL, gR, t, b);
        break;
    case 1:
        DrawLampBox(pDC, gL, gR, t, b);
        break;
    case 2:
        DrawLamps(pDC, gL, t);
        break;
    case 3:
        DrawSwitch(pDC, gL, t);
        break;
    default:
        break;
    }
    pDC->SetBkMode(TRANSPARENT);
    pDC->TextOut(xText, t + 2, text);
    // Every request draws the whole button, so the frame goes with the
    // focus at the next one.
    if (lpDrawItemStruct->itemState & ODS_FOCUS)
        DrawFocusFrame(pDC, CRect(xText - 2, t, xText + cx + 2, b + 1));
}

// Dotted, around the caption, in the caption's colour.
void CCheckBtn::DrawFocusFrame(CDC* pDC, const CRect& rect) const
{
    const COLORREF cr = pDC->GetTextColor();
    const int l = rect.left;
    const int t = rect.top;
    const int r = rect.right - 1;
    const int b = rect.bottom - 1;
    DrawPolyline(pDC, PS_DOT, cr, {{l, t}, {r, t}, {r, b}, {l, b}, {l, t}});
}

// Raised when clear, sunken when selected; the full item height.
void CCheckBtn::DrawBox(CDC* pDC, int gL, int gR, int t, int b) const
{
    DrawPolyline(pDC, PS_SOLID, m_bSelected ? kBlack : kWhite, {{gL, b}, {gL, t}, {gR, t}});
    DrawPolyline(pDC, PS_SOLID, m_bSelected ? kWhite : kBlack, {{gL, b}, {gR, b}, {gR, t}});
}

void CCheckBtn::DrawLampBox(CDC* pDC, int gL, int gR, int t, int b) const
{
    DrawBox(pDC, gL, gR, t, b);
    if (m_bSelected) {
        const CRect lamp(gL + 3, t + 3, gR - 1, b - 1);
        pDC->FillSolidRect(&lamp, kGreen);
    } else {
        const CRect lamp(gL + 2, t + 2, gR - 2, b - 2);
        pDC->FillSolidRect(&lamp, kDarkRed);
    }
}

// The green lamp lies on the caption's side when the lamps are side by side.
void CCheckBtn::DrawLamps(CDC* pDC, int gL, int t) const
{
    const COLORREF crGreen = m_bSelected ? kBrightGreen : kGreen;
    const COLORREF crRed = m_bSelected ? kDarkRed : kBrightRed;
    if (m_nGraphicOrient == 0) {
        DrawLamp(pDC, gL + 5, t + 1, crGreen);
        DrawLamp(pDC, gL + 5, t + 9, crRed);
    } else {
        const bool bGreenLeft = m_nTextOrient == 0;
        DrawLamp(pDC, gL, t + 5, bGreenLeft ? crGreen : crRed);
        DrawLamp(pDC, gL + 10, t + 5, bGreenLeft ? crRed : crGreen);
    }
}

UINT CCheckBtn::SwitchPicture() const
{
    if (m_nGraphicOrient == 0)
        return m_bSelected ? IDB_SWITCH_UP : IDB_SWITCH_DOWN;
    const bool bLeft = (m_nTextOrient == 0 && m_bSelected) || (m_nTextOrient == 1 && !m_bSelected);
    return bLeft ? IDB_SWITCH_LEFT : IDB_SWITCH_RIGHT;
}

// The top-left 19 x 19 pixels of the picture, as far as it reaches.
void CCheckBtn::DrawSwitch(CDC* pDC, int gL, int t) const
{
    CBitmap picture;
    picture.LoadBitmap(SwitchPicture());
    const CSize size = picture.GetBitmapSize();
    CDC memDC;
    memDC.CreateCompatibleDC(pDC);
    CBitmap* pOld = memDC.SelectObject(&picture);
    pDC->BitBlt(gL, t, std::min(size.cx, kCellWidth), std::min(size.cy, kCellWidth), &memDC, 0, 0,
                SRCCOPY);
    memDC.SelectObject(pOld);
}
