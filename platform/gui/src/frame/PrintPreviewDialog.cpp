// SPDX-License-Identifier: MIT
#include "PrintPreviewDialog.h"

#include "PrintSession.h"
#include "platform/gui/AppPrinter.h"
#include "platform/gui/FrameIds.h"
#include "platform/gui/FrameWnd.h"
#include "platform/gui/QtConvert.h"
#include "platform/gui/View.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// Shows a print preview, one page at a time, by letting the view draw into a scaled picture of the
// paper. The dialog and its page widget share one CPrintInfo by reference: ShowPage changes the
// current page there and asks for a repaint, and paintEvent passes the same object to the view.
// The view and the CPrintInfo must therefore outlive the dialog. Paper size and printable area
// come from the shared printer at each paint.
constexpr int kMargin = 12;        // grey around the page, in pixels
constexpr int kPreviewWidth = 640; // the dialog's first size
constexpr int kPreviewHeight = 820;

} // namespace

// The page on screen: paper size from the application's printer, drawn by
// the view at the scale that fits the widget.
class CPreviewPage : public QWidget
{
public:
    CPreviewPage(CView* pView, CPrintInfo& rInfo, QWidget* pParent)
        : QWidget(pParent), m_pView(pView), m_rInfo(rInfo)
    {
        // Qt no longer clears the background, so paintEvent has to cover the whole widget; its
        // grey fill does that.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    // Counts completed drawings, so a repaint of the same page adds one again.
    int m_nPagesDrawn = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter background(this);
        background.fillRect(rect(), QColor(128, 128, 128));
        const QRect page = PageRect();
        background.fillRect(page, Qt::white);
        // Ended before DrawPage because the session is given this same widget, and a widget takes
        // only one active painter at a time.
        background.end();
        DrawPage(page);
    }

private:
    // The paper in inches, and where it goes in the widget.
    QSizeF PaperInches() const
    {
        return AfxGetPrinter().pageLayout().fullRect(QPageLayout::Inch).size();
    }
    QRect PageRect() const
    {
        const QSizeF paper = PaperInches();
        // The smaller ratio lets the whole page fit. For paper of 8.5 by 11 inches in a widget of
        // 449 by 464 pixels, the ratios are 425 / 8.5 = 50 and 440 / 11 = 40, so the page is 340
        // by 440 pixels, placed at (54, 12).
        const double dScale = std::min((width() - 2 * kMargin) / paper.width(),
                                       (height() - 2 * kMargin) / paper.height());
        const QSize size(static_cast<int>(paper.width() * dScale),
                         static_cast<int>(paper.height() * dScale));
        return QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
    }
    void DrawPage(const QRect& page)
    {
        const QRectF paint = AfxGetPrinter().pageLayout().paintRect(QPageLayout::Inch);
        // Taken from the page rectangle as drawn, after rounding, so the content matches the white
        // area.
        const double dPixelsPerInch = page.width() / PaperInches().width();
        // The view draws from the corner of the printable area, not of the paper: at 40 pixels per
        // inch, a left margin of 0.25 inch moves the origin 10 pixels in.
        const QPointF origin(page.left() + paint.left() * dPixelsPerInch,
                             page.top() + paint.top() * dPixelsPerInch);
        CPrintSession session(this, origin, dPixelsPerInch, paint.size(), m_rInfo);
        // The page then stays blank and is not counted.
        if (!session.IsReady())
            return;
        // The view sets up the device context first, since OnPrint draws with whatever it holds.
        m_pView->OnPrepareDC(&session.DC(), &m_rInfo);
        m_pView->OnPrint(&session.DC(), &m_rInfo);
        ++m_nPagesDrawn;
    }

    CView* m_pView; // not owned
    CPrintInfo& m_rInfo;
};

CPrintPreviewDialog::CPrintPreviewDialog(CView* pView, CPrintInfo& rInfo, QWidget* pParent)
    : QDialog(pParent), m_pView(pView), m_rInfo(rInfo),
      m_pPage(new CPreviewPage(pView, rInfo, this)), m_pPageLabel(new QLabel(this)),
      m_pPrev(new QPushButton(tr("&Prev Page"), this)),
      m_pNext(new QPushButton(tr("&Next Page"), this))
{
    setWindowTitle(tr("Print Preview"));
    auto* pPrint = new QPushButton(tr("&Print..."), this);
    auto* pClose = new QPushButton(tr("&Close"), this);
    pClose->setStatusTip(ToQString(CFrameWnd::Prompt(AFX_IDS_PREVIEW_CLOSE)));
    auto* pButtons = new QHBoxLayout;
    // This list sets the order on screen, with Next before Prev.
    for (QWidget* pWidget : {static_cast<QWidget*>(pPrint), static_cast<QWidget*>(m_pNext),
                             static_cast<QWidget*>(m_pPrev), static_cast<QWidget*>(pClose)})
        pButtons->addWidget(pWidget);
    pButtons->addStretch(1);
    pButtons->addWidget(m_pPageLabel);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addLayout(pButtons);
    pLayout->addWidget(m_pPage, 1);
    // Stepping needs no range check here, because ShowPage ignores pages outside the range.
    connect(m_pPrev, &QPushButton::clicked, this, [this] { ShowPage(CurrentPage() - 1); });
    connect(m_pNext, &QPushButton::clicked, this, [this] { ShowPage(CurrentPage() + 1); });
    connect(pClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(pPrint, &QPushButton::clicked, this, [this] {
        // The preview is closed before printing starts.
        reject();
        m_pView->OnFilePrint();
    });
    // Tall enough for a page, but never taller than the screen.
    const QRect screen = this->screen()->availableGeometry();
    // At most nine tenths of the available screen: with 800 pixels of height the dialog opens 720
    // high instead of 820.
    resize(std::min(kPreviewWidth, screen.width() * 9 / 10),
           std::min(kPreviewHeight, screen.height() * 9 / 10));
    // Comes last because it uses the buttons, the label and the page range together.
    UpdateControls();
}

CPrintPreviewDialog::~CPrintPreviewDialog() = default;

void CPrintPreviewDialog::ShowPage(UINT nPage)
{
    if (nPage < m_rInfo.GetMinPage() || nPage > m_rInfo.GetMaxPage())
        return;
    // Changed before the calls below, as both the controls and the repaint read the page number
    // from here.
    m_rInfo.m_nCurPage = nPage;
    UpdateControls();
    m_pPage->update();
}

void CPrintPreviewDialog::UpdateControls()
{
    // At either end of the range the matching button is disabled; with a single page both are.
    m_pPrev->setEnabled(CurrentPage() > m_rInfo.GetMinPage());
    m_pNext->setEnabled(CurrentPage() < m_rInfo.GetMaxPage());
    m_pPageLabel->setText(tr("Page %1 of %2").arg(CurrentPage()).arg(m_rInfo.GetMaxPage()));
}
