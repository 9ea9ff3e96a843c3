// SPDX-License-Identifier: MIT
#include "platform/gui/DialogBuilder.h"

#include "platform/gui/ControlFactory.h"

#include <QFontMetrics>
#include <QLabel>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace {

Qt::FocusPolicy FocusPolicyFor(const QWidget* pWidget, DWORD style)
{
    if (pWidget->focusPolicy() == Qt::NoFocus)
        return Qt::NoFocus;
    return (style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus;
}

void Place(QWidget* pWidget, const TDialogItemTemplate& item, const CDialogUnits& units)
{
    const CRect rc = units.ToPixels(CRect(item.x, item.y, item.x + item.cx, item.y + item.cy));
    const QVariant natural = pWidget->property("platformNaturalSize");
    const QSize size = natural.isValid() ? natural.toSize() : QSize(rc.Width(), rc.Height());
    pWidget->setGeometry(rc.left, rc.top, size.width(), size.height());
}

QLabel* TextLabel(QWidget* pWidget)
{
    auto* pLabel = qobject_cast<QLabel*>(pWidget);
    return pLabel && pLabel->textFormat() == Qt::PlainText && !pLabel->text().isEmpty() ? pLabel
                                                                                        : nullptr;
}

// An "&" in a label marks its mnemonic unless the item says SS_NOPREFIX: the
// letter after it is underlined, "&&" shows one "&", and Alt with the letter
// moves the focus to the next control in tab order that takes it. A label
// with nothing after it is its own buddy, so it still shows the mnemonic
// the same way and its key moves nothing.
void GiveMnemonics(const std::vector<QWidget*>& made)
{
    for (auto it = made.begin(); it != made.end(); ++it) {
        QLabel* pLabel = TextLabel(*it);
        if (!pLabel || (CControlFactory::StyleOf(pLabel) & SS_NOPREFIX) ||
            !pLabel->text().contains(QLatin1Char('&')))
            continue;
        const auto next = std::find_if(it + 1, made.end(), [](const QWidget* pWidget) {
            return pWidget->focusPolicy() != Qt::NoFocus;
        });
        pLabel->setBuddy(next != made.end() ? *next : pLabel);
    }
}

// The desktop font is wider than the one the templates were laid out with,
// so a label can need more room than its item gives it; the label grows to
// the right, up to the host's edge, rather than lose its last words.
void FitText(QLabel* pLabel, const QWidget* pHost)
{
    const int flags = pLabel->buddy() ? Qt::TextShowMnemonic : 0;
    const int natural = pLabel->fontMetrics().boundingRect(QRect(), flags, pLabel->text()).width();
    const bool bCut = pLabel->wordWrap()
                          ? pLabel->heightForWidth(pLabel->width()) > pLabel->height()
                          : natural > pLabel->width();
    if (!bCut)
        return;
    const int room = pHost->width() - pLabel->x();
    pLabel->resize(std::max(pLabel->width(), std::min(natural, room)), pLabel->height());
}

} // namespace

CDialogUnits CDialogBuilder::Build(const TDialogTemplate& dlg, QWidget* pHost)
{
    const QFont font = CDialogUnits::TemplateFont(dlg.fontFace, dlg.pointSize);
    pHost->setFont(font);
    const CDialogUnits units(font);
    pHost->resize(units.ToPixelsX(dlg.cx), units.ToPixelsY(dlg.cy));

    std::vector<QWidget*> made;
    for (const TDialogItemTemplate& item : dlg.items) {
        QWidget* pWidget = CControlFactory::Create(item, pHost);
        if (!pWidget)
            continue;
        Place(pWidget, item, units);
        pWidget->setFocusPolicy(FocusPolicyFor(pWidget, item.style));
        pWidget->setEnabled(!(item.style & WS_DISABLED));
        pWidget->setVisible((item.style & WS_VISIBLE) != 0);
        if (!made.empty())
            QWidget::setTabOrder(made.back(), pWidget);
        made.push_back(pWidget);
    }
    GiveMnemonics(made);
    for (QWidget* pWidget : made)
        if (QLabel* pLabel = TextLabel(pWidget))
            FitText(pLabel, pHost);
    // The first item lies on top, as the original platform stacks them.
    for (auto it = made.rbegin(); it != made.rend(); ++it)
        (*it)->raise();
    return units;
}
