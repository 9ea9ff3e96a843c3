#include "FrameTestSupport.h"
#include "platform/CMenu.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QStatusTipEvent>
#include <QTest>
#include <gtest/gtest.h>

using namespace frametest;

namespace {

QWidget* ActivateWindowOf(CFrameFixture& fixture)
{
    QWidget* pWindow = fixture.Frame().m_hWnd->window();
    pWindow->activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([pWindow] { return QApplication::activeWindow() == pWindow; }));
    return pWindow;
}

} // namespace

TEST(CFrameWndTest, TakesCaptionMenuAndIdleTextFromTheResources)
{
    CFrameFixture fixture;
    CString caption;
    fixture.Frame().GetWindowText(caption);
    EXPECT_EQ(caption, "Untitled - Frametest");
    QMenuBar* pBar = fixture.Frame().GetMenu()->GetMenuBar();
    ASSERT_EQ(pBar->actions().size(), 2);
    EXPECT_EQ(pBar->actions()[0]->text(), "&First");
    EXPECT_EQ(fixture.Frame().m_wndStatusBar.GetPaneText(0), "Idle here");
    EXPECT_TRUE(fixture.View().IsWindowVisible());
}

TEST(CFrameWndTest, CommandsGoToTheViewThenTheFrame)
{
    struct Case
    {
        UINT nID;
        std::vector<UINT> view;
        std::vector<UINT> frame;
    };
    const Case kCases[] = {
        {kCmdOpen, {kCmdOpen}, {}},
        {kCmdFrame, {}, {kCmdFrame}},
        {kCmdNested, {kCmdNested}, {}},
        {kCmdNone, {}, {}},
    };
    for (const Case& c : kCases) {
        CFrameFixture fixture;
        fixture.Command(c.nID);
        EXPECT_EQ(fixture.View().m_commands, c.view) << c.nID;
        EXPECT_EQ(fixture.Frame().m_commands, c.frame) << c.nID;
    }
}

TEST(CFrameWndTest, MenuItemsRouteTheirCommands)
{
    CFrameFixture fixture;
    for (QAction* pAction : fixture.Frame().GetMenu()->CommandActions())
        if (pAction->property("commandId").toUInt() == kCmdNested)
            pAction->trigger();
    EXPECT_EQ(fixture.View().m_commands, std::vector<UINT>{kCmdNested});
}

TEST(CFrameWndTest, ADisabledCommandDoesNothingAndItsItemIsGreyedBeforeItShows)
{
    CFrameFixture fixture;
    fixture.View().m_bOpenOn = false;
    fixture.Command(kCmdOpen);
    EXPECT_TRUE(fixture.View().m_commands.empty());
    QMenu* pFirst = fixture.Frame().GetMenu()->GetSubMenu(0)->GetQMenu();
    pFirst->popup(QPoint(0, 0));
    EXPECT_EQ(fixture.Frame().GetMenu()->GetSubMenu(0)->GetMenuState(0, MF_BYPOSITION) & MF_GRAYED,
              MF_GRAYED);
    pFirst->hide();
}

TEST(CFrameWndTest, UpdateRulesRunBeforeAShortcutIsMatched)
{
    CFrameFixture fixture;
    QWidget* pWindow = ActivateWindowOf(fixture);
    // The rule changes without anyone refreshing the commands.
    fixture.View().m_bOpenOn = false;
    QTest::keyClick(pWindow, Qt::Key_O, Qt::ControlModifier);
    EXPECT_TRUE(fixture.View().m_commands.empty()) << "disabled: the key does nothing";
    fixture.View().m_bOpenOn = true;
    QTest::keyClick(pWindow, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(fixture.View().m_commands, std::vector<UINT>{kCmdOpen})
        << "enabled: it works at once";
    QTest::keyClick(pWindow, Qt::Key_F5);
    EXPECT_EQ(fixture.Frame().m_commands, std::vector<UINT>{kCmdFrame});
}

TEST(CFrameWndTest, MenuPromptsShowInTheMessagePaneAndTheIdleTextReturns)
{
    CFrameFixture fixture;
    QMenuBar* pBar = fixture.Frame().GetMenu()->GetMenuBar();
    struct Case
    {
        const char* tip;
        const char* shown;
    };
    const Case kCases[] = {{"Opens something", "Opens something"}, {"", "Idle here"}};
    for (const Case& c : kCases) {
        QStatusTipEvent tip(QString::fromUtf8(c.tip));
        QCoreApplication::sendEvent(pBar, &tip);
        EXPECT_EQ(fixture.Frame().m_wndStatusBar.GetPaneText(0), c.shown) << c.tip;
    }
    QAction* pOpen = fixture.Frame().GetMenu()->CommandActions().front();
    EXPECT_EQ(pOpen->statusTip(), "Opens something");
}

TEST(CFrameWndTest, ExitClosesTheFrame)
{
    CFrameFixture fixture;
    fixture.Command(ID_APP_EXIT);
    EXPECT_EQ(fixture.Frame().m_hWnd, nullptr);
}
