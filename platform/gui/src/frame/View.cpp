// SPDX-License-Identifier: MIT
#include "platform/gui/View.h"

#include "PrintPreviewDialog.h"
#include "PrintSession.h"
#include "platform/gui/AppPrinter.h"
#include "platform/gui/FrameIds.h"
#include "platform/gui/FrameWnd.h"
#include "platform/gui/PaintDC.h"
#include "platform/gui/QtConvert.h"

#include <QHelpEvent>
#include <QImage>
#include <QPalette>
#include <QPrintDialog>
#include <QPrinter>
#include <QToolTip>
#include <QWidget>

namespace {

// Puts a view's window into a frame and drives the same drawing hooks for screen, printer and
// preview. OnPaint prepares a context without a CPrintInfo and draws. PrintTo calls
// OnBeginPrinting, then OnPrepareDC and OnPrint for each page, then OnEndPrinting, while the
// preview puts the begin and end hooks around a modal dialog. Both menu commands ask
// OnPreparePrinting first and stop if it refuses.
QSizeF PrintableInches(const QPrinter& printer)
{
    return printer.pageLayout().paintRect(QPageLayout::Inch).size();
}

} // namespace

CView::CView() = default;

CView::~CView() = default;

CString CView::ToolTipAt(CPoint /*point*/)
{
    return {};
}

