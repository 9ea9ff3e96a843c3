// SPDX-License-Identifier: MIT
#include "platform/gui/TreeCtrl.h"

#include "platform/gui/ControlFactory.h"
#include "platform/gui/ImageList.h"
#include "platform/gui/NotifyHeader.h"
#include "platform/gui/QtConvert.h"

#include <QEvent>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTreeWidget>
#include <algorithm>
#include <vector>

namespace {

// Implements a tree control on a QTreeWidget, with the QTreeWidgetItem pointers themselves as
// HTREEITEM handles. Image indexes and the expanded-once flag live in each item's data under the
// roles below. PreSubclassWindow attaches two event filters to the widget and applies the style;
// the filters pass double-clicks and the Left and Right keys to the control, which sends them to
// the parent as WM_NOTIFY before the tree itself reacts. The other methods work on the items
// directly, with ParentOrTop making top-level nodes look like the children of an ordinary node.
constexpr int kImageRole = Qt::UserRole;
constexpr int kSelectedImageRole = Qt::UserRole + 1;
// Set by the itemExpanded handler and left set when the node collapses; a node never expanded has
// no value, which reads as false.
constexpr int kExpandedOnceRole = Qt::UserRole + 2;

// Sees the viewport's double-clicks, which Qt reports as a signal only when
// they hit an item; the tree control wants them everywhere. Presses below
// the nodes only take the focus: Qt would clear the selection there, and a
// tree view keeps it.
class CViewportFilter : public QObject
{
public:
    CViewportFilter(QObject* pParent, QTreeWidget* pTree,
                    std::function<void(const QPoint&)> onDoubleClick)
        : QObject(pParent), m_pTree(pTree), m_onDoubleClick(std::move(onDoubleClick))
    {
    }

protected:
    // Returning true keeps the event from the tree. That happens for a left double-click anywhere
    // and for other presses and releases off the nodes; on a node they go on to Qt, which does the
    // selecting.
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        const QEvent::Type type = pEvent->type();
        if (type != QEvent::MouseButtonDblClick && type != QEvent::MouseButtonPress &&
            type != QEvent::MouseButtonRelease)
            return QObject::eventFilter(pWatched, pEvent);
        const auto* pMouse = static_cast<QMouseEvent*>(pEvent);
        const QPoint pos = pMouse->position().toPoint();
        if (type == QEvent::MouseButtonDblClick && pMouse->button() == Qt::LeftButton) {
            // The callback's handler may change or close the tree, so nothing is touched after it.
            m_onDoubleClick(pos);
            return true;
        }
        if (m_pTree->itemAt(pos) == nullptr) {
            m_pTree->setFocus(Qt::MouseFocusReason);
            return true;
        }
        return false;
    }

private:
    QTreeWidget* m_pTree; // the tree whose viewport is watched
    std::function<void(const QPoint&)> m_onDoubleClick;
};

// Sees Left and Right before the tree acts on them; the tree still gets
// them afterwards.
class CKeyFilter : public QObject
{
public:
    CKeyFilter(QObject* pParent, std::function<void(UINT)> onKey)
        : QObject(pParent), m_onKey(std::move(onKey))
    {
    }

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        // A key held down repeats as further KeyPress events, and each one is reported.
        if (pEvent->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(pEvent)->key();
            if (key == Qt::Key_Left || key == Qt::Key_Right)
                m_onKey(key == Qt::Key_Left ? VK_LEFT : VK_RIGHT);
        }
        return QObject::eventFilter(pWatched, pEvent);
    }

private:
    std::function<void(UINT)> m_onKey;
};

QWidget* CreateTreeView(const TDialogItemTemplate& item, QWidget* pParent)
{
    auto* pTree = new QTreeWidget(pParent);
    pTree->setColumnCount(1);
    pTree->setHeaderHidden(true);
    // Toggling is left to OnViewportDoubleClick, which tells the parent first.
    pTree->setExpandsOnDoubleClick(false);
    pTree->setRootIsDecorated(false);
    pTree->setDragEnabled(false);
    pTree->setFrameShape((item.style & WS_BORDER) ? QFrame::StyledPanel : QFrame::NoFrame);
    // The column is as wide as its contents rather than the view, so long or deep nodes can be
    // scrolled to sideways.
    pTree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    pTree->header()->setStretchLastSection(false);
    // A tree shows no text of its own: the template's names it for screen
    // readers.
    pTree->setAccessibleName(QString::fromStdString(item.text));
    return pTree;
}

