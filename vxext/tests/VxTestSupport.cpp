/*
 * Hosts controls in a plain Qt widget, turns them into images and drives modal dialogs from
 * timers. Controls are attached as a dialog would attach them, then grabbed as RGB32 and compared
 * pixel by pixel with reference images drawn through CDC. Actual and expected images share that
 * format, which makes raw pixel values comparable. Modal runs work from inside the dialog's own
 * event loop, where ticks take the steps in order while a guard timer watches for a hang.
 */
#include "vxext/tests/VxTestSupport.h"

#include "platform/gui/Button.h"
#include "platform/gui/ControlFactory.h"
#include "platform/gui/DC.h"
#include "platform/gui/DialogScript.h"
#include "platform/gui/QtConvert.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <cstring>

ControlHost::ControlHost(int nWidth, int nHeight, bool bShow)
    : m_pWidget(std::make_unique<QWidget>())
{
    m_pWidget->resize(nWidth, nHeight);
    m_pWidget->setAutoFillBackground(true);
    QPalette palette = m_pWidget->palette();
    palette.setColor(QPalette::Window, ToQColor(kHostBack));
    m_pWidget->setPalette(palette);
    if (bShow)
        m_pWidget->show();
    m_wnd.SubclassWindow(m_pWidget.get());
}

ControlHost::~ControlHost()
{
    // Detached first, while the widget still exists; the widget is deleted afterwards and takes
    // its child items with it.
    m_wnd.Detach();
}

void ControlHost::AddChild(CWnd& rControl, const char* pszClass, const char* pszText,
                           const CRect& rc, DWORD dwStyle, UINT nID)
{
    // As a dialog does it: the item is made from its template, then attached.
    const DialogItemTemplate item =
        Control(pszClass, pszText, static_cast<int>(nID), 0, 0, 0, 0, WS_CHILD | dwStyle);
    // The template carries a zero rectangle; the real one is set in pixels just below.
    QWidget* pWidget = ControlFactory::Create(item, m_pWidget.get());
    pWidget->setGeometry(ToQRect(rc));
    pWidget->show();
    rControl.SubclassWindow(pWidget);
    QApplication::processEvents();
}

QImage Render(QWidget* pWidget)
{
    // Pending events are handled first, so that posted changes are in the picture.
    QApplication::processEvents();
    return pWidget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

COLORREF ColorAt(const QImage& image, int x, int y)
{
    return FromQColor(QColor(image.pixel(x, y)));
}

QImage Filled(int nWidth, int nHeight, COLORREF crFill)
{
    QImage image(nWidth, nHeight, QImage::Format_RGB32);
    image.fill(ToQColor(crFill));
    return image;
}

std::string Differences(const QImage& a, const QImage& b, const QRect& rc)
{
    std::string text;
    int nCount = 0;
    // QRect's bottom and right are the last pixels inside, hence <=.
    for (int y = rc.top(); y <= rc.bottom(); ++y) {
        for (int x = rc.left(); x <= rc.right(); ++x) {
            // The count rises only for pixels that differ, and from the eleventh on nothing more
            // is listed.
            if (a.pixel(x, y) != b.pixel(x, y) && nCount++ < 10)
                text += std::to_string(x) + "," + std::to_string(y) + " ";
        }
    }
    return text;
}

QImage WithText(QImage image, const CFont* pFont, const char* pszText,
                std::initializer_list<TextPass> passes)
{
    CDC dc;
    dc.AttachDevice(&image);
    CFont font;
    if (pFont) {
        // A copy of the font, since the caller's is const and the context selects a non-const
        // object.
        font.FromQFont(pFont->GetQFont());
        dc.SelectObject(&font);
    }
    dc.SetBkMode(TRANSPARENT);
    for (const TextPass& pass : passes) {
        dc.SetTextColor(pass.colour);
        dc.TextOut(pass.x, pass.y, pszText, static_cast<int>(std::strlen(pszText)));
    }
    dc.ReleaseDevice();
    return image;
}

CSize TextExtent(const CFont* pFont, const char* pszText)
{
    // One pixel is enough: the text is only measured, never drawn.
    QImage scratch(1, 1, QImage::Format_RGB32);
    CDC dc;
    dc.AttachDevice(&scratch);
    CFont font;
    if (pFont) {
        font.FromQFont(pFont->GetQFont());
        dc.SelectObject(&font);
    }
    const CSize extent = dc.GetTextExtent(pszText, static_cast<int>(std::strlen(pszText)));
    dc.ReleaseDevice();
    return extent;
}

QImage DrawRequest(CButton& rButton, UINT nAction, UINT nState, int nWidth, int nHeight,
                   COLORREF crBack)
{
    QImage image = Filled(nWidth, nHeight, crBack);
    CDC dc;
    dc.AttachDevice(&image);
    DRAWITEMSTRUCT request{
        ODT_BUTTON, 10, 0, nAction, nState, rButton.m_hWnd, &dc, RECT{0, 0, nWidth, nHeight}, 0};
    rButton.DrawItem(&request);
    dc.ReleaseDevice();
    return image;
}

bool RunModal(const std::function<void()>& run, std::vector<ModalStep> steps)
{
    std::size_t nNext = 0;
    bool bGuarded = false;
    bool bRunning = true;
    // Each tick schedules the next one before it runs its step: a step may
    // open a nested modal loop (a message box), and a repeating timer is not
    // delivered again while its handler still runs.
    std::function<void()> tick = [&] {
        if (!bRunning)
            return;
        QTimer::singleShot(50, tick);
        QWidget* pModal = QApplication::activeModalWidget();
        // nNext moves on before the step's body runs, so a tick in a modal loop opened by that
        // step takes the next one instead of repeating it.
        if (pModal && nNext < steps.size())
            steps[nNext++](pModal);
    };
    QTimer::singleShot(50, tick);
    QTimer guard;
    guard.setInterval(4000);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        // The guard repeats, so nested dialogs are rejected one after another until run() can
        // return.
        if (auto* pDialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            bGuarded = true;
            pDialog->reject();
        }
    });
    guard.start();
    run();
    // Stops the ticking. The wait below outlasts the 50 ms of the last tick, which refers to this
    // function's locals.
    bRunning = false;
    // Let the last scheduled tick pass while the state it reads still lives.
    QTest::qWait(60);
    return !bGuarded && nNext == steps.size();
}
