// SPDX-License-Identifier: MIT
#include "platform/gui/TreeCtrl.h"

#include "platform/gui/ControlFactory.h"
#include "platform/gui/DialogScript.h"
#include "platform/gui/ImageList.h"

#include <QApplication>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// Drives a tree control with simulated mouse and key events and checks its order, links,
// notifications, expansion and pictures. TreeHost makes a parent window and a tree inside it, and
// maps the double-click notification to a handler that records what it finds. Tests insert items
// through m_tree, send events to the Qt widget beneath it, and then read the records and the state
// of the tree. The handler runs before the tree expands or collapses, so a record holds the state
// from before that double-click took effect.
constexpr UINT kTreeId = 77;

// A parent window with a tree item; it records each double-click
// notification with the expansion state the handler saw.
class TreeHost : public CWnd
{
public:
    // The parent window comes first because the tree is created as its child and the notification
    // is mapped on it. Events are processed at the end so that the widgets are shown and laid out
    // before a test asks where an item lies.
    TreeHost()
    {
        m_pWidget = std::make_unique<QWidget>();
        m_pWidget->resize(300, 300);
        m_pWidget->show();
        SubclassWindow(m_pWidget.get());
        // Position and size are left at zero here, as setGeometry below places the tree in pixels.
        const TDialogItemTemplate item =
            Control("SysTreeView32", "", static_cast<int>(kTreeId), 0, 0, 0, 0, WS_BORDER);
        QWidget* pTreeWidget = CControlFactory::Create(item, m_pWidget.get());
        pTreeWidget->setGeometry(0, 0, 250, 250);
        pTreeWidget->show();
        m_tree.SubclassWindow(pTreeWidget);
        MapNotify(kTreeId, NM_DBLCLK, [this](NMHDR* pHeader, LRESULT* pResult) {
            HTREEITEM hSelected = m_tree.GetSelectedItem();
            // The expansion state is copied now, since the item will have changed by the time a
            // test looks. With nothing selected it is recorded as false.
            m_seen.push_back(
                {pHeader->code, hSelected, hSelected ? hSelected->isExpanded() : false});
            // Only a node without children gets one, so a second double-click adds nothing more.
            if (m_bAddChildOnFirst && hSelected && hSelected->childCount() == 0)
                m_tree.InsertItem("added", 0, 0, hSelected);
            *pResult = 0;
        });
        QApplication::processEvents();
    }
    // Both wrappers let go while their widgets still exist. m_pWidget is declared last and so
    // destroyed first, taking the tree widget with it; m_tree would otherwise outlive the window
    // it points to.
    ~TreeHost() override
    {
        m_tree.Detach();
        Detach();
    }

    struct Seen
    {
        UINT code;
        HTREEITEM selected;
        bool expandedThen;
    };

    QTreeWidget* Tree() const { return qobject_cast<QTreeWidget*>(m_tree.m_hWnd); }
    // The single click comes first, as it would from a user, and selects the item for the handler
    // to find. Item views take the mouse on their viewport, so pos is in viewport coordinates.
    void DoubleClickAt(const QPoint& pos) const
    {
        QTest::mouseClick(Tree()->viewport(), Qt::LeftButton, Qt::NoModifier, pos);
        QTest::mouseDClick(Tree()->viewport(), Qt::LeftButton, Qt::NoModifier, pos);
    }
    QPoint Centre(HTREEITEM hItem) const { return Tree()->visualItemRect(hItem).center(); }
    // Three pixels above the foot of the viewport, which is empty space as long as a test inserts
    // only a few rows.
    QPoint BelowTheRows() const { return {5, Tree()->viewport()->height() - 3}; }

    CTreeCtrl m_tree;
    std::vector<Seen> m_seen;
    bool m_bAddChildOnFirst = false;

private:
    std::unique_ptr<QWidget> m_pWidget;
};

std::vector<std::string> Texts(const CTreeCtrl& tree, HTREEITEM hParent)
{
    std::vector<std::string> texts;
    // Follows siblings only, so grandchildren are left out; TVI_ROOT lists the top-level items.
    for (HTREEITEM h = tree.GetChildItem(hParent); h; h = tree.GetNextSiblingItem(h))
        texts.push_back(tree.GetItemText(h).str());
    return texts;
}

} // namespace

