// SPDX-License-Identifier: MIT
#include "platform/gui/VirtualListCtrl.h"

#include "platform/gui/ControlFactory.h"
#include "platform/gui/DialogScript.h"
#include "platform/gui/Keys.h"

#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Drives a list that fetches its texts on demand, using simulated keys and clicks on up to a
// million rows. VirtualListHost makes a parent window and the list, gives it a callback that
// builds each text from its row and column and notes the row in m_asked, and maps three
// notifications to Record. Tests act on the Qt view, call Paint where drawing matters, and then
// compare the records with the state of the list. A selection can thus be checked from the list,
// from the notifications and through the accessibility interface.
constexpr UINT kListId = 79;
constexpr int kMillion = 1'000'000;

// A parent window with an owner-data list of three columns whose texts say
// where they are ("r12c1"); it records the rows asked for and each
// notification.
class VirtualListHost : public CWnd
{
public:
    // Columns and the text source are in place before the row count is set, so rows never appear
    // without a source for their texts. The view gets the focus at the end, which the key tests
    // rely on.
    explicit VirtualListHost(int nRows)
    {
        m_pWidget = std::make_unique<QWidget>();
        m_pWidget->resize(400, 300);
        m_pWidget->show();
        SubclassWindow(m_pWidget.get());
        const TDialogItemTemplate item =
            Control("VirtualListView", "Things", static_cast<int>(kListId), 0, 0, 0, 0, WS_BORDER);
        QWidget* pListWidget = CControlFactory::Create(item, m_pWidget.get());
        pListWidget->setGeometry(0, 0, 380, 250);
        pListWidget->show();
        m_list.SubclassWindow(pListWidget);
        m_list.InsertColumn("Name");
        m_list.InsertColumn("Size", LVCFMT_RIGHT, 80);
        m_list.InsertColumn("Kind", LVCFMT_LEFT, 60);
        m_list.SetTextSource([this](int nItem, int nSubItem) {
            // The set keeps the rows sorted, so its first and last elements give the range of rows
            // asked for.
            m_asked.insert(nItem);
            return CString("r" + std::to_string(nItem) + "c" + std::to_string(nSubItem));
        });
        m_list.SetItemCount(nRows);
        // The handlers capture this, so the host has to stay where it is while its window lives.
        for (UINT nCode : {LVN_COLUMNCLICK, LVN_ITEMCHANGED, LVN_KEYDOWN})
            MapNotify(kListId, nCode, [this](NMHDR* pHeader, LRESULT* pResult) {
                Record(pHeader);
                *pResult = 0;
            });
        View()->setFocus();
        QApplication::processEvents();
    }
    // The wrappers let go before the widgets are destroyed. m_pWidget is the last member and is
    // destroyed first, so m_list would otherwise be left attached to a dead window.
    ~VirtualListHost() override
    {
        m_list.Detach();
        Detach();
    }

    QTableView* View() const { return qobject_cast<QTableView*>(m_list.m_hWnd); }
    // Paints the list now, as the screen would.
    void Paint()
    {
        View()->viewport()->repaint();
        QApplication::processEvents();
    }

    CVirtualListCtrl m_list;
    std::set<int> m_asked;                     // rows whose texts were asked for
    std::vector<int> m_columnsClicked;         // LVN_COLUMNCLICK
    int m_nChanges = 0;                        // LVN_ITEMCHANGED
    std::vector<std::pair<UINT, bool>> m_keys; // LVN_KEYDOWN: key, Shift down

private:
    // The header is the first member of each larger notification structure, so the code has to be
    // checked before the pointer is cast to one of them.
    void Record(const NMHDR* pHeader)
    {
        if (pHeader->code == LVN_KEYDOWN) {
            const auto* pKey = reinterpret_cast<const NMLVKEYDOWN*>(pHeader);
            // GetKeyState gives a negative value while the key is down. It is read here, during
            // the notification, since Shift is up again when the test compares.
            m_keys.emplace_back(pKey->wVKey, GetKeyState(VK_SHIFT) < 0);
        } else if (pHeader->code == LVN_COLUMNCLICK) {
            m_columnsClicked.push_back(reinterpret_cast<const NMLISTVIEW*>(pHeader)->iSubItem);
        } else {
            // Only three codes are mapped to this method, so what is left is LVN_ITEMCHANGED.
            ++m_nChanges;
        }
    }

