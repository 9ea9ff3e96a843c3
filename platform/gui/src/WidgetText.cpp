// SPDX-License-Identifier: MIT
#include "WidgetText.h"

#include "platform/gui/ControlFactory.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// A label with SS_PATHELLIPSIS shows what fits and keeps its whole text here.
constexpr const char* kWholeText = "wholeText";

bool ElidesPaths(const QLabel* pLabel)
{
    return (CControlFactory::StyleOf(pLabel) & SS_PATHELLIPSIS) != 0;
}

// The property exists only once SetLabelText has shortened a text for this label; until then the
// shown text is the whole one. An empty stored text still counts as valid and is returned.
QString LabelText(const QLabel* pLabel)
{
    const QVariant whole = pLabel->property(kWholeText);
    return whole.isValid() ? whole.toString() : pLabel->text();
}

void SetLabelText(QLabel* pLabel, const QString& text)
{
    if (!ElidesPaths(pLabel)) {
        pLabel->setText(text);
        return;
    }
    pLabel->setProperty(kWholeText, text);
    // The middle is cut so that the start of the path and the file name stay readable. The fit is
    // worked out for the font and width the label has at this call.
    pLabel->setText(
        QFontMetrics(pLabel->font()).elidedText(text, Qt::ElideMiddle, pLabel->width()));
}

} // namespace

// Check boxes, radio buttons and push buttons all pass the first test, as they derive from
// QAbstractButton. The widget must not be null.
QString WidgetText(const QWidget* pWidget)
{
    if (const auto* pButton = qobject_cast<const QAbstractButton*>(pWidget))
        return pButton->text();
    if (const auto* pLabel = qobject_cast<const QLabel*>(pWidget))
        return LabelText(pLabel);
    if (const auto* pLine = qobject_cast<const QLineEdit*>(pWidget))
        return pLine->text();
    if (const auto* pText = qobject_cast<const QPlainTextEdit*>(pWidget))
        return pText->toPlainText();
    if (const auto* pGroup = qobject_cast<const QGroupBox*>(pWidget))
        return pGroup->title();
    // A CTopLevelFrame ends here, as does any plain widget.
    return pWidget->windowTitle();
}

// Tests the same classes as WidgetText, so a text set here is the one read back. Setting a changed
// text in an edit emits textChanged, which CreateEdit reports as EN_CHANGE.
void SetWidgetText(QWidget* pWidget, const QString& text)
{
    if (auto* pButton = qobject_cast<QAbstractButton*>(pWidget))
        pButton->setText(text);
    else if (auto* pLabel = qobject_cast<QLabel*>(pWidget))
        SetLabelText(pLabel, text);
    else if (auto* pLine = qobject_cast<QLineEdit*>(pWidget))
        pLine->setText(text);
    else if (auto* pText = qobject_cast<QPlainTextEdit*>(pWidget))
        pText->setPlainText(text);
    else if (auto* pGroup = qobject_cast<QGroupBox*>(pWidget))
        pGroup->setTitle(text);
    else
        pWidget->setWindowTitle(text);
}