TEST(CTreeCtrlTest, SortingChildrenIgnoresLetterCase)
{
    TreeHost host;
    for (const char* name : {"beta", "Alpha", "gamma", "alpha2", "Beta1", "_under", "Zed"})
        host.m_tree.InsertItem(name, 0, 0);
    HTREEITEM hParent = host.m_tree.InsertItem("parent", 0, 0);
    for (const char* name : {"b", "A", "c"})
        host.m_tree.InsertItem(name, 0, 0, hParent);
    EXPECT_TRUE(host.m_tree.SortChildren(TVI_ROOT));
    // The place of "_under" shows that letters are compared as small ones: the underscore comes
    // before "a" but after "Z". "beta" precedes "Beta1" because it is the shorter of two texts
    // that otherwise match.
    EXPECT_EQ(Texts(host.m_tree, TVI_ROOT),
              (std::vector<std::string>{"_under", "Alpha", "alpha2", "beta", "Beta1", "gamma",
                                        "parent", "Zed"}));
    // Only the direct children of the node given are sorted.
    EXPECT_EQ(Texts(host.m_tree, hParent), (std::vector<std::string>{"b", "A", "c"}));
    host.m_tree.SortChildren(hParent);
    EXPECT_EQ(Texts(host.m_tree, hParent), (std::vector<std::string>{"A", "b", "c"}));
}

TEST(CTreeCtrlTest, InsertingAfterASiblingAndWalkingTheTree)
{
    TreeHost host;
    HTREEITEM hFirst = host.m_tree.InsertItem("first", 0, 0);
    HTREEITEM hLast = host.m_tree.InsertItem("last", 0, 0);
    // Naming hFirst as the sibling to follow puts the item between the two already there.
    HTREEITEM hMiddle = host.m_tree.InsertItem("middle", 0, 0, TVI_ROOT, hFirst);
    HTREEITEM hChild = host.m_tree.InsertItem("child", 2, 3, hMiddle);
    EXPECT_EQ(Texts(host.m_tree, TVI_ROOT), (std::vector<std::string>{"first", "middle", "last"}));
    EXPECT_EQ(host.m_tree.GetRootItem(), hFirst);
    EXPECT_EQ(host.m_tree.GetNextSiblingItem(hLast), nullptr);
    EXPECT_EQ(host.m_tree.GetParentItem(hChild), hMiddle);
    // A top-level item reports null as its parent, not TVI_ROOT.
    EXPECT_EQ(host.m_tree.GetParentItem(hMiddle), nullptr);
    EXPECT_TRUE(host.m_tree.ItemHasChildren(hMiddle));
    // The count covers all levels: three at the top and one child.
    EXPECT_EQ(host.m_tree.GetCount(), 4u);
    int nImage = 0;
    int nSelected = 0;
    // No image list is attached in this test; the picture numbers are kept all the same.
    EXPECT_TRUE(host.m_tree.GetItemImage(hChild, nImage, nSelected));
    EXPECT_EQ(nImage, 2);
    EXPECT_EQ(nSelected, 3);
}

TEST(CTreeCtrlTest, TheHandlerRunsBeforeTheTreeExpandsOrCollapses)
{
    TreeHost host;
    HTREEITEM hNode = host.m_tree.InsertItem("node", 0, 0);
    host.m_tree.InsertItem("child", 0, 0, hNode);
    host.m_tree.InsertItem("other", 0, 0);
    // One position serves both double-clicks, because the node is the first row and its child
    // opens below it.
    const QPoint pos = host.Centre(hNode);
    host.DoubleClickAt(pos);
    host.DoubleClickAt(pos);
    ASSERT_EQ(host.m_seen.size(), 2u);
    EXPECT_EQ(host.m_seen[0].code, NM_DBLCLK);
    EXPECT_EQ(host.m_seen[0].selected, hNode);
    EXPECT_FALSE(host.m_seen[0].expandedThen);
    EXPECT_TRUE(host.m_seen[1].expandedThen);
    EXPECT_FALSE(hNode->isExpanded());
    // Opened and then closed again: the expanded flag is gone, but the flag for having been open
    // once stays.
    EXPECT_EQ(host.m_tree.GetItemState(hNode, TVIS_EXPANDED | TVIS_EXPANDEDONCE),
              TVIS_EXPANDEDONCE);
}