// Runs at load time, before main, so that dialogs can already create the class by name.
__attribute__((constructor)) void RegisterTreeView()
{
    CControlFactory::Register("SysTreeView32", CreateTreeView);
}

} // namespace

QTreeWidget* CTreeCtrl::Tree() const
{
    return qobject_cast<QTreeWidget*>(m_hWnd);
}

// Ties the control to its widget. Mouse events of a Qt scroll area arrive at its viewport and key
// events at the widget itself, hence two filters on two objects. The hook object owns the filters
// and is the connection's context, so they end with it; the callbacks hold this, so it must not
// outlive the control.
void CTreeCtrl::PreSubclassWindow()
{
    QTreeWidget* pTree = Tree();
    if (!pTree)
        return;
    pTree->setExpandsOnDoubleClick(false);
    pTree->viewport()->installEventFilter(new CViewportFilter(
        GetHookObject(), pTree, [this](const QPoint& pos) { OnViewportDoubleClick(pos); }));
    pTree->installEventFilter(
        new CKeyFilter(GetHookObject(), [this](UINT nKey) { NotifyKey(nKey); }));
    // Catches every expansion, whether it comes from the user or from Expand.
    QObject::connect(pTree, &QTreeWidget::itemExpanded, GetHookObject(),
                     [](QTreeWidgetItem* pItem) { pItem->setData(0, kExpandedOnceRole, true); });
    // The low 16 bits hold the styles particular to a control, the high ones the general window
    // styles: 0x50010007 leaves 0x0007.
    m_dwTreeStyle = CControlFactory::StyleOf(pTree) & 0xFFFF;
    ApplyStyle();
}

// Removes before it adds, so a bit named in both ends up set: style 0x7 with 0x4 removed and 0x20
// added gives 0x23. Without a widget the result is FALSE, and PreSubclassWindow later overwrites
// the change with the widget's own style.
BOOL CTreeCtrl::ModifyStyle(DWORD dwRemove, DWORD dwAdd)
{
    m_dwTreeStyle = (m_dwTreeStyle & ~dwRemove) | dwAdd;
    ApplyStyle();
    return Tree() != nullptr;
}

// Lines are the Qt style's to draw (TVS_HASLINES is accepted as it is).
void CTreeCtrl::ApplyStyle()
{
    QTreeWidget* pTree = Tree();
    if (!pTree)
        return;
    // Qt has one switch for the expand marks of top-level nodes, so both styles are needed to turn
    // it on.
    pTree->setRootIsDecorated((m_dwTreeStyle & TVS_HASBUTTONS) &&
                              (m_dwTreeStyle & TVS_LINESATROOT));
    // Nodes are never dragged, so TVS_DISABLEDRAGDROP needs nothing.
    QPalette palette = pTree->palette();
    // Qt paints the selection of a view without focus in the Inactive colours; giving these the
    // Active values keeps it equally visible.
    if (m_dwTreeStyle & TVS_SHOWSELALWAYS) {
        for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
            palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    }
    pTree->setPalette(palette);
}

// Only the pointer is kept and nothing is deleted here, so the caller must keep the list alive
// while it is set. The previous one is returned.
CImageList* CTreeCtrl::SetImageList(CImageList* pImageList, int /*nImageListType*/)
{
    CImageList* pOld = m_pImageList;
    m_pImageList = pImageList;
    if (QTreeWidget* pTree = Tree()) {
        if (pImageList)
            pTree->setIconSize(QSize(pImageList->GetImageSize().cx, pImageList->GetImageSize().cy));
        // Nodes may have been inserted before the list was set; their indexes are stored, so their
        // icons can be made now.
        for (QTreeWidgetItemIterator it(pTree); *it; ++it)
            RefreshIcon(*it);
    }
    return pOld;
}

