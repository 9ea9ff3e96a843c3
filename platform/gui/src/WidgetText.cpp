// SPDX-License-Identifier: MIT
#include "WidgetText.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

QString WidgetText(const QWidget* pWidget)
{
    if (const auto* pButton = qobject_cast<const QAbstractButton*>(pWidget))
        return pButton->text();
    if (const auto* pLabel = qobject_cast<const QLabel*>(pWidget))
        return pLabel->text();
    if (const auto* pLine = qobject_cast<const QLineEdit*>(pWidget))
        return pLine->text();
    if (const auto* pText = qobject_cast<const QPlainTextEdit*>(pWidget))
        return pText->toPlainText();
    if (const auto* pGroup = qobject_cast<const QGroupBox*>(pWidget))
        return pGroup->title();
    return pWidget->windowTitle();
}

void SetWidgetText(QWidget* pWidget, const QString& text)
{
    if (auto* pButton = qobject_cast<QAbstractButton*>(pWidget))
        pButton->setText(text);
    else if (auto* pLabel = qobject_cast<QLabel*>(pWidget))
        pLabel->setText(text);
    else if (auto* pLine = qobject_cast<QLineEdit*>(pWidget))
        pLine->setText(text);
    else if (auto* pText = qobject_cast<QPlainTextEdit*>(pWidget))
        pText->setPlainText(text);
    else if (auto* pGroup = qobject_cast<QGroupBox*>(pWidget))
        pGroup->setTitle(text);
    else
        pWidget->setWindowTitle(text);
}
