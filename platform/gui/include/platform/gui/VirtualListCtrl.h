// SPDX-License-Identifier: MIT
#pragma once

#include "platform/base/String.h"
#include "platform/gui/NotifyHeader.h"
#include "platform/gui/Wnd.h"

#include <functional>
#include <vector>

class QTableView;

// Column formats of InsertColumn.
constexpr int LVCFMT_LEFT = 0;
constexpr int LVCFMT_RIGHT = 1;

// Notifications of the list to its parent (WM_NOTIFY): a header click
// (NMLISTVIEW, iSubItem the column), a change of the selection (NMLISTVIEW,
// iItem -1) and a key pressed in the list (NMLVKEYDOWN), sent before the list
// acts on the key.
constexpr UINT LVN_ITEMCHANGED = static_cast<UINT>(-101);
constexpr UINT LVN_COLUMNCLICK = static_cast<UINT>(-108);
constexpr UINT LVN_KEYDOWN = static_cast<UINT>(-155);
struct NMLISTVIEW
{
    NMHDR hdr;
    int iItem;
    int iSubItem;
};
struct NMLVKEYDOWN
{
    NMHDR hdr;
    UINT wVKey; // a virtual-key code (Keys.h); GetKeyState tells the modifiers
    UINT flags; // always 0
};

// The list view item in its owner-data form ("VirtualListView" in
// templates): the list holds no rows, only their count, and asks its owner
// for the texts of the rows it paints (or a screen reader reads), so a
// million rows cost no more than a screenful. Rows can be selected several
// at a time (Shift and Ctrl with the arrows, Page keys, Home and End, and the
// mouse; Ctrl+A all). Clicking a column's header only notifies the parent
// (LVN_COLUMNCLICK): sorting is the owner's, which then shows the order's
// indicator with SetSortIndicator. The template's text names the list for
// screen readers.
class CVirtualListCtrl : public CWnd
{
public:
    // The text of row nItem, column nSubItem; asked only for rows below
    // the count given last.
    using TTextSource = std::function<CString(int nItem, int nSubItem)>;

    CVirtualListCtrl() = default;
    // The list shows no rows once its object is gone: the source may have
    // gone with its owner.
    ~CVirtualListCtrl() override;

    // Adds a column after the others: nWidth pixels wide, or all the width
    // the others leave for -1. Returns its index, -1 without a window.
    int InsertColumn(LPCTSTR lpszHeading, int nFormat = LVCFMT_LEFT, int nWidth = -1);
    int GetColumnCount() const;
    CString GetColumnHeading(int nCol) const;

    void SetTextSource(TTextSource source);
    // The list shows nItems rows from now on, none of them selected, and
    // asks for their texts afresh (also after the owner reordered them).
    void SetItemCount(int nItems);
    int GetItemCount() const;
    // The text the list shows in a cell, as the source gives it.
    CString GetItemText(int nItem, int nSubItem) const;

    // Selected rows, in ascending order.
    std::vector<int> GetSelectedItems() const;
    BOOL HasSelection() const;
    // Makes row nItem the current one and the only one selected, and
    // scrolls to it; FALSE for a row that does not exist.
    BOOL SelectItem(int nItem);
    // The current row (where the keyboard acts), -1 for none.
    int GetFocusedItem() const;
    // The first row in sight and how many fit in the list at once.
    int GetTopIndex() const;
    int GetCountPerPage() const;
    // nCol's header shows the order's arrow; -1 for none.
    void SetSortIndicator(int nCol, BOOL bAscending);

protected:
    void PreSubclassWindow() override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;

private:
    QTableView* View() const;
    void Notify(UINT nCode, int nSubItem);
    void NotifyKey(UINT nKey);
};
