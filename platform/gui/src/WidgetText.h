// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QWidget;

// The "window text" of a widget: a button's caption, a label's or an edit's
// text, a group box's title, a top-level window's title.
QString WidgetText(const QWidget* pWidget);
void SetWidgetText(QWidget* pWidget, const QString& text);
