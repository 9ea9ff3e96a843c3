// SPDX-License-Identifier: MIT
#include "platform/gui/Menu.h"

#include "FrameTestSupport.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

using namespace frametest;

TEST(CMenuTest, ReportsItemsByPosition)
{
    CFrameFixture fixture;
    CMenu* pFirst = fixture.Frame().GetMenu()->GetSubMenu(0);
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(pFirst->GetMenuItemCount(), 4);
    struct Case
    {
        UINT nPos;
        UINT nState;
        UINT nID;
        const char* text;
    };
    const Case kCases[] = {
        {0, 0, kCmdOpen, "&Open\tCtrl+O"},
        {1, MF_SEPARATOR, 0, ""},
        {2, 0, kCmdFrame, "&Frame"},
        {3, MF_POPUP, static_cast<UINT>(-1), "&More"},
        {4, kMenuNoItem, static_cast<UINT>(-1), ""},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(pFirst->GetMenuState(c.nPos, MF_BYPOSITION), c.nState) << c.nPos;
        EXPECT_EQ(pFirst->GetMenuItemID(static_cast<int>(c.nPos)), c.nID) << c.nPos;
        CString text;
        pFirst->GetMenuString(c.nPos, text, MF_BYPOSITION);
        EXPECT_EQ(text, c.text) << c.nPos;
    }
    EXPECT_NE(pFirst->GetSubMenu(3), nullptr);
    EXPECT_EQ(pFirst->GetSubMenu(0), nullptr);
}

TEST(CMenuTest, InsertedItemsSendTheirCommandsAndDeletingShifts)
{
    CFrameFixture fixture;
    CMenu* pFirst = fixture.Frame().GetMenu()->GetSubMenu(0);
    ASSERT_TRUE(pFirst->InsertMenu(2, MF_BYPOSITION | MF_STRING, kCmdNested, "A && B"));
    EXPECT_EQ(pFirst->GetMenuItemCount(), 5);
    EXPECT_EQ(pFirst->GetMenuItemID(2), kCmdNested);
    EXPECT_EQ(pFirst->GetMenuItemID(3), kCmdFrame);
    pFirst->GetQMenu()->actions()[2]->trigger();
    EXPECT_EQ(fixture.View().m_commands, std::vector<UINT>{kCmdNested});
    ASSERT_TRUE(pFirst->DeleteMenu(2, MF_BYPOSITION));
    EXPECT_EQ(pFirst->GetMenuItemID(2), kCmdFrame);
    EXPECT_FALSE(pFirst->DeleteMenu(9, MF_BYPOSITION));
    ASSERT_TRUE(pFirst->InsertMenu(99, MF_BYPOSITION | MF_STRING, kCmdOpen, "appended"));
    EXPECT_EQ(pFirst->GetMenuItemID(4), kCmdOpen);
}
