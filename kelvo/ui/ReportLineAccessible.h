// SPDX-License-Identifier: MIT
#pragma once

#include "kelvo/ui/TReportLines.h"

// The bridge itself: an accessible interface of Qt's.
#include <QAccessibleInterface>

class QWidget;

// One line of the report for a screen reader: its text, its place and
// whether it is the selected row.
class CReportLineAccessible : public QAccessibleInterface
{
public:
    // pReport: the report's interface, which deletes this before it goes.
    CReportLineAccessible(QAccessibleInterface* pReport, const TReportLines& lines,
                          QWidget* pWidget, int nLine);

    int Line() const { return m_nLine; }

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface* /*pChild*/) const override { return -1; }
    QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text /*t*/, const QString& /*text*/) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

private:
    QAccessibleInterface* m_pReport; // not owned
    const TReportLines& m_lines;
    QWidget* m_pWidget; // the report's widget
    int m_nLine;
};