// Null and TVI_ROOT both mean the invisible root, whose children are the top-level nodes. Null
// comes back only when there is no widget.
QTreeWidgetItem* CTreeCtrl::ParentOrTop(HTREEITEM hItem) const
{
    QTreeWidget* pTree = Tree();
    if (!pTree)
        return nullptr;
    return (!hItem || hItem == TVI_ROOT) ? pTree->invisibleRootItem() : hItem;
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR lpszItem, int nImage, int nSelectedImage, HTREEITEM hParent,
                                HTREEITEM hInsertAfter)
{
    QTreeWidgetItem* pParent = ParentOrTop(hParent);
    if (!pParent)
        return nullptr;
    auto* pItem = new QTreeWidgetItem(QStringList{ToQString(lpszItem)});
    pItem->setData(0, kImageRole, nImage);
    pItem->setData(0, kSelectedImageRole, nSelectedImage);
    // After the child at index 2 the new node goes to 3. Null, TVI_LAST or a node that is not a
    // child of this parent gives -1, which appends.
    const int nAfter =
        (hInsertAfter && hInsertAfter != TVI_LAST) ? pParent->indexOfChild(hInsertAfter) : -1;
    pParent->insertChild(nAfter >= 0 ? nAfter + 1 : pParent->childCount(), pItem);
    // Needs the image indexes stored above.
    RefreshIcon(pItem);
    return pItem;
}

// Sorts the direct children only, ignoring case. The sort is stable, so names that differ only in
// case keep their order: b, A, a becomes A, a, b.
BOOL CTreeCtrl::SortChildren(HTREEITEM hItem)
{
    QTreeWidgetItem* pParent = ParentOrTop(hItem);
    if (!pParent)
        return FALSE;
    QList<QTreeWidgetItem*> children = pParent->takeChildren();
    std::stable_sort(children.begin(), children.end(), [](QTreeWidgetItem* a, QTreeWidgetItem* b) {
        return a->text(0).compare(b->text(0), Qt::CaseInsensitive) < 0;
    });
    pParent->addChildren(children);
    return TRUE;
}

HTREEITEM CTreeCtrl::GetSelectedItem() const
{
    QTreeWidget* pTree = Tree();
    if (!pTree)
        return nullptr;
    // Asks for the selection and not the current item, because an item can be current without
    // being selected.
    const QList<QTreeWidgetItem*> selected = pTree->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

BOOL CTreeCtrl::SelectItem(HTREEITEM hItem)
{
    QTreeWidget* pTree = Tree();
    if (!pTree)
        return FALSE;
    pTree->setCurrentItem(hItem);
    // GetSelectedItem reads the selection, so having no current item is not enough: the highlight
    // must go too.
    if (!hItem)
        pTree->clearSelection();
    return TRUE;
}

// Top-level nodes give null, not the invisible root.
HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM hItem) const
{
    return hItem ? hItem->parent() : nullptr;
}

// With null or TVI_ROOT this is the first top-level node, which GetRootItem makes use of.
HTREEITEM CTreeCtrl::GetChildItem(HTREEITEM hItem) const
{
    QTreeWidgetItem* pParent = ParentOrTop(hItem);
    return (pParent && pParent->childCount() > 0) ? pParent->child(0) : nullptr;
}

HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM hItem) const
{
    if (!hItem)
        return nullptr;
    // A top-level node has a null parent, which ParentOrTop turns into the invisible root, so its
    // siblings are found the same way.
    QTreeWidgetItem* pParent = ParentOrTop(hItem->parent());
    if (!pParent)
        return nullptr;
    const int nIndex = pParent->indexOfChild(hItem);
    return (nIndex >= 0 && nIndex + 1 < pParent->childCount()) ? pParent->child(nIndex + 1)
                                                               : nullptr;
}

HTREEITEM CTreeCtrl::GetRootItem() const
{
    return GetChildItem(TVI_ROOT);
}

BOOL CTreeCtrl::ItemHasChildren(HTREEITEM hItem) const
{
    return hItem && hItem->childCount() > 0;
}

// Walks the whole tree, collapsed branches included, so the cost grows with the number of nodes.
UINT CTreeCtrl::GetCount() const
{
    QTreeWidget* pTree = Tree();
    UINT nCount = 0;
    if (pTree) {
        for (QTreeWidgetItemIterator it(pTree); *it; ++it)
            ++nCount;
    }
    return nCount;
}

