// SPDX-License-Identifier: MIT
#pragma once

#include "kelvo/ui/TReportLines.h"

// The bridge itself: an accessible interface of Qt's.
#include <QAccessible>
#include <QAccessibleWidget>
#include <map>

// What a screen reader sees of the report's widget: a list whose items are
// the report's lines, the selected row being the focused item. Attach makes
// Qt hand this out for the widget.
class CReportAccessible : public QAccessibleWidget
{
public:
    CReportAccessible(QWidget* pWidget, TReportLines lines);
    ~CReportAccessible() override;

    // From now on Qt's accessibility asks lines about pWidget.
    static void Attach(QWidget* pWidget, TReportLines lines);
    // The lines changed as a whole (a scan, an order, the filter).
    static void LinesChanged(QWidget* pWidget);
    // The focus moved to line nLine.
    static void FocusMoved(QWidget* pWidget, int nLine);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* pChild) const override;
    QAccessibleInterface* focusChild() const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QString text(QAccessible::Text t) const override;

private:
    static CReportAccessible* Of(QWidget* pWidget);
    void ForgetLines();

    TReportLines m_lines;
    mutable std::map<int, QAccessible::Id> m_items; // line -> item made so far
};
