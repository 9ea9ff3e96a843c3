// SPDX-License-Identifier: MIT
#include "platform/gui/Menu.h"

#include "FrameTestSupport.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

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

TEST(CMenuTest, APopupTakesItsStateFromTheOwnersRulesAndSendsItsCommandsToIt)
{
    CFrameFixture fixture;
    std::unique_ptr<CMenu> pPopup = CMenu::PopupFromTemplate(
        {{"&Open", kCmdOpen}, {}, {"&Frame", kCmdFrame}}, &fixture.Frame(), fixture.View().m_hWnd);
    ASSERT_NE(pPopup, nullptr);
    QMenu* pMenu = pPopup->GetQMenu();
    ASSERT_NE(pMenu, nullptr);
    EXPECT_EQ(pPopup->GetMenuItemCount(), 3);
    EXPECT_EQ(pPopup->GetMenuState(1, MF_BYPOSITION), MF_SEPARATOR);
    struct Case
    {
        bool bOpenOn;
        bool bOpenEnabled;
    };
    const Case kCases[] = {{true, true}, {false, false}, {true, true}};
    for (const Case& c : kCases) {
        fixture.View().m_bOpenOn = c.bOpenOn;
        EXPECT_TRUE(pPopup->TrackPopupMenu(10, 10));
        EXPECT_TRUE(pMenu->isVisible());
        EXPECT_EQ(pMenu->actions()[0]->isEnabled(), c.bOpenEnabled) << c.bOpenOn;
        EXPECT_TRUE(pMenu->actions()[2]->isEnabled()) << "no rule: enabled";
        pMenu->hide();
    }
    pMenu->actions()[0]->trigger();
    pMenu->actions()[2]->trigger();
    EXPECT_EQ(fixture.View().m_commands, std::vector<UINT>{kCmdOpen}) << "through the frame";
    EXPECT_EQ(fixture.Frame().m_commands, std::vector<UINT>{kCmdFrame});
    EXPECT_FALSE(fixture.Frame().GetMenu()->TrackPopupMenu(10, 10)) << "a menu bar";
}