TEST(CTreeCtrlTest, ChildrenTheHandlerAddsAreShownAtOnce)
{
    TreeHost host;
    host.m_bAddChildOnFirst = true;
    HTREEITEM hNode = host.m_tree.InsertItem("node", 0, 0);
    EXPECT_EQ(host.m_tree.GetItemState(hNode, TVIS_EXPANDED | TVIS_EXPANDEDONCE), 0u);
    host.DoubleClickAt(host.Centre(hNode));
    // The node had no child when it was clicked. The handler adds one before the tree decides
    // whether there is anything to expand, so the same double-click opens the node.
    EXPECT_EQ(Texts(host.m_tree, hNode), std::vector<std::string>{"added"});
    EXPECT_EQ(host.m_tree.GetItemState(hNode, TVIS_EXPANDED | TVIS_EXPANDEDONCE),
              TVIS_EXPANDED | TVIS_EXPANDEDONCE);
}

TEST(CTreeCtrlTest, ADoubleClickBelowTheNodesReachesTheHandlerAndKeepsTheSelection)
{
    TreeHost host;
    HTREEITEM hNode = host.m_tree.InsertItem("node", 0, 0);
    host.m_tree.InsertItem("child", 0, 0, hNode);
    host.m_tree.SelectItem(hNode);
    // The click hits no item, yet the handler must still run and find the node selected earlier,
    // so an empty area must not clear the selection.
    host.DoubleClickAt(host.BelowTheRows());
    ASSERT_EQ(host.m_seen.size(), 1u);
    EXPECT_EQ(host.m_seen[0].selected, hNode);
    EXPECT_EQ(host.m_tree.GetSelectedItem(), hNode);
    EXPECT_FALSE(hNode->isExpanded()); // nothing under the mouse to expand
}

TEST(CTreeCtrlTest, TheKeyboardExpandsWithoutANotification)
{
    TreeHost host;
    HTREEITEM hNode = host.m_tree.InsertItem("node", 0, 0);
    host.m_tree.InsertItem("child", 0, 0, hNode);
    host.m_tree.SelectItem(hNode);
    host.Tree()->setFocus();
    QTest::keyClick(host.Tree(), Qt::Key_Right);
    EXPECT_TRUE(hNode->isExpanded());
    EXPECT_TRUE(host.m_seen.empty());
    // The flag follows the expansion itself, so it is set even though no notification was sent.
    EXPECT_EQ(host.m_tree.GetItemState(hNode, TVIS_EXPANDEDONCE), TVIS_EXPANDEDONCE);
}

TEST(CTreeCtrlTest, NodesShowThePicturesOfTheImageList)
{
    TreeHost host;
    CImageList list;
    list.Create(16, 16, ILC_COLOR4, 2, 0);
    // Pictures are numbered in the order they are added: red is 0 and blue is 1.
    for (QRgb colour : {qRgb(255, 0, 0), qRgb(0, 0, 255)}) {
        QImage image(16, 16, QImage::Format_RGB32);
        image.fill(colour);
        CBitmap bitmap;
        bitmap.FromQImage(image);
        list.Add(&bitmap, nullptr);
    }
    HTREEITEM hNode = host.m_tree.InsertItem("node", 0, 0);
    // The item existed before the list did, so attaching the list has to give pictures to items
    // already in the tree.
    host.m_tree.SetImageList(&list, TVSIL_NORMAL);
    auto colourOf = [&](QIcon::Mode mode) {
        return hNode->icon(0).pixmap(16, 16, mode).toImage().pixel(8, 8);
    };
    EXPECT_EQ(colourOf(QIcon::Normal), qRgb(255, 0, 0));
    host.m_tree.SetItemImage(hNode, 1, 1);
    EXPECT_EQ(colourOf(QIcon::Normal), qRgb(0, 0, 255));
    // Qt may tint an icon it derives for the selected state; the exact blue shows that the picture
    // is used unchanged.
    EXPECT_EQ(colourOf(QIcon::Selected), qRgb(0, 0, 255));
    EXPECT_EQ(host.Tree()->iconSize(), QSize(16, 16));
}
