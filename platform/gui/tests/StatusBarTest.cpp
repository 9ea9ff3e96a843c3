// SPDX-License-Identifier: MIT
#include "platform/gui/StatusBar.h"

#include "FrameTestSupport.h"
#include "platform/gui/LockKeys.h"

#include <QFontMetrics>
#include <QLabel>
#include <gtest/gtest.h>

using namespace frametest;

namespace {

// Checks the status bar of a test frame, which has a text pane at 0 and lock key indicators at 1
// to 3. A fake query takes the place of the keyboard: a test puts a mask in this variable, and
// UpdateLockKeys makes the bar ask for it and set the pane texts.
UINT g_nLockKeys = 0;
UINT FakeLockKeys()
{
    return g_nLockKeys;
}

} // namespace

TEST(CStatusBarTest, LockKeyPanesShowTheirTextWhileTheKeyIsOn)
{
    CFrameFixture fixture;
    CStatusBar& bar = fixture.Frame().m_wndStatusBar;
    ASSERT_EQ(bar.GetCount(), 4);
    AfxSetLockKeyQuery(&FakeLockKeys);
    struct Case
    {
        UINT nOn;
        const char* caps;
        const char* num;
        const char* scrl;
    };
    // The cases run on one bar, so a key that goes off must also clear its pane: the third case
    // has to blank the "CAP" left by the second.
    const Case kCases[] = {
        {0, "", "", ""},
        {LOCK_CAPS, "CAP", "", ""},
        {LOCK_NUM | LOCK_SCROLL, "", "NUM", "SCRL"},
        {LOCK_CAPS | LOCK_NUM | LOCK_SCROLL, "CAP", "NUM", "SCRL"},
    };
    for (const Case& c : kCases) {
        g_nLockKeys = c.nOn;
        bar.UpdateLockKeys();
        EXPECT_EQ(bar.GetPaneText(1), c.caps) << c.nOn;
        EXPECT_EQ(bar.GetPaneText(2), c.num) << c.nOn;
        EXPECT_EQ(bar.GetPaneText(3), c.scrl) << c.nOn;
    }
    // The query is shared by the whole process; null takes the fake out again so that later tests
    // do not read it.
    AfxSetLockKeyQuery(nullptr);
    EXPECT_EQ(AfxGetLockKeys(), 0u) << "the offscreen platform tells nothing";
}

TEST(CStatusBarTest, IndicatorPanesAreWideEnoughForTheirText)
{
    CFrameFixture fixture;
    CStatusBar& bar = fixture.Frame().m_wndStatusBar;
    const QList<QLabel*> labels = bar.m_hWnd->findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 4);
    // Measured with the label's own font, so the check holds whatever font the platform picks.
    const QFontMetrics fm(labels[3]->font());
    EXPECT_GE(labels[3]->width(), fm.horizontalAdvance("SCRL"));
    EXPECT_GT(labels[0]->width(), labels[3]->width());
    EXPECT_EQ(bar.GetItemID(1), ID_INDICATOR_CAPS);
}

TEST(CStatusBarTest, PaneTextOutsideThePanesIsRefused)
{
    CFrameFixture fixture;
    CStatusBar& bar = fixture.Frame().m_wndStatusBar;
    EXPECT_TRUE(bar.SetPaneText(0, "hello"));
    EXPECT_EQ(bar.GetPaneText(0), "hello");
    // Four panes make 3 the last index. Writing past it is refused, and reading there gives an
    // empty text.
    EXPECT_FALSE(bar.SetPaneText(4, "x"));
    EXPECT_FALSE(bar.SetPaneText(-1, "x"));
    EXPECT_EQ(bar.GetPaneText(4), "");
}
