// SPDX-License-Identifier: MIT
#include "vxext/src/CloseBtn.h"

#include "platform/gui/DC.h"
#include "vxext/res/VxResourceIds.h"

#include <algorithm>

// The glyph (16 x 14) leaves a margin of the 17 x 17 button; it is filled in
// the glyph's face grey rather than left undefined.
void CCloseBtn::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    const CRect item(lpDrawItemStruct->rcItem);
    pDC->FillSolidRect(&item, RGB(191, 191, 191));
    CBitmap glyph;
    if (!glyph.LoadBitmap(IDB_CLOSE_GLYPH))
        return;
    const CSize size = glyph.GetBitmapSize();
    CDC memDC;
    memDC.CreateCompatibleDC(pDC);
    CBitmap* pOld = memDC.SelectObject(&glyph);
    pDC->BitBlt(item.left, item.top, std::min(size.cx, 18), std::min(size.cy, 18), &memDC, 0, 0,
                SRCCOPY);
    memDC.SelectObject(pOld);
}