BOOL CView::DispatchEvent(QEvent* pEvent)
{
    if (pEvent->type() != QEvent::ToolTip)
        return CWnd::DispatchEvent(pEvent);
    const auto* pHelp = static_cast<QHelpEvent*>(pEvent);
    const CString strTip = ToolTipAt(CPoint(pHelp->pos().x(), pHelp->pos().y()));
    // An empty tip also takes down one still showing from another spot.
    if (strTip.IsEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(pHelp->globalPos(), ToQString(strTip), m_hWnd);
    return TRUE;
}

BOOL CView::CreateView(CFrameWnd* pFrame, CDocument* pDoc)
{
    if (!pFrame || !pFrame->m_hWnd || m_hWnd)
        return FALSE;
    m_pFrame = pFrame;
    m_pDocument = pDoc;
    QWidget* pClient = nullptr;
    // A derived view may wrap the client in more widgets, as CScrollView does with its bars.
    // Messages and painting belong to the client alone, so that is the widget subclassed below.
    m_pOuter = MakeWidgets(pFrame->m_hWnd, pClient);
    QPalette palette = pClient->palette();
    palette.setColor(QPalette::Window, Qt::white);
    pClient->setPalette(palette);
    // A child widget does not fill its background by default, so the white set above would not
    // show without this.
    pClient->setAutoFillBackground(true);
    pClient->setFocusPolicy(Qt::StrongFocus);
    SubclassOwnedWindow(pClient);
    return TRUE;
}

QWidget* CView::MakeWidgets(QWidget* pParent, QWidget*& rpClient)
{
    rpClient = new QWidget(pParent);
    return rpClient;
}

void CView::SetHelpText(LPCTSTR lpszText)
{
    if (m_hWnd)
        m_hWnd->setWhatsThis(ToQString(lpszText));
}

void CView::OnPaint()
{
    CPaintDC dc(this);
    OnPrepareDC(&dc, nullptr);
    OnDraw(&dc);
}

BOOL CView::OnCmdMsg(UINT nID, int nCode)
{
    // The inherited routing goes first, so a handler found there for a print command replaces the
    // built-in one.
    if (CWnd::OnCmdMsg(nID, nCode))
        return TRUE;
    switch (nID) {
    case ID_FILE_PRINT:
        OnFilePrint();
        return TRUE;
    case ID_FILE_PRINT_PREVIEW:
        OnFilePrintPreview();
        return TRUE;
    default:
        return FALSE;
    }
}

void CView::OnPrepareDC(CDC* /*pDC*/, CPrintInfo* /*pInfo*/) {}

BOOL CView::OnPreparePrinting(CPrintInfo* pInfo)
{
    return DoPreparePrinting(pInfo);
}

BOOL CView::DoPreparePrinting(CPrintInfo* pInfo)
{
    // A preview needs no choice of printer or pages, so it goes ahead without the dialog.
    if (pInfo->m_bPreview)
        return TRUE;
    QPrintDialog dialog(&AfxGetPrinter(), m_hWnd);
    return dialog.exec() == QDialog::Accepted;
}

void CView::OnBeginPrinting(CDC* /*pDC*/, CPrintInfo* /*pInfo*/) {}

void CView::OnPrint(CDC* pDC, CPrintInfo* /*pInfo*/)
{
    OnDraw(pDC);
}

void CView::OnEndPrinting(CDC* /*pDC*/, CPrintInfo* /*pInfo*/) {}

void CView::OnFilePrint()
{
    CPrintInfo info;
    if (OnPreparePrinting(&info))
        PrintTo(AfxGetPrinter(), info);
}

BOOL CView::PrintTo(QPrinter& printer, CPrintInfo& rInfo)
{
    rInfo.m_pPrinter = &printer;
    CPrintSession session(&printer, QPointF(0, 0), printer.resolution(), PrintableInches(printer),
                          rInfo);
    // OnBeginPrinting has not run yet, so there is nothing for OnEndPrinting to undo.
    if (!session.IsReady())
        return FALSE;
    CDC* pDC = &session.DC();
    OnBeginPrinting(pDC, &rInfo);
    // Both page numbers are 0 when no range was chosen, which leaves the limits in rInfo. With
    // pages 1 to 10 and a choice of 3 to 5, the loop runs over 3, 4 and 5; a choice of 3 to 20
    // ends at 10.
    const UINT nFrom = std::max(rInfo.GetMinPage(), static_cast<UINT>(printer.fromPage()));
    const UINT nTo = printer.toPage() > 0
                         ? std::min(rInfo.GetMaxPage(), static_cast<UINT>(printer.toPage()))
                         : rInfo.GetMaxPage();
    for (UINT nPage = nFrom; nPage <= nTo && rInfo.m_bContinuePrinting; ++nPage) {
        if (nPage > nFrom) {
            printer.newPage();
            session.BeginPage();
        }
        rInfo.m_nCurPage = nPage;
        // m_nCurPage is set by now, so the hook can prepare for that page. It can also clear
        // m_bContinuePrinting to end the job, and then this page is not drawn.
        OnPrepareDC(pDC, &rInfo);
        if (rInfo.m_bContinuePrinting)
            OnPrint(pDC, &rInfo);
    }
    OnEndPrinting(pDC, &rInfo);
    return TRUE;
}

void CView::OnFilePrintPreview()
{
    CPrintInfo info;
    info.m_bPreview = TRUE;
    info.m_pPrinter = &AfxGetPrinter();
    if (!OnPreparePrinting(&info))
        return;
    // The pages are counted on a context of the printer's page size; the
    // preview draws each page on its own context when it shows it.
    QImage probe(1, 1, QImage::Format_RGB32);
    // The image is only there to carry a context, at a scale of 96 / 96 = 1. The size passed is
    // the printer's, so info.m_rectDraw describes the real page.
    CPrintSession session(&probe, QPointF(0, 0), CPrintSession::kUnitsPerInch,
                          PrintableInches(AfxGetPrinter()), info);
    OnBeginPrinting(&session.DC(), &info);
    info.m_nCurPage = info.GetMinPage();
    CPrintPreviewDialog dialog(this, info, m_hWnd ? m_hWnd->window() : nullptr);
    // Blocks until the dialog closes, so the dialog can work on the local info by reference, and
    // OnEndPrinting gets the same context as OnBeginPrinting.
    dialog.exec();
    OnEndPrinting(&session.DC(), &info);
}
