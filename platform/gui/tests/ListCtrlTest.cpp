// SPDX-License-Identifier: MIT
#include "platform/gui/ListCtrl.h"

#include "platform/gui/ControlFactory.h"
#include "platform/gui/DialogScript.h"

#include <QApplication>
#include <QHeaderView>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr UINT kListId = 78;

// A window with a list item made from a template line, as a dialog makes it.
class ListHost : public CWnd
{
public:
    ListHost()
    {
        m_pWidget = std::make_unique<QWidget>();
        m_pWidget->resize(400, 300);
        m_pWidget->show();
        SubclassWindow(m_pWidget.get());
        const TDialogItemTemplate item =
            Control("SysListView32", "", static_cast<int>(kListId), 0, 0, 0, 0, WS_BORDER);
        QWidget* pListWidget = CControlFactory::Create(item, m_pWidget.get());
        pListWidget->setGeometry(0, 0, 380, 250);
        pListWidget->show();
        m_list.SubclassWindow(pListWidget);
        QApplication::processEvents();
    }
    ~ListHost() override
    {
        m_list.Detach();
        Detach();
    }

    QTreeWidget* List() const { return qobject_cast<QTreeWidget*>(m_list.m_hWnd); }

    CListCtrl m_list;

private:
    std::unique_ptr<QWidget> m_pWidget;
};

// Every row as its column texts joined by "|".
std::vector<std::string> Rows(const CListCtrl& list)
{
    std::vector<std::string> rows;
    for (int i = 0; i < list.GetItemCount(); ++i) {
        std::string row;
        for (int c = 0; c < list.GetColumnCount(); ++c)
            row += (c ? "|" : "") + list.GetItemText(i, c).str();
        rows.push_back(row);
    }
    return rows;
}

} // namespace

TEST(CListCtrlTest, RowsAndColumnsGoWhereTheirIndexSays)
{
    ListHost host;
    CListCtrl& list = host.m_list;
    EXPECT_EQ(list.InsertColumn(0, "Path"), 0);
    EXPECT_EQ(list.InsertColumn(5, "Reason"), 1) << "past the end: appended";
    EXPECT_EQ(list.InsertItem(0, "/b"), 0);
    EXPECT_EQ(list.InsertItem(9, "/c"), 1);
    EXPECT_EQ(list.InsertItem(0, "/a"), 0);
    EXPECT_TRUE(list.SetItemText(1, 1, "Permission denied"));
    EXPECT_FALSE(list.SetItemText(3, 1, "x")) << "no such row";
    EXPECT_FALSE(list.SetItemText(0, 2, "x")) << "no such column";
    EXPECT_EQ(Rows(list), (std::vector<std::string>{"/a|", "/b|Permission denied", "/c|"}));
    EXPECT_EQ(list.InsertColumn(1, "Size"), 1);
    EXPECT_EQ(list.GetColumnHeading(1), "Size");
    EXPECT_EQ(list.GetColumnHeading(2), "Reason");
    EXPECT_EQ(Rows(list), (std::vector<std::string>{"/a||", "/b||Permission denied", "/c||"}))
        << "the texts stay with their columns";
    EXPECT_EQ(list.GetItemText(7, 0), "");
    EXPECT_FALSE(host.List()->isHeaderHidden()) << "the titles show";
    EXPECT_FALSE(host.List()->rootIsDecorated());
    EXPECT_TRUE(list.DeleteAllItems());
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_EQ(list.GetColumnCount(), 3) << "the columns stay";
}

TEST(CListCtrlTest, ColumnWidthsFitTheTextsFillTheRestOrAreGiven)
{
    ListHost host;
    CListCtrl& list = host.m_list;
    list.InsertColumn(0, "Path");
    list.InsertColumn(1, "Reason");
    list.InsertColumn(2, "Note");
    EXPECT_TRUE(list.SetColumnWidth(0, LVSCW_AUTOSIZE_USEHEADER));
    EXPECT_TRUE(list.SetColumnWidth(1, LVSCW_AUTOSIZE));
    EXPECT_TRUE(list.SetColumnWidth(2, 40));
    EXPECT_FALSE(list.SetColumnWidth(3, 40));
    const QHeaderView* pHeader = host.List()->header();
    EXPECT_EQ(pHeader->sectionResizeMode(0), QHeaderView::Stretch);
    EXPECT_EQ(pHeader->sectionResizeMode(1), QHeaderView::ResizeToContents);
    EXPECT_EQ(pHeader->sectionSize(2), 40);
}

TEST(CListCtrlTest, WithoutAWindowEveryCallFails)
{
    CListCtrl list;
    EXPECT_EQ(list.InsertColumn(0, "Path"), -1);
    EXPECT_EQ(list.InsertItem(0, "/a"), -1);
    EXPECT_FALSE(list.SetItemText(0, 0, "/a"));
    EXPECT_FALSE(list.DeleteAllItems());
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_EQ(list.GetItemText(0, 0), "");
}
