// SPDX-License-Identifier: MIT
#include "kelvo/res/resource.h"
#include "kelvo/tests/KelvoSession.h"
#include "testsupport/TempDir.h"

#include <QHelpEvent>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <string>

namespace {

// In name order: the top, two directories whose paths are far wider than the
// window ("www...", the longest "www.../www..."), and a short one, "s".
class KelvoLongPathsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_long = m_tree.makeChain("", std::string(200, 'w'), 2);
        m_tree.makeDir("s");
        m_session.Start({m_tree.path()});
        m_session.Command(ID_SORT_BY_NAME);
        QTest::qWait(0);
        Widget()->repaint(); // draws the rows in sight, which sets the width
    }

    CKelvoView& View() { return m_session.View(); }
    QWidget* Widget() { return View().m_hWnd; }
    int ScrollX() { return View().GetScrollPosition().x; }
    // The row of path, -1 for none.
    int RowOf(const std::string& path)
    {
        for (int k = 0; k + 1 < View().LineCount(); ++k)
            if (View().LineText(k + 1).str() == "0 (0.00%) " + path)
                return k;
        return -1;
    }
    static CPoint OnRow(int k) { return CPoint(300, 40 + 18 * k + 8); }

    CTempDir m_tree;
    std::string m_long;
    CKelvoSession m_session;
};

TEST_F(KelvoLongPathsTest, ARowWiderThanTheWindowScrollsSideways)
{
    ASSERT_GE(RowOf(m_long), 0);
    CRect rc;
    View().GetClientRect(&rc);
    EXPECT_GT(View().GetTotalSize().cx, rc.Width() + 1000) << "room for the whole path";
    EXPECT_EQ(ScrollX(), 0);
    QTest::keyClick(Widget(), Qt::Key_Right);
    QTest::keyClick(Widget(), Qt::Key_Right);
    EXPECT_EQ(ScrollX(), 80);
    QTest::keyClick(Widget(), Qt::Key_Left);
    EXPECT_EQ(ScrollX(), 40);
    const QPointF at(100, 100);
    QWheelEvent wheel(at, Widget()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::ShiftModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Widget(), &wheel);
    EXPECT_GT(ScrollX(), 40) << "Shift and the wheel scroll sideways";
    EXPECT_EQ(View().GetScrollPosition().y, 0);
}

TEST_F(KelvoLongPathsTest, ARowWhosePathIsCutShowsItWholeInAToolTip)
{
    const int nLong = RowOf(m_long);
    const int nShort = RowOf(m_tree / "s");
    ASSERT_GE(nLong, 0);
    ASSERT_GE(nShort, 0);
    const QPoint at(OnRow(nLong).x, OnRow(nLong).y);
    QHelpEvent help(QEvent::ToolTip, at, Widget()->mapToGlobal(at));
    QApplication::sendEvent(Widget(), &help);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text().toStdString(), m_long);
    EXPECT_EQ(View().ToolTipAt(OnRow(nShort)), "") << "a short path shows whole";
    EXPECT_EQ(View().ToolTipAt(OnRow(9)), "") << "no row there";
    for (int i = 0; i < 10 && View().GetScrollPosition().x < 240; ++i)
        QTest::keyClick(Widget(), Qt::Key_Right); // past the start of the paths
    Widget()->repaint();
    EXPECT_EQ(View().ToolTipAt(OnRow(nShort)), m_tree / "s") << "its start scrolled out of sight";
}

} // namespace
