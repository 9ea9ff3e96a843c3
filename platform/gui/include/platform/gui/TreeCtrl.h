// SPDX-License-Identifier: MIT
#pragma once

#include "platform/base/String.h"
#include "platform/gui/Keys.h"
#include "platform/gui/NotifyHeader.h"
#include "platform/gui/Wnd.h"

class CImageList;
class QTreeWidget;
class QTreeWidgetItem;
class QPoint;

// A tree node handle; TVI_ROOT stands for the invisible top, TVI_LAST for
// "append at the end".
using HTREEITEM = QTreeWidgetItem*;
inline const HTREEITEM TVI_ROOT = reinterpret_cast<HTREEITEM>(-0x10000);
inline const HTREEITEM TVI_LAST = reinterpret_cast<HTREEITEM>(-0x0FFFE);

constexpr DWORD TVS_HASBUTTONS = 0x0001;
constexpr DWORD TVS_HASLINES = 0x0002;
constexpr DWORD TVS_LINESATROOT = 0x0004;
constexpr DWORD TVS_DISABLEDRAGDROP = 0x0010;
constexpr DWORD TVS_SHOWSELALWAYS = 0x0020;

constexpr UINT TVIS_SELECTED = 0x0002;
constexpr UINT TVIS_EXPANDED = 0x0020;
constexpr UINT TVIS_EXPANDEDONCE = 0x0040;

constexpr UINT TVE_COLLAPSE = 0x0001;
constexpr UINT TVE_EXPAND = 0x0002;
constexpr UINT TVE_TOGGLE = 0x0003;

constexpr int TVSIL_NORMAL = 0;

// The notification of a key pressed in the tree, and the keys it reports.
constexpr UINT TVN_KEYDOWN = static_cast<UINT>(-412);
struct NMTVKEYDOWN
{
    NMHDR hdr;
    UINT wVKey; // VK_LEFT or VK_RIGHT
    UINT flags; // always 0
};

// The tree view item ("SysTreeView32" in templates; the layer makes a
// QTreeWidget for it). Each node has a text and a picture of the image list
// (the same for normal and selected). The template's text is the tree's
// accessible name.
//
// A double-click sends NM_DBLCLK to the parent (WM_NOTIFY), whether it hits a
// node or the empty area below them; when the parent's handler has run, the
// node under the mouse, if it has children, is expanded or collapsed. The
// click before it selects the node, as usual. Left and Right send
// TVN_KEYDOWN (an NMTVKEYDOWN) before the tree closes or opens the selected
// node, so the parent can give it children first.
class CTreeCtrl : public CWnd
{
public:
    CTreeCtrl() = default;

    // Adds and removes TVS_ styles (buttons, lines, drag and drop, selection
    // shown without the focus).
    BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd);
    CImageList* SetImageList(CImageList* pImageList, int nImageListType);

    HTREEITEM InsertItem(LPCTSTR lpszItem, int nImage, int nSelectedImage,
                         HTREEITEM hParent = TVI_ROOT, HTREEITEM hInsertAfter = TVI_LAST);
    // Sorts hItem's direct children (the top level for TVI_ROOT or null) by
    // their texts, letter case ignored.
    BOOL SortChildren(HTREEITEM hItem);

    HTREEITEM GetSelectedItem() const;
    BOOL SelectItem(HTREEITEM hItem);
    HTREEITEM GetParentItem(HTREEITEM hItem) const;
    HTREEITEM GetChildItem(HTREEITEM hItem) const;
    HTREEITEM GetNextSiblingItem(HTREEITEM hItem) const;
    HTREEITEM GetRootItem() const;
    BOOL ItemHasChildren(HTREEITEM hItem) const;
    UINT GetCount() const;

    CString GetItemText(HTREEITEM hItem) const;
    BOOL GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const;
    BOOL SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage);
    // The TVIS_ bits of nStateMask that are set.
    UINT GetItemState(HTREEITEM hItem, UINT nStateMask) const;
    BOOL Expand(HTREEITEM hItem, UINT nCode);
    // Scrolls the tree so that hItem's row shows.
    BOOL EnsureVisible(HTREEITEM hItem);

protected:
    void PreSubclassWindow() override;

private:
    QTreeWidget* Tree() const;
    QTreeWidgetItem* ParentOrTop(HTREEITEM hItem) const;
    void ApplyStyle();
    void RefreshIcon(QTreeWidgetItem* pItem) const;
    void OnViewportDoubleClick(const QPoint& pos);
    void NotifyParent(UINT nCode);
    void NotifyKey(UINT nKey);

    CImageList* m_pImageList = nullptr; // not owned
    DWORD m_dwTreeStyle = 0;
};
