// SPDX-License-Identifier: MIT
#include "testsupport/gui/TemplateTextFit.h"

#include "platform/gui/ControlFactory.h"
#include "platform/gui/DialogBuilder.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QWidget>

// Builds each dialog on a host widget, measures the texts of its direct children in the host's
// font and returns a line for each item whose text needs more room than it has. Labels are
// measured in both directions, buttons only in width with the space for their box or margins
// added. Children of other kinds count as fitting.
std::vector<std::string> CutTemplateTexts(const std::map<UINT, TDialogTemplate>& dialogs)
{
    std::vector<std::string> cut;
    for (const auto& [nID, dlg] : dialogs) {
        QWidget host;
        CDialogBuilder::Build(dlg, &host);
        const QFontMetrics fm(host.font());
        for (QWidget* pWidget : host.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            bool bFits = true;
            QString text;
            if (const auto* pLabel = qobject_cast<QLabel*>(pWidget)) {
                text = pLabel->text();
                // A label treats & as a mnemonic mark only when it has a buddy; otherwise the & is
                // drawn and has to be measured.
                const int flags = (pLabel->wordWrap() ? Qt::TextWordWrap : 0) |
                                  (pLabel->buddy() ? Qt::TextShowMnemonic : 0);
                // The label's own width makes the text wrap where the label would wrap it, and the
                // height of 10000 leaves room for all the lines to be counted.
                const QRect need =
                    fm.boundingRect(QRect(0, 0, pLabel->width(), 10000), flags, text);
                // right() is left + width - 1, so a label at 10 with a width of 90 ends at 99 and
                // is still inside a host 100 wide.
                bFits = need.width() <= pLabel->width() && need.height() <= pLabel->height() &&
                        pLabel->geometry().right() < host.width();
            } else if (const auto* pButton = qobject_cast<QAbstractButton*>(pWidget)) {
                text = pButton->text();
                const QStyle* pStyle = pButton->style();
                const bool bBox = qobject_cast<const QCheckBox*>(pButton) ||
                                  qobject_cast<const QRadioButton*>(pButton);
                // A box and its gap stand on one side of the text, a push button's margin on both:
                // a margin of 4 and a text 50 wide need 58.
                const int chrome = bBox ? pStyle->pixelMetric(QStyle::PM_IndicatorWidth) +
                                              pStyle->pixelMetric(QStyle::PM_CheckBoxLabelSpacing)
                                        : 2 * pStyle->pixelMetric(QStyle::PM_ButtonMargin);
                bFits = chrome + fm.boundingRect(QRect(), Qt::TextShowMnemonic, text).width() <=
                        pButton->width();
            }
            if (!bFits)
                cut.push_back("dialog " + std::to_string(nID) + " item " +
                              std::to_string(CControlFactory::IdOf(pWidget)) + " \"" +
                              text.toStdString() + "\"");
        }
    }
    return cut;
}
