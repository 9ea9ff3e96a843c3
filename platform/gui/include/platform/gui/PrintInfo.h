// SPDX-License-Identifier: MIT
#pragma once

#include "platform/base/Types.h"
#include "platform/gui/Rect.h"

class QPrinter;

// One print or preview run. Pages count from 1. Printing draws at screen
// scale: one logical unit is 1/96 inch on paper, whatever the printer's
// resolution, and m_rectDraw is the printable part of the page in those
// units.
class CPrintInfo
{
public:
    void SetMaxPage(UINT nMaxPage) { m_nMaxPage = nMaxPage; }
    UINT GetMinPage() const { return m_nMinPage; }
    UINT GetMaxPage() const { return m_nMaxPage; }

    BOOL m_bPreview = FALSE;
    BOOL m_bContinuePrinting = TRUE;
    UINT m_nCurPage = 1;
    CRect m_rectDraw;
    QPrinter* m_pPrinter = nullptr; // not owned

private:
    UINT m_nMinPage = 1;
    UINT m_nMaxPage = 1;
};
