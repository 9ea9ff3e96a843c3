// SPDX-License-Identifier: MIT
#include "kelvo/res/resource.h"
#include "kelvo/tests/KelvoSession.h"
#include "testsupport/ChildProgram.h"
#include "testsupport/TempDir.h"

#include <QHelpEvent>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <vector>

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

namespace {

std::string PdfText(const std::vector<std::string>& args)
{
    std::vector<std::string> argv{"pdftotext"};
    argv.insert(argv.end(), args.begin(), args.end());
    argv.push_back("-");
    return CChildProgram(argv).run().out;
}

// The text with its spaces and line ends taken out, so that a path printed
// over several lines reads whole (the paths here hold no spaces).
std::string Joined(std::string text)
{
    std::erase_if(text, [](char c) { return c == ' ' || c == '\n' || c == '\f'; });
    return text;
}

struct TWord
{
    double x;
    double y;
    std::string text;
};

// The words of pdftotext's bounding-box output, in its order.
std::vector<TWord> Words(const std::string& bbox)
{
    std::vector<TWord> words;
    const std::regex word("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>");
    for (auto it = std::sregex_iterator(bbox.begin(), bbox.end(), word);
         it != std::sregex_iterator(); ++it)
        words.push_back({std::stod((*it)[1]), std::stod((*it)[2]), (*it)[3]});
    return words;
}

} // namespace

// Forty deep paths that differ only in their last name, each far wider than
// the paper: each prints whole, its lines under its start and on one page.
TEST(KelvoPrintedPathsTest, ADeepPathWrapsUnderItsStartAndKeepsItsLinesOnOnePage)
{
    CTempDir tree;
    const std::string deep = tree.makeChain("", "level-of-a-rather-deep-tree", 8);
    const std::string relative = deep.substr(tree.path().size() + 1);
    std::vector<std::string> leaves;
    for (int i = 0; i < 40; ++i) {
        const std::string name = "/leaf-" + std::to_string(10 + i);
        tree.makeDir(relative + name);
        leaves.push_back(deep + name);
    }
    CKelvoSession session;
    session.Start({tree.path()});
    session.Command(ID_SORT_BY_NAME);
    CTempDir out;
    const std::string pdf = out / "report.pdf";
    CPrintInfo info;
    ASSERT_TRUE(PrintToPdf(session, pdf, info));
    const int nPages = static_cast<int>(info.GetMaxPage());
    ASSERT_GT(nPages, 1);
    const std::string text = PdfText({"-layout", pdf});
    EXPECT_EQ(text.find(leaves[0]), std::string::npos) << "no line holds a whole path\n" << text;
    EXPECT_NE(text.find("Total bytes: 0\n"), std::string::npos) << text;

    std::vector<int> pagesHolding(leaves.size(), 0);
    for (int p = 1; p <= nPages; ++p) {
        const std::string page =
            Joined(PdfText({"-layout", "-f", std::to_string(p), "-l", std::to_string(p), pdf}));
        for (std::size_t i = 0; i < leaves.size(); ++i)
            pagesHolding[i] += page.find(leaves[i]) != std::string::npos ? 1 : 0;
    }
    for (std::size_t i = 0; i < leaves.size(); ++i)
        EXPECT_EQ(pagesHolding[i], 1) << leaves[i] << " whole on one page";

    // The line after a path's first (which ends after a "/") starts where the
    // path starts, one row lower, and goes on with the path.
    const std::vector<TWord> words = Words(PdfText({"-bbox", "-f", "1", "-l", "1", pdf}));
    const auto first = std::ranges::find_if(words, [&](const TWord& w) {
        return w.text.starts_with(tree.path() + "/level-") && w.text.ends_with("/");
    });
    ASSERT_NE(first, words.end());
    ASSERT_NE(first + 1, words.end());
    EXPECT_NEAR((first + 1)->x, first->x, 0.5) << (first + 1)->text;
    EXPECT_NEAR((first + 1)->y - first->y, 13.5, 0.5) << (first + 1)->text;
    const std::string twoLines = first->text + (first + 1)->text;
    EXPECT_TRUE(std::ranges::any_of(leaves, [&](const std::string& leaf) {
        return leaf.starts_with(twoLines);
    })) << twoLines;
}