    std::unique_ptr<QWidget> m_pWidget;
};

struct TKey
{
    Qt::Key key;
    // The default lets a case name a plain key without its modifiers.
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

void Press(QWidget* pWidget, const std::vector<TKey>& keys)
{
    for (const TKey& k : keys)
        QTest::keyClick(pWidget, k.key, k.modifiers);
}

// nFirst, ..., nEnd - 1.
std::vector<int> Rows(int nFirst, int nEnd)
{
    std::vector<int> rows;
    for (int i = nFirst; i < nEnd; ++i)
        rows.push_back(i);
    return rows;
}

} // namespace

TEST(VirtualListCtrlTest, AMillionRowsAskOnlyForTheTextsOfTheRowsInSight)
{
    VirtualListHost host(kMillion);
    host.Paint();
    EXPECT_EQ(host.m_list.GetItemCount(), kMillion);
    ASSERT_FALSE(host.m_asked.empty());
    const int nPage = host.m_list.GetCountPerPage();
    EXPECT_GT(nPage, 3);
    // With 10 rows to a page, no row above 20 may have been asked for, out of a million.
    EXPECT_LE(*host.m_asked.rbegin(), 2 * nPage) << "only the first screenful and a little more";

    // Forgets the first screenful, so that the lowest row noted from here on belongs to the jump
    // to the end.
    host.m_asked.clear();
    QTest::keyClick(host.View(), Qt::Key_End);
    host.Paint();
    EXPECT_EQ(host.m_list.GetFocusedItem(), kMillion - 1);
    EXPECT_TRUE(host.m_asked.count(kMillion - 1));
    EXPECT_GE(*host.m_asked.begin(), kMillion - 2 * nPage);
    // The last page in sight, a row cut at its foot perhaps.
    EXPECT_GE(host.m_list.GetTopIndex(), kMillion - nPage - 1);
    // With 10 rows to a page the top row must be 999989 or 999990.
    EXPECT_LE(host.m_list.GetTopIndex(), kMillion - nPage);
    EXPECT_EQ(host.m_list.GetItemText(kMillion - 1, 1).str(), "r999999c1");
    EXPECT_EQ(host.m_list.GetItemText(kMillion, 1).str(), "") << "past the rows";
}

TEST(VirtualListCtrlTest, TheKeysMoveAndExtendTheSelection)
{
    struct Case
    {
        const char* name;
        std::vector<TKey> keys;
        std::vector<int> selected;
        int nFocused;
    };
    // Row 0 is current but unselected at the start. In the Ctrl case, Down selects row 1, two
    // Ctrl+Down move the focus to 3 and leave the selection alone, and Ctrl+Space adds row 3. In
    // the next case End makes row 99 the fixed end of the range, and Shift+Home stretches it up to
    // row 0.
    const Case kCases[] = {
        {"Down twice", {{Qt::Key_Down}, {Qt::Key_Down}}, {2}, 2},
        {"Shift+Down", {{Qt::Key_Down}, {Qt::Key_Down, Qt::ShiftModifier}}, {1, 2}, 2},
        {"Ctrl moves, Ctrl+Space adds",
         {{Qt::Key_Down},
          {Qt::Key_Down, Qt::ControlModifier},
          {Qt::Key_Down, Qt::ControlModifier},
          {Qt::Key_Space, Qt::ControlModifier}},
         {1, 3},
         3},
        {"End, then Shift+Home",
         {{Qt::Key_End}, {Qt::Key_Home, Qt::ShiftModifier}},
         Rows(0, 100),
         0},
        {"End", {{Qt::Key_End}}, {99}, 99},
    };
    // The focus makes the first row current, unselected.
    for (const Case& c : kCases) {
        // A new list for each case, so that no selection, focus or count of changes carries over.
        VirtualListHost host(100);
        ASSERT_EQ(host.m_list.GetFocusedItem(), 0) << c.name;
        Press(host.View(), c.keys);
        EXPECT_EQ(host.m_list.GetSelectedItems(), c.selected) << c.name;
        EXPECT_EQ(host.m_list.GetFocusedItem(), c.nFocused) << c.name;
        EXPECT_GT(host.m_nChanges, 0) << c.name;
    }
}

