// SPDX-License-Identifier: MIT
#include "platform/gui/SplitterWnd.h"

#include "platform/gui/View.h"

#include <QLayout>
#include <QSplitter>

BOOL CSplitterWnd::CreateAroundView(CView* pView, BOOL bUnder)
{
    QWidget* pOuter = pView ? pView->GetOuterWidget() : nullptr;
    QWidget* pParent = pOuter ? pOuter->parentWidget() : nullptr;
    if (m_hWnd || !pParent || !pParent->layout() || qobject_cast<QSplitter*>(pParent))
        return FALSE;
    const bool bShown = pOuter->isVisible();
    auto* pSplitter = new QSplitter(bUnder ? Qt::Vertical : Qt::Horizontal, pParent);
    // A pane dragged to nothing would vanish with no way back but the bar.
    pSplitter->setChildrenCollapsible(false);
    delete pParent->layout()->replaceWidget(pOuter, pSplitter);
    pSplitter->addWidget(pOuter);
    // Moved in, the view is hidden like any widget given a new parent.
    pSplitter->setVisible(bShown);
    pOuter->setVisible(bShown);
    // The frame's widget owns the splitter, as it owned the view's place:
    // the view's window goes with its frame, never with this object.
    SubclassWindow(pSplitter);
    return TRUE;
}

BOOL CSplitterWnd::AddPane(CWnd* pPane, int nShare)
{
    auto* pSplitter = qobject_cast<QSplitter*>(m_hWnd);
    if (!pSplitter || !pPane || !pPane->m_hWnd)
        return FALSE;
    // A child made inside the splitter is in it already, as its last pane.
    const bool bInside = pSplitter->indexOf(pPane->m_hWnd) >= 0;
    if (pSplitter->count() != (bInside ? 2 : 1))
        return FALSE;
    // The pane is a place to work in: it takes the focus and hears the
    // pointer pass, as the view does.
    pPane->m_hWnd->setFocusPolicy(Qt::StrongFocus);
    pPane->m_hWnd->setMouseTracking(true);
    pSplitter->addWidget(pPane->m_hWnd);
    constexpr int kWhole = 100;
    pSplitter->setStretchFactor(0, kWhole - nShare);
    pSplitter->setStretchFactor(1, nShare);
    const int nLength =
        pSplitter->orientation() == Qt::Horizontal ? pSplitter->width() : pSplitter->height();
    pSplitter->setSizes({nLength * (kWhole - nShare) / kWhole, nLength * nShare / kWhole});
    return TRUE;
}
