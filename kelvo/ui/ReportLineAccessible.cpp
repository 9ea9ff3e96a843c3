// SPDX-License-Identifier: MIT
#include "kelvo/ui/ReportLineAccessible.h"

#include "platform/gui/QtConvert.h"

// The bridge to Qt's accessibility maps the line to the screen.
#include <QWidget>

// Answers a screen reader's questions about one report line, known by its number alone. Text,
// place and kind are fetched through the shared callbacks on each query, so nothing here is a
// stored copy. The report and its lines are borrowed and must outlive the item. Once the report
// has fewer lines than the number, the item is invalid and the queries stop before asking for that
// line.
CReportLineAccessible::CReportLineAccessible(QAccessibleInterface* pReport,
                                             const TReportLines& lines, QWidget* pWidget, int nLine)
    : m_pReport(pReport), m_lines(lines), m_pWidget(pWidget), m_nLine(nLine)
{
}

bool CReportLineAccessible::isValid() const
{
    return m_nLine < m_lines.count();
}

QWindow* CReportLineAccessible::window() const
{
    return m_pReport->window();
}

QAccessibleInterface* CReportLineAccessible::parent() const
{
    return m_pReport;
}

QString CReportLineAccessible::text(QAccessible::Text t) const
{
    if (t != QAccessible::Name || !isValid())
        return {};
    return ToQString(m_lines.text(m_nLine));
}

QRect CReportLineAccessible::rect() const
{
    if (!isValid())
        return {};
    const QRect local = ToQRect(m_lines.rect(m_nLine));
    // The corner alone is mapped to the screen; the size stays as it is.
    return {m_pWidget->mapToGlobal(local.topLeft()), local.size()};
}

QAccessible::Role CReportLineAccessible::role() const
{
    // Lines that are not rows, such as the total, read as static text.
    return isValid() && m_lines.isRow(m_nLine) ? QAccessible::ListItem : QAccessible::StaticText;
}

QAccessible::State CReportLineAccessible::state() const
{
    QAccessible::State state;
    if (!isValid())
        return state;
    state.readOnly = true;
    if (m_lines.isRow(m_nLine)) {
        state.focusable = true;
        state.selectable = true;
    }
    // The line stays selected when the widget loses the keyboard focus, but no longer counts as
    // focused.
    if (m_lines.focused() == m_nLine) {
        state.selected = true;
        state.focused = m_pWidget->hasFocus();
    }
    return state;
}
