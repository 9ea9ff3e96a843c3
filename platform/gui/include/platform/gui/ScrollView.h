// SPDX-License-Identifier: MIT
#pragma once

#include "platform/gui/View.h"

class QScrollBar;

constexpr int MM_TEXT = 1; // one logical unit per pixel

// A view with a scrollable area: a total size, page and line steps and a
// position. A size of 0 for the page or line step means the default: a page
// is a tenth of the total size, a line a tenth of a page. The position stays
// within 0 and the total size minus the client size.
class CScrollView : public CView
{
public:
    static const CSize sizeDefault;

    void SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage = sizeDefault,
                        const SIZE& sizeLine = sizeDefault);
    CPoint GetScrollPosition() const;
    // Limited to the scroll range; a negative value becomes 0.
    void ScrollToPosition(POINT pt);
    CSize GetTotalSize() const { return m_totalLog; }
    CSize GetPageSize() const { return m_pageDev; }
    CSize GetLineSize() const { return m_lineDev; }

    // On the screen the drawing is moved by the scroll position.
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;

protected:
    QWidget* MakeWidgets(QWidget* pParent, QWidget*& rpClient) override;
    BOOL DispatchEvent(QEvent* pEvent) override;

private:
    void UpdateBars();

    int m_nMapMode = MM_TEXT;
    CSize m_totalLog;
    CSize m_pageDev;
    CSize m_lineDev;
    QScrollBar* m_pHBar = nullptr; // owned by Qt
    QScrollBar* m_pVBar = nullptr;
};
