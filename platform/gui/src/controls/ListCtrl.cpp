// SPDX-License-Identifier: MIT
#include "platform/gui/ListCtrl.h"

#include "platform/gui/ControlFactory.h"
#include "platform/gui/QtConvert.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <algorithm>

namespace {

// Implements a multi-column list on a QTreeWidget used flat, each row being a top-level item.
// CreateListView is registered under a window class name; the CListCtrl methods then fetch the
// widget through List on each call and return -1, 0, FALSE or an empty text when there is none.
// Columns come first: SetItemText refuses a column that does not exist yet.
QWidget* CreateListView(const TDialogItemTemplate& item, QWidget* pParent)
{
    auto* pList = new QTreeWidget(pParent);
    pList->setColumnCount(0);
    pList->setRootIsDecorated(false);
    pList->setItemsExpandable(false);
    // Lets Qt measure one row and take its height for the others.
    pList->setUniformRowHeights(true);
    pList->setFrameShape((item.style & WS_BORDER) ? QFrame::StyledPanel : QFrame::NoFrame);
    pList->header()->setStretchLastSection(false);
    return pList;
}

// Runs when the binary is loaded, before main, so the class name is known by the time a dialog is
// built.
__attribute__((constructor)) void RegisterListView()
{
    CControlFactory::Register("SysListView32", CreateListView);
}

} // namespace

// Null both when there is no window and when the window is some other kind of widget.
QTreeWidget* CListCtrl::List() const
{
    return qobject_cast<QTreeWidget*>(m_hWnd);
}

int CListCtrl::InsertColumn(int nCol, LPCTSTR lpszHeading)
{
    QTreeWidget* pList = List();
    if (!pList)
        return -1;
    QStringList headings;
    for (int i = 0; i < pList->columnCount(); ++i)
        headings.push_back(pList->headerItem()->text(i));
    // With two columns, nCol 9 appends at 2 and nCol -1 inserts at 0; the caller gets the index
    // really used.
    const int nAt = std::clamp(nCol, 0, static_cast<int>(headings.size()));
    headings.insert(nAt, ToQString(lpszHeading));
    pList->setColumnCount(static_cast<int>(headings.size()));
    pList->setHeaderLabels(headings);
    // The rows' texts move along with their columns.
    for (int i = 0; i < pList->topLevelItemCount(); ++i) {
        QTreeWidgetItem* pRow = pList->topLevelItem(i);
        // From right to left, so that no text is overwritten before it is copied. Inserting at 1
        // into A, B, C moves C to 3 and B to 2, then empties 1.
        for (int c = static_cast<int>(headings.size()) - 1; c > nAt; --c)
            pRow->setText(c, pRow->text(c - 1));
        pRow->setText(nAt, QString());
    }
    return nAt;
}

BOOL CListCtrl::SetColumnWidth(int nCol, int cx)
{
    QTreeWidget* pList = List();
    if (!pList || nCol < 0 || nCol >= pList->columnCount())
        return FALSE;
    QHeaderView* pHeader = pList->header();
    if (cx == LVSCW_AUTOSIZE) {
        pHeader->setSectionResizeMode(nCol, QHeaderView::ResizeToContents);
    } else if (cx == LVSCW_AUTOSIZE_USEHEADER) {
        pHeader->setSectionResizeMode(nCol, QHeaderView::Stretch);
    } else {
        // An automatic mode set earlier would go on deciding the width, so it has to end before
        // the size is set.
        pHeader->setSectionResizeMode(nCol, QHeaderView::Interactive);
        pHeader->resizeSection(nCol, cx);
    }
    return TRUE;
}

int CListCtrl::GetColumnCount() const
{
    const QTreeWidget* pList = List();
    return pList ? pList->columnCount() : 0;
}

CString CListCtrl::GetColumnHeading(int nCol) const
{
    const QTreeWidget* pList = List();
    if (!pList || nCol < 0 || nCol >= pList->columnCount())
        return {};
    return FromQString(pList->headerItem()->text(nCol));
}

int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem)
{
    QTreeWidget* pList = List();
    if (!pList)
        return -1;
    // Out-of-range positions are clamped, so the returned index may differ from nItem.
    const int nAt = std::clamp(nItem, 0, pList->topLevelItemCount());
    auto* pRow = new QTreeWidgetItem({ToQString(lpszItem)});
    pList->insertTopLevelItem(nAt, pRow);
    return nAt;
}

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCTSTR lpszText)
{
    QTreeWidget* pList = List();
    if (!pList || nSubItem < 0 || nSubItem >= pList->columnCount())
        return FALSE;
    QTreeWidgetItem* pRow = pList->topLevelItem(nItem);
    if (!pRow)
        return FALSE;
    pRow->setText(nSubItem, ToQString(lpszText));
    return TRUE;
}

CString CListCtrl::GetItemText(int nItem, int nSubItem) const
{
    const QTreeWidget* pList = List();
    const QTreeWidgetItem* pRow = pList ? pList->topLevelItem(nItem) : nullptr;
    if (!pRow || nSubItem < 0 || nSubItem >= pList->columnCount())
        return {};
    return FromQString(pRow->text(nSubItem));
}

int CListCtrl::GetItemCount() const
{
    const QTreeWidget* pList = List();
    return pList ? pList->topLevelItemCount() : 0;
}

BOOL CListCtrl::DeleteAllItems()
{
    QTreeWidget* pList = List();
    if (!pList)
        return FALSE;
    // Takes the rows only; the columns and their headings stay.
    pList->clear();
    return TRUE;
}

int CListCtrl::GetSelectionMark() const
{
    const QTreeWidget* pList = List();
    QTreeWidgetItem* pRow = pList ? pList->currentItem() : nullptr;
    return pRow ? pList->indexOfTopLevelItem(pRow) : -1;
}

int CListCtrl::SetSelectionMark(int nItem)
{
    // Read before the change, since the caller gets the previous mark. An nItem without a row
    // leaves the mark alone.
    const int nBefore = GetSelectionMark();
    if (QTreeWidget* pList = List()) {
        if (QTreeWidgetItem* pRow = pList->topLevelItem(nItem))
            pList->setCurrentItem(pRow);
    }
    return nBefore;
}
