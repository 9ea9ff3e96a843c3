// SPDX-License-Identifier: MIT
#include "kelvo/ui/ReportAccessible.h"

#include "kelvo/ui/ReportLineAccessible.h"
#include "platform/gui/QtConvert.h"

// The bridge to Qt's accessibility, which asks the widget itself.
#include <QWidget>

// Presents the report widget to Qt's accessibility as a list whose items are made when first asked
// for. Attach installs the interface in Qt's cache, and LinesChanged and FocusMoved find it there
// again through Of. The child method registers an item with Qt and notes its id in m_items, from
// which ForgetLines later deletes it. Text, places and focus come from the TReportLines callbacks
// at the time of the query.
CReportAccessible::CReportAccessible(QWidget* pWidget, TReportLines lines)
    : QAccessibleWidget(pWidget, QAccessible::List), m_lines(std::move(lines))
{
}

CReportAccessible::~CReportAccessible()
{
    // The items point back to this object and refer to its m_lines, so they must go while both
    // still exist.
    ForgetLines();
}

// Qt's own interface of a plain widget would answer first, so this one takes
// its place in Qt's cache, where every later query finds it; the cache
// deletes it with the widget.
void CReportAccessible::Attach(QWidget* pWidget, TReportLines lines)
{
    if (QAccessibleInterface* pOld = QAccessible::queryAccessibleInterface(pWidget))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(pOld));
    QAccessible::registerAccessibleInterface(new CReportAccessible(pWidget, std::move(lines)));
}

CReportAccessible* CReportAccessible::Of(QWidget* pWidget)
{
    // The cast gives null for a widget whose interface is of another type, and the callers then do
    // nothing.
    return dynamic_cast<CReportAccessible*>(QAccessible::queryAccessibleInterface(pWidget));
}

void CReportAccessible::LinesChanged(QWidget* pWidget)
{
    CReportAccessible* pReport = Of(pWidget);
    if (!pReport)
        return;
    // Done even when no client is listening: items already made are numbered by the old lines.
    pReport->ForgetLines();
    if (QAccessible::isActive()) {
        QAccessibleTableModelChangeEvent event(pReport,
                                               QAccessibleTableModelChangeEvent::ModelReset);
        QAccessible::updateAccessibility(&event);
    }
}

void CReportAccessible::FocusMoved(QWidget* pWidget, int nLine)
{
    CReportAccessible* pReport = Of(pWidget);
    // A negative line means no focused line; it is dropped before child is asked for an item.
    if (!pReport || !QAccessible::isActive() || nLine < 0)
        return;
    QAccessibleEvent event(pReport->child(nLine), QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

void CReportAccessible::ForgetLines()
{
    for (const auto& [nLine, id] : m_items)
        QAccessible::deleteAccessibleInterface(id);
    // The ids are dead after the loop; keeping them would make child look up deleted items.
    m_items.clear();
}

int CReportAccessible::childCount() const
{
    return m_lines.count();
}

QAccessibleInterface* CReportAccessible::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    // One item per line: a second would overwrite the first one's id in m_items, and ForgetLines
    // could no longer delete it.
    const auto it = m_items.find(index);
    if (it != m_items.end())
        return QAccessible::accessibleInterface(it->second);
    // Qt owns the item from here and deletes it through ForgetLines.
    auto* pItem =
        new CReportLineAccessible(const_cast<CReportAccessible*>(this), m_lines, widget(), index);
    m_items[index] = QAccessible::registerAccessibleInterface(pItem);
    return pItem;
}

int CReportAccessible::indexOfChild(const QAccessibleInterface* pChild) const
{
    // An item of another report has a different parent and gets -1, although its line number may
    // exist here too.
    const auto* pLine = dynamic_cast<const CReportLineAccessible*>(pChild);
    return pLine && pLine->parent() == this ? pLine->Line() : -1;
}

QAccessibleInterface* CReportAccessible::focusChild() const
{
    const int nLine = m_lines.focused();
    return nLine >= 0 && widget()->hasFocus() ? child(nLine) : nullptr;
}

QAccessibleInterface* CReportAccessible::childAt(int x, int y) const
{
    // Qt asks in screen coordinates while the lines' rectangles are in the widget's. The lines are
    // tried in order, and the first that holds the point wins.
    const QPoint local = widget()->mapFromGlobal(QPoint(x, y));
    for (int i = 0; i < childCount(); ++i)
        if (ToQRect(m_lines.rect(i)).contains(local))
            return child(i);
    return nullptr;
}

QString CReportAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name)
        return "Report";
    return QAccessibleWidget::text(t);
}
