// SPDX-License-Identifier: MIT
#include "platform/gui/ScrollView.h"

#include "platform/gui/DC.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWidget>

// Scrolls a view by shifting the drawing origin, while the client widget stays where it is. The
// two bars hold the scroll position themselves: a changed value asks the client for a repaint, and
// OnPrepareDC turns the values into a negative viewport origin. The ranges are the total size less
// the client's size, worked out again when the sizes change, before a jump to a position and after
// a resize.
const CSize CScrollView::sizeDefault(0, 0);

QWidget* CScrollView::MakeWidgets(QWidget* pParent, QWidget*& rpClient)
{
    auto* pOuter = new QWidget(pParent);
    auto* pGrid = new QGridLayout(pOuter);
    pGrid->setContentsMargins(0, 0, 0, 0);
    pGrid->setSpacing(0);
    rpClient = new QWidget(pOuter);
    m_pHBar = new QScrollBar(Qt::Horizontal, pOuter);
    m_pVBar = new QScrollBar(Qt::Vertical, pOuter);
    m_pHBar->hide();
    m_pVBar->hide();
    pGrid->addWidget(rpClient, 0, 0);
    pGrid->addWidget(m_pVBar, 0, 1);
    pGrid->addWidget(m_pHBar, 1, 0);
    // The lambda needs its own copy of the pointer: rpClient refers to a variable of the caller
    // that may be gone by the time a bar moves.
    QWidget* pClient = rpClient;
    for (QScrollBar* pBar : {m_pHBar, m_pVBar})
        QObject::connect(pBar, &QScrollBar::valueChanged, pClient,
                         [pClient] { pClient->update(); });
    return pOuter;
}

void CScrollView::SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage,
                                 const SIZE& sizeLine)
{
    const CSize total(sizeTotal);
    // A zero width or height falls back to a tenth of the total for a page and a tenth of the page
    // for a line: a total of 1000 gives 100 and 10.
    CSize page(sizePage.cx ? sizePage.cx : total.cx / 10,
               sizePage.cy ? sizePage.cy : total.cy / 10);
    CSize line(sizeLine.cx ? sizeLine.cx : page.cx / 10, sizeLine.cy ? sizeLine.cy : page.cy / 10);
    if (nMapMode == m_nMapMode && total == m_totalLog && page == m_pageDev && line == m_lineDev)
        return;
    m_nMapMode = nMapMode;
    m_totalLog = total;
    m_pageDev = page;
    m_lineDev = line;
    UpdateBars();
}

void CScrollView::UpdateBars()
{
    if (!m_hWnd || !m_pHBar)
        return;
    // A total of 1000 in a client 300 wide gives a range of 0 to 700. A client at least as large
    // as the total gives 0, which hides the bar.
    const int nRangeX = std::max(0, m_totalLog.cx - m_hWnd->width());
    const int nRangeY = std::max(0, m_totalLog.cy - m_hWnd->height());
    m_pHBar->setRange(0, nRangeX);
    m_pVBar->setRange(0, nRangeY);
    m_pHBar->setPageStep(std::max(1, m_pageDev.cx));
    m_pVBar->setPageStep(std::max(1, m_pageDev.cy));
    m_pHBar->setSingleStep(std::max(1, m_lineDev.cx));
    m_pVBar->setSingleStep(std::max(1, m_lineDev.cy));
    m_pHBar->setVisible(nRangeX > 0);
    m_pVBar->setVisible(nRangeY > 0);
}

CPoint CScrollView::GetScrollPosition() const
{
    if (!m_pHBar)
        return CPoint(0, 0);
    return CPoint(m_pHBar->value(), m_pVBar->value());
}

void CScrollView::ScrollToPosition(POINT pt)
{
    if (!m_pHBar)
        return;
    // The clamping below relies on the bars' maximum, so the ranges are brought up to date first.
    UpdateBars();
    m_pHBar->setValue(std::clamp(pt.x, 0, m_pHBar->maximum()));
    m_pVBar->setValue(std::clamp(pt.y, 0, m_pVBar->maximum()));
}

void CScrollView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    // A page on paper starts at its own corner, however far the screen is scrolled.
    if (pInfo)
        return;
    const CPoint pos = GetScrollPosition();
    pDC->SetViewportOrg(-pos.x, -pos.y);
}

BOOL CScrollView::DispatchEvent(QEvent* pEvent)
{
    if (pEvent->type() == QEvent::Wheel && m_pVBar) {
        // Shift turns the wheel sideways, as in browsers and file managers.
        const auto* pWheel = static_cast<QWheelEvent*>(pEvent);
        if (!(pWheel->modifiers() & Qt::ShiftModifier)) {
            QCoreApplication::sendEvent(m_pVBar, pEvent);
            return TRUE;
        }
        // A Qt scroll bar takes a wheel turn with Shift as a jump by whole pages, so the copy
        // leaves that modifier out and scrolls by the ordinary step.
        QWheelEvent sideways(pWheel->position(), pWheel->globalPosition(), pWheel->pixelDelta(),
                             pWheel->angleDelta(), pWheel->buttons(),
                             pWheel->modifiers() & ~Qt::ShiftModifier, pWheel->phase(),
                             pWheel->inverted());
        QCoreApplication::sendEvent(m_pHBar, &sideways);
        return TRUE;
    }
    const BOOL bDone = CView::DispatchEvent(pEvent);
    if (pEvent->type() == QEvent::Resize)
        UpdateBars();
    return bDone;
}
