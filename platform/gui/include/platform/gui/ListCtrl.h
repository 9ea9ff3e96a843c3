// SPDX-License-Identifier: MIT
#pragma once

#include "platform/base/String.h"
#include "platform/gui/Wnd.h"

class QTreeWidget;

// Column widths of SetColumnWidth: the width of the column's texts, or all
// the width the other columns leave.
constexpr int LVSCW_AUTOSIZE = -1;
constexpr int LVSCW_AUTOSIZE_USEHEADER = -2;

// The list view item in its report form ("SysListView32" in templates; the
// layer makes a flat QTreeWidget for it): rows of texts under a header of
// column titles, rows and columns counted from 0.
class CListCtrl : public CWnd
{
public:
    CListCtrl() = default;

    // Inserts a column titled lpszHeading before column nCol (at the end when
    // nCol is past it); returns its index, -1 without a window.
    int InsertColumn(int nCol, LPCTSTR lpszHeading);
    // cx: LVSCW_AUTOSIZE or LVSCW_AUTOSIZE_USEHEADER (see above), else pixels.
    BOOL SetColumnWidth(int nCol, int cx);
    int GetColumnCount() const;
    CString GetColumnHeading(int nCol) const;

    // Inserts a row whose first column reads lpszItem before row nItem (at
    // the end when nItem is past it); returns its index, -1 without a window.
    int InsertItem(int nItem, LPCTSTR lpszItem);
    BOOL SetItemText(int nItem, int nSubItem, LPCTSTR lpszText);
    // Empty for a row or column that does not exist.
    CString GetItemText(int nItem, int nSubItem) const;
    int GetItemCount() const;
    BOOL DeleteAllItems();
    // The current row, -1 for none; SetSelectionMark makes nItem current and
    // the only one selected, and returns the row current before.
    int GetSelectionMark() const;
    int SetSelectionMark(int nItem);

private:
    QTreeWidget* List() const;
};
