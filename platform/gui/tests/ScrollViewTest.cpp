// SPDX-License-Identifier: MIT
#include "platform/gui/ScrollView.h"

#include "FrameTestSupport.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

using namespace frametest;

// Checks a scrolling view inside a test frame: its default steps, the limits on its position and
// the shift of its drawing. Each test builds its own frame and sets the scroll sizes before it
// scrolls, because the limits follow from the total size less the client area.
TEST(CScrollViewTest, DefaultStepsAreATenthOfTheTotalAndOfThePage)
{
    CFrameFixture fixture;
    CTestView& view = fixture.View();
    view.SetScrollSizes(MM_TEXT, CSize(500, 2000));
    EXPECT_EQ(view.GetTotalSize(), CSize(500, 2000));
    EXPECT_EQ(view.GetPageSize(), CSize(50, 200));
    // The line step is a tenth of the page, not of the total: 2000 gives a page of 200 and a line
    // of 20.
    EXPECT_EQ(view.GetLineSize(), CSize(5, 20));
    view.SetScrollSizes(MM_TEXT, CSize(500, 2000), CSize(100, 300), CSize(7, 9));
    EXPECT_EQ(view.GetPageSize(), CSize(100, 300));
    EXPECT_EQ(view.GetLineSize(), CSize(7, 9));
}

TEST(CScrollViewTest, ThePositionStaysInTheScrollRange)
{
    CFrameFixture fixture;
    CTestView& view = fixture.View();
    view.SetScrollSizes(MM_TEXT, CSize(500, 2000));
    CRect rc;
    view.GetClientRect(&rc);
    // The greatest position is 2000 less this height, so a view without height would make the last
    // case meaningless.
    ASSERT_GT(rc.Height(), 0);
    struct Case
    {
        CPoint to;
        int nY;
    };
    const Case kCases[] = {
        {CPoint(0, 100), 100},
        {CPoint(-5, -10), 0},
        {CPoint(0, 100000), 2000 - rc.Height()},
    };
    for (const Case& c : kCases) {
        view.ScrollToPosition(c.to);
        EXPECT_EQ(view.GetScrollPosition().y, c.nY) << c.to.y;
        EXPECT_EQ(view.GetScrollPosition().x, 0) << c.to.y;
    }
    view.SetScrollSizes(MM_TEXT, CSize(100, 100));
    view.ScrollToPosition(CPoint(50, 50));
    EXPECT_EQ(view.GetScrollPosition(), CPoint(0, 0)) << "all in sight: nothing to scroll";
}

TEST(CScrollViewTest, DrawingIsShiftedByThePosition)
{
    CFrameFixture fixture;
    CTestView& view = fixture.View();
    view.SetScrollSizes(MM_TEXT, CSize(500, 5000));
    view.ScrollToPosition(CPoint(0, 400));
    // Grabbing renders the widget at once, so the origin checked next comes from a drawing made
    // after the scroll.
    view.m_hWnd->grab();
    EXPECT_EQ(view.m_ptLastOrigin, CPoint(0, -400));
    EXPECT_FALSE(view.m_bLastPrinting);
}
