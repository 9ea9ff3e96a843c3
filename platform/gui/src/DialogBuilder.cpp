// SPDX-License-Identifier: MIT
#include "platform/gui/DialogBuilder.h"

#include "platform/gui/ControlFactory.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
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

// The pixels a check box, radio button or push button needs across for its
// text; 0 for any other control.
int ButtonTextWidth(const QWidget* pWidget)
{
    const auto* pButton = qobject_cast<const QAbstractButton*>(pWidget);
    if (!pButton || pButton->text().isEmpty())
        return 0;
    const QStyle* pStyle = pButton->style();
    const bool bBox =
        qobject_cast<const QCheckBox*>(pButton) || qobject_cast<const QRadioButton*>(pButton);
    const int chrome = bBox ? pStyle->pixelMetric(QStyle::PM_IndicatorWidth) +
                                  pStyle->pixelMetric(QStyle::PM_CheckBoxLabelSpacing)
                            : 2 * pStyle->pixelMetric(QStyle::PM_ButtonMargin);
    return chrome + pButton->fontMetrics()
                        .boundingRect(QRect(), Qt::TextShowMnemonic, pButton->text())
                        .width();
}

// The desktop font's letters are not in the proportions the templates were
// laid out with, and a box's indicator does not grow with the font, so at
// some sizes a button's text needs more units across than its item holds.
// The base width then grows until every button's text fits: the whole
// dialog widens alike, and no item runs into its neighbour.
CDialogUnits FitButtons(const std::vector<std::pair<QWidget*, const TDialogItemTemplate*>>& made,
                        const CDialogUnits& units)
{
    int nBaseX = units.BaseX();
    for (const auto& [pWidget, pItem] : made) {
        const int need = ButtonTextWidth(pWidget);
        if (pItem->cx > 0 && need > units.ToPixelsX(pItem->cx))
            nBaseX = std::max(nBaseX, (4 * need + pItem->cx - 1) / pItem->cx);
    }
    return {nBaseX, units.BaseY()};
}

} // namespace

CDialogUnits CDialogBuilder::Build(const TDialogTemplate& dlg, QWidget* pHost)
{
    const QFont font = CDialogUnits::TemplateFont(dlg.fontFace, dlg.pointSize);
    pHost->setFont(font);
    const CDialogUnits fontUnits(font);

    std::vector<QWidget*> made;
    std::vector<std::pair<QWidget*, const TDialogItemTemplate*>> placed;
    for (const TDialogItemTemplate& item : dlg.items) {
        QWidget* pWidget = CControlFactory::Create(item, pHost);
        if (!pWidget)
            continue;
        placed.emplace_back(pWidget, &item);
        pWidget->setFocusPolicy(FocusPolicyFor(pWidget, item.style));
        pWidget->setEnabled(!(item.style & WS_DISABLED));
        pWidget->setVisible((item.style & WS_VISIBLE) != 0);
        if (!made.empty())
            QWidget::setTabOrder(made.back(), pWidget);
        made.push_back(pWidget);
    }
    const CDialogUnits units = FitButtons(placed, fontUnits);
    pHost->resize(units.ToPixelsX(dlg.cx), units.ToPixelsY(dlg.cy));
    for (const auto& [pWidget, pItem] : placed)
        Place(pWidget, *pItem, units);
    GiveMnemonics(made);
    for (QWidget* pWidget : made)
        if (QLabel* pLabel = TextLabel(pWidget))
            FitText(pLabel, pHost);
    // The first item lies on top, as the original platform stacks them.
    for (auto it = made.rbegin(); it != made.rend(); ++it)
        (*it)->raise();
    return units;
}