TEST(VirtualListCtrlTest, PageKeysMoveByAScreenfulAndCtrlASelectsAMillionRows)
{
    VirtualListHost host(kMillion);
    QTest::keyClick(host.View(), Qt::Key_PageDown);
    const int nAfterPage = host.m_list.GetFocusedItem();
    // A row of slack either way, as a page may or may not count a row that is partly in sight.
    EXPECT_GE(nAfterPage, host.m_list.GetCountPerPage() - 1);
    EXPECT_LE(nAfterPage, host.m_list.GetCountPerPage() + 1);
    QTest::keyClick(host.View(), Qt::Key_PageUp);
    EXPECT_EQ(host.m_list.GetFocusedItem(), 0);

    QTest::keyClick(host.View(), Qt::Key_A, Qt::ControlModifier);
    const std::vector<int> all = host.m_list.GetSelectedItems();
    // The right count with the right first and last row stands in for comparing a million numbers.
    ASSERT_EQ(all.size(), static_cast<std::size_t>(kMillion));
    EXPECT_EQ(all.front(), 0);
    EXPECT_EQ(all.back(), kMillion - 1);
}

TEST(VirtualListCtrlTest, AHeaderClickAndKeysAreToldToTheParent)
{
    VirtualListHost host(10);
    QHeaderView* pHeader = host.View()->horizontalHeader();
    // The columns are clicked out of order, so a mix-up between a column's number and the order of
    // the clicks would show.
    for (int nCol : {1, 2, 0}) {
        // Five pixels right of the column's left edge and halfway down the header, so the click
        // lands inside that column.
        const QPoint at(pHeader->sectionViewportPosition(nCol) + 5, pHeader->height() / 2);
        QTest::mouseClick(pHeader->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }
    EXPECT_EQ(host.m_columnsClicked, (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(host.m_list.GetSelectedItems(), std::vector<int>{}) << "a header click sorts nothing";

    host.m_list.SetSortIndicator(1, FALSE);
    EXPECT_TRUE(pHeader->isSortIndicatorShown());
    EXPECT_EQ(pHeader->sortIndicatorSection(), 1);
    EXPECT_EQ(pHeader->sortIndicatorOrder(), Qt::DescendingOrder);
    // Column -1 takes the arrow away, whatever direction is passed with it.
    host.m_list.SetSortIndicator(-1, TRUE);
    EXPECT_FALSE(pHeader->isSortIndicatorShown());

    QTest::keyClick(host.View(), Qt::Key_Delete);
    QTest::keyClick(host.View(), Qt::Key_Delete, Qt::ShiftModifier);
    QTest::keyClick(host.View(), Qt::Key_Down);
    // Delete comes twice to show that the Shift state belongs to each key press. Shift itself has
    // no entry of its own.
    const std::vector<std::pair<UINT, bool>> expected = {
        {VK_DELETE, false}, {VK_DELETE, true}, {VK_DOWN, false}};
    EXPECT_EQ(host.m_keys, expected);
    EXPECT_EQ(host.m_list.GetFocusedItem(), 1) << "the list still moves after telling";
}

TEST(VirtualListCtrlTest, AScreenReaderReadsTheRowsColumnsAndName)
{
    VirtualListHost host(kMillion);
    host.m_list.SelectItem(5);
    // The interface is asked of the view itself, which is the widget a screen reader would meet.
    QAccessibleInterface* pList = QAccessible::queryAccessibleInterface(host.View());
    ASSERT_NE(pList, nullptr);
    // The name is the caption given in the item template when the host was built.
    EXPECT_EQ(pList->text(QAccessible::Name), "Things");
    QAccessibleTableInterface* pTable = pList->tableInterface();
    ASSERT_NE(pTable, nullptr);
    EXPECT_EQ(pTable->rowCount(), kMillion);
    EXPECT_EQ(pTable->columnCount(), 3);
    EXPECT_EQ(pTable->columnDescription(1), "Size");
    // This row was never scrolled into sight, so its text has to come from the source on request
    // and not from anything painted.
    QAccessibleInterface* pCell = pTable->cellAt(123456, 2);
    ASSERT_NE(pCell, nullptr);
    EXPECT_EQ(pCell->text(QAccessible::Name), "r123456c2");
    // Row 5 was selected through the list's own method, and the accessibility interface must agree
    // with it.
    EXPECT_TRUE(pTable->isRowSelected(5));
    EXPECT_FALSE(pTable->isRowSelected(6));
    EXPECT_EQ(host.m_list.GetSelectedItems(), std::vector<int>{5});
}
