// SPDX-License-Identifier: MIT
#include "platform/gui/SplitterWnd.h"

#include "FrameTestSupport.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

using namespace frametest;

namespace {

// A pane that records where the pointer passed.
class CPointerPane : public CWnd
{
public:
    // Points in the order they arrived; the test compares the last one.
    std::vector<CPoint> m_moves;

protected:
    void OnMouseMove(UINT /*nFlags*/, CPoint point) override { m_moves.push_back(point); }
};

// Screen coordinates let windows with different parents be compared directly.
CRect ScreenRect(const CWnd& wnd)
{
    CRect rc;
    wnd.GetWindowRect(&rc);
    return rc;
}

} // namespace

// Splits a frame's view with a second pane, first beside it and then under it, and follows the
// layout, the focus and the pointer. Each round builds a new frame because a view that is already
// split is refused.
TEST(CSplitterWndTest, TheViewAndThePaneShareItsPlaceBesideOrUnderEachOther)
{
    for (const BOOL bUnder : {FALSE, TRUE}) {
        CFrameFixture fixture;
        QWidget* pWindow = fixture.Frame().m_hWnd->window();
        pWindow->resize(800, 600);
        // Measured before the split, so that the height afterwards can be held against it.
        const CRect rcBar = ScreenRect(fixture.Frame().m_wndStatusBar);
        CSplitterWnd splitter;
        ASSERT_TRUE(splitter.CreateAroundView(&fixture.View(), bUnder));
        EXPECT_FALSE(splitter.CreateAroundView(&fixture.View(), bUnder)) << "split already";
        CPointerPane pane;
        ASSERT_TRUE(
            pane.CreateEx(0, "Pane", "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, splitter.m_hWnd, 0));
        ASSERT_TRUE(splitter.AddPane(&pane, 40));
        // The view and the first pane already take both places, so this third window has to be
        // turned away.
        CPointerPane other;
        ASSERT_TRUE(other.CreateEx(0, "Pane", "", WS_CHILD, 0, 0, 10, 10, pWindow, 0));
        EXPECT_FALSE(splitter.AddPane(&other, 40)) << "two panes only";
        // Showing and laying out wait for the event loop; the rectangles below would be stale
        // without this.
        QApplication::processEvents();
        ASSERT_TRUE(fixture.View().IsWindowVisible());
        ASSERT_TRUE(pane.IsWindowVisible());

        const CRect rcView = ScreenRect(fixture.View());
        const CRect rcPane = ScreenRect(pane);
        if (bUnder) {
            EXPECT_GE(rcPane.top, rcView.bottom) << "under";
            // The 40 given to AddPane is a percentage: of 500 pixels shared by both, the pane
            // should get about 200, give or take 10.
            EXPECT_NEAR(rcPane.Height(), (rcView.Height() + rcPane.Height()) * 0.4, 10);
        } else {
            EXPECT_GE(rcPane.left, rcView.right) << "beside";
            EXPECT_NEAR(rcPane.Width(), (rcView.Width() + rcPane.Width()) * 0.4, 10);
        }
        EXPECT_LE(std::max(rcView.bottom, rcPane.bottom),
                  ScreenRect(fixture.Frame().m_wndStatusBar).top)
            << "the status bar stays at the bottom";
        EXPECT_EQ(ScreenRect(fixture.Frame().m_wndStatusBar).Height(), rcBar.Height());

        pWindow->activateWindow();
        // A widget reports the focus only while its window is active, so the click has to wait for
        // that.
        ASSERT_TRUE(QTest::qWaitFor([pWindow] { return QApplication::activeWindow() == pWindow; }));
        QTest::mouseClick(pane.m_hWnd, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        EXPECT_TRUE(pane.m_hWnd->hasFocus());
        // Qt sends moves without a pressed button only to widgets that track the mouse, so this
        // fails if tracking is off for the pane.
        QTest::mouseMove(pane.m_hWnd, QPoint(20, 30));
        ASSERT_FALSE(pane.m_moves.empty()) << "the pointer is heard without a button";
        EXPECT_EQ(pane.m_moves.back(), CPoint(20, 30));
    }
}
