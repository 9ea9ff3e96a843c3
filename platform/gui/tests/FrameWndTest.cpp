// SPDX-License-Identifier: MIT
#include "platform/gui/FrameWnd.h"

#include "FrameTestSupport.h"
#include "platform/gui/Menu.h"
#include "platform/gui/ResourceRegistry.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QStatusTipEvent>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class CSizedFrame : public CFrameWnd
{
public:
    std::vector<CPoint> m_moves;
    std::vector<CPoint> m_downs;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override
    {
        cs.cx = 320;
        cs.cy = 200;
        return CFrameWnd::PreCreateWindow(cs);
    }
    void OnMouseMove(UINT /*nFlags*/, CPoint point) override { m_moves.push_back(point); }
    void OnLButtonDown(UINT /*nFlags*/, CPoint point) override { m_downs.push_back(point); }
};

std::string IconPath()
{
    static const std::string path = [] {
        std::string file = ::testing::TempDir() + "frame-icon.png";
        QImage icon(16, 16, QImage::Format_RGB32);
        icon.fill(Qt::blue);
        icon.save(QString::fromStdString(file));
        return file;
    }();
    return path;
}

const TResourceTable& Table()
{
    static const TResourceTable table{.dialogs = {},
                                      .strings = {},
                                      .bitmaps = {},
                                      .icons = {{7, IconPath()}},
                                      .menus = {},
                                      .accelerators = {}};
    return table;
}

TEST(CFrameWndTest, CaptionedFrameGetsTheCreationSizeAsItsClientArea)
{
    CSizedFrame frame;
    ASSERT_TRUE(frame.Create(nullptr, "Title", WS_OVERLAPPEDWINDOW | WS_VISIBLE));
    CRect rc;
    frame.GetClientRect(&rc);
    EXPECT_EQ(rc, CRect(0, 0, 320, 200));
    EXPECT_TRUE(frame.IsWindowVisible());
    EXPECT_EQ(frame.m_hWnd->window()->windowTitle(), QStringLiteral("Title"));
}

TEST(CFrameWndTest, PointerIsTrackedWithoutAButtonAndClicksArrive)
{
    // Windows of earlier tests must not catch the pointer first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    CSizedFrame frame;
    ASSERT_TRUE(frame.Create(nullptr, "", WS_OVERLAPPEDWINDOW | WS_VISIBLE));
    QTest::mouseMove(frame.m_hWnd, QPoint(30, 40));
    QTest::mouseMove(frame.m_hWnd, QPoint(31, 42));
    QTest::mouseClick(frame.m_hWnd, Qt::LeftButton, Qt::NoModifier, QPoint(50, 60));
    ASSERT_FALSE(frame.m_moves.empty());
    EXPECT_EQ(frame.m_moves.back(), CPoint(31, 42));
    ASSERT_EQ(frame.m_downs.size(), 1u);
    EXPECT_EQ(frame.m_downs[0], CPoint(50, 60));
}

TEST(CFrameWndTest, IconComesFromTheResourceSearch)
{
    CResourceRegistry::SetProgram(&Table);
    CSizedFrame withIcon;
    ASSERT_TRUE(
        withIcon.Create(nullptr, "", WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault, nullptr, 7));
    const QImage shown = withIcon.m_hWnd->window()->windowIcon().pixmap(16, 16).toImage();
    EXPECT_EQ(shown.pixelColor(8, 8), QColor(Qt::blue));
    EXPECT_FALSE(withIcon.IsWindowVisible());
    CResourceRegistry::SetProgram(nullptr);
}

} // namespace

// Frames made by LoadFrame from a document template.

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