CString CTreeCtrl::GetItemText(HTREEITEM hItem) const
{
    return hItem ? FromQString(hItem->text(0)) : CString();
}

// A null node returns FALSE and leaves both outputs as they were.
BOOL CTreeCtrl::GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const
{
    if (!hItem)
        return FALSE;
    nImage = hItem->data(0, kImageRole).toInt();
    nSelectedImage = hItem->data(0, kSelectedImageRole).toInt();
    return TRUE;
}

BOOL CTreeCtrl::SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage)
{
    if (!hItem)
        return FALSE;
    hItem->setData(0, kImageRole, nImage);
    hItem->setData(0, kSelectedImageRole, nSelectedImage);
    RefreshIcon(hItem);
    return TRUE;
}

// Qt shows one icon per item; the normal picture serves both states, and the
// selected look is not tinted.
void CTreeCtrl::RefreshIcon(QTreeWidgetItem* pItem) const
{
    if (!m_pImageList)
        return;
    // An index outside the list gives a null pixmap, and the empty icon then replaces whatever the
    // node showed before.
    const QPixmap pixmap = m_pImageList->GetPixmap(pItem->data(0, kImageRole).toInt());
    QIcon icon;
    if (!pixmap.isNull()) {
        icon.addPixmap(pixmap, QIcon::Normal);
        icon.addPixmap(pixmap, QIcon::Selected);
    }
    pItem->setIcon(0, icon);
}

UINT CTreeCtrl::GetItemState(HTREEITEM hItem, UINT nStateMask) const
{
    if (!hItem)
        return 0;
    UINT nState = 0;
    // Qt can hold a node without children as expanded; it counts here only if there is something
    // to show.
    if (hItem->isExpanded() && hItem->childCount() > 0)
        nState |= TVIS_EXPANDED;
    if (hItem->data(0, kExpandedOnceRole).toBool())
        nState |= TVIS_EXPANDEDONCE;
    if (hItem->isSelected())
        nState |= TVIS_SELECTED;
    return nState & nStateMask;
}

BOOL CTreeCtrl::EnsureVisible(HTREEITEM hItem)
{
    QTreeWidget* pTree = Tree();
    if (!pTree || !hItem)
        return FALSE;
    // Qt opens collapsed ancestors on the way, and these then count as expanded once.
    pTree->scrollToItem(hItem);
    return TRUE;
}

// TRUE means the code was known and the node has children, not that its state changed. The code is
// compared as a whole, so a combination of flags is refused.
BOOL CTreeCtrl::Expand(HTREEITEM hItem, UINT nCode)
{
    if (!hItem || hItem->childCount() == 0)
        return FALSE;
    if (nCode == TVE_EXPAND)
        hItem->setExpanded(true);
    else if (nCode == TVE_COLLAPSE)
        hItem->setExpanded(false);
    else if (nCode == TVE_TOGGLE)
        hItem->setExpanded(!hItem->isExpanded());
    else
        return FALSE;
    return TRUE;
}

void CTreeCtrl::OnViewportDoubleClick(const QPoint& pos)
{
    // Sent for double-clicks on empty space too; there itemAt finds nothing, and Expand ignores
    // the null.
    NotifyParent(NM_DBLCLK);
    // The handler may have changed the tree (or closed the dialog): look
    // for the node under the mouse afresh.
    if (QTreeWidget* pTree = Tree())
        Expand(pTree->itemAt(pos), TVE_TOGGLE);
}

void CTreeCtrl::NotifyKey(UINT nKey)
{
    CWnd* pParent = GetParent();
    if (!pParent)
        return;
    // Lives on the stack for the length of the call, so a handler must copy what it wants to keep.
    // The header comes first, so the handler can read lParam as an NMHDR and check the code before
    // using the rest.
    NMTVKEYDOWN key{{m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID()), TVN_KEYDOWN}, nKey, 0};
    pParent->SendMessage(WM_NOTIFY, key.hdr.idFrom, reinterpret_cast<LPARAM>(&key));
}

void CTreeCtrl::NotifyParent(UINT nCode)
{
    CWnd* pParent = GetParent();
    if (!pParent)
        return;
    NMHDR header{m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID()), nCode};
    pParent->SendMessage(WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}
