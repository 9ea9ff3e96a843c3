// SPDX-License-Identifier: MIT
#include "kelvo/ui/ReportLayout.h"

#include <gtest/gtest.h>
#include <optional>
#include <utility>
#include <vector>

namespace {

CReportLayout AllShown(int nDirs, int nClosingLines = 1)
{
    CReportLayout layout;
    layout.Build(nDirs, nullptr, nClosingLines);
    return layout;
}

// The pages a printer would get by placing the header, the rows (row k
// rowLines[k] lines of 18 high) and the closing lines (kept together) one after the other, starting
// a page at an item that would cross the page's bottom (unless the page starts with it). For each
// item: its page, counted from 1; and each page's top.
struct TPlacement
{
    std::vector<int> itemPage; // header, rows..., total
    std::vector<int> pageTop;
};

TPlacement Place(const std::vector<int>& rowLines, int nClosingLines, int nPageHeight,
                 int nTextHeight)
{
    struct TItem
    {
        int top;
        int bottom;
    };
    std::vector<TItem> items{{5, 5 + nTextHeight}};
    int nRowTop = 40;
    for (int nLines : rowLines) {
        items.push_back({nRowTop, nRowTop + 18 * nLines});
        nRowTop += 18 * nLines;
    }
    const int nTotal = nRowTop + 18;
    items.push_back({nTotal, nTotal + 18 * (nClosingLines - 1) + nTextHeight});
    TPlacement placement{{}, {0}};
    for (const TItem& item : items) {
        const int nTop = placement.pageTop.back();
        if (item.bottom > nTop + nPageHeight && item.top > nTop)
            placement.pageTop.push_back(item.top);
        placement.itemPage.push_back(static_cast<int>(placement.pageTop.size()));
    }
    return placement;
}

} // namespace

TEST(ReportLayoutTest, RowsTotalAndScrollHeight)
{
    struct Case
    {
        int nDirs;
        int nTotalTop;
        int nScrollHeight;
    };
    const Case kCases[] = {{0, 58, 76}, {1, 76, 94}, {3, 112, 130}, {1000000, 18000058, 18000076}};
    for (const Case& c : kCases) {
        const CReportLayout layout = AllShown(c.nDirs);
        EXPECT_EQ(layout.ShownCount(), c.nDirs);
        EXPECT_EQ(layout.TotalTop(), c.nTotalTop) << c.nDirs;
        EXPECT_EQ(layout.ScrollHeight(), c.nScrollHeight) << c.nDirs;
    }
    EXPECT_EQ(CReportLayout().RowTop(0), 40);
    EXPECT_EQ(CReportLayout().RowTop(2), 76);
}

TEST(ReportLayoutTest, ClosingLinesFollowTheTotalAndHitsFindTheirLine)
{
    const CReportLayout layout = AllShown(3, 3); // rows at 40, 58, 76; total at 112
    EXPECT_EQ(layout.ClosingTop(0), 112);
    EXPECT_EQ(layout.ClosingTop(2), 148);
    EXPECT_EQ(layout.ScrollHeight(), 148 + 18);
    struct Case
    {
        int y;
        int nRow;
        int nLine;
    };
    const Case kCases[] = {{0, -1, -1},  {39, -1, -1}, {40, 0, -1},   {57, 0, -1},  {58, 1, -1},
                           {93, 2, -1},  {94, -1, -1}, {111, -1, -1}, {112, -1, 0}, {129, -1, 0},
                           {130, -1, 1}, {165, -1, 2}, {166, -1, -1}, {-5, -1, -1}};
    for (const Case& c : kCases) {
        EXPECT_EQ(layout.RowAt(c.y), c.nRow) << c.y;
        EXPECT_EQ(layout.ClosingLineAt(c.y), c.nLine) << c.y;
    }
}

TEST(ReportLayoutTest, ScrollingToARowMovesAsLittleAsItCan)
{
    struct Case
    {
        int k;
        int nTop;
        int nHeight;
        int nExpected;
    };
    const Case kCases[] = {
        {0, 500, 200, 0},    // the first row brings the header along
        {3, 0, 200, 0},      // y 94 to 112 is in sight
        {10, 0, 200, 38},    // y 220 to 238 ends at the bottom
        {10, 300, 200, 220}, // above the window: at its top
        {10, 221, 200, 220}, // one pixel cut off at the top
        {10, 220, 200, 220}, // whole
        {2, 0, 10, 76},      // a window lower than a row shows its top
    };
    for (const Case& c : kCases)
        EXPECT_EQ(CReportLayout().ScrollToShow(c.k, c.nTop, c.nHeight), c.nExpected)
            << c.k << " " << c.nTop << " " << c.nHeight;
}

TEST(ReportLayoutTest, FindScrollsOnlyWhenTheHitIsNearAnEdge)
{
    struct Case
    {
        int nPos;
        int nHeight;
        std::optional<int> nTop;
    };
    const Case kCases[] = {
        {0, 600, 0},      // y 22, above the top margin; the position cannot be negative
        {20, 600, {}},    // y 382
        {30, 600, {}},    // y 562 is the last one not scrolled
        {31, 600, 280},   // y 580 > 564: 580 - 300
        {100, 601, 1522}, // 1822 - 300
    };
    for (const Case& c : kCases)
        EXPECT_EQ(CReportLayout().ScrollToFind(c.nPos, c.nHeight), c.nTop) << c.nPos;
}

TEST(ReportLayoutTest, HiddenRowsTakeNoRoom)
{
    CReportLayout layout;
    layout.Build(3, [](int p) { return p != 1; });
    ASSERT_EQ(layout.ShownCount(), 2);
    EXPECT_EQ(layout.PositionOf(0), 0);
    EXPECT_EQ(layout.PositionOf(1), 2);
    EXPECT_EQ(layout.TotalTop(), 94);
    EXPECT_EQ(layout.ScrollHeight(), 112);
}

TEST(ReportLayoutTest, RowsInSightAreThoseWithinAPitchOfTheWindow)
{
    struct Case
    {
        int nDirs;
        int nTop;
        int nHeight;
        int nFirst;
        int nEnd;
    };
    const Case kCases[] = {
        {100, 400, 300, 19, 37},                      // rows at y 382 to 688
        {100, 0, 300, 0, 15},                         // y 40 to 292
        {100, 0, 39, 0, 0},                           // the first row lies below the window
        {100, 0, 40, 0, 1},                           // its top on the window's bottom edge
        {10, 400, 300, 10, 10},                       // scrolled past the rows
        {0, 0, 300, 0, 0},       {100, 23, 17, 0, 1}, // y 40: 23 - 18 <= 40 <= 40
        {100, 59, 10, 1, 2},                          // y 40 is above 59 - 18; y 58 is in
    };
    for (const Case& c : kCases) {
        const auto [nFirst, nEnd] = AllShown(c.nDirs).RowsInSight(c.nTop, c.nHeight);
        EXPECT_EQ(nFirst, c.nFirst) << c.nDirs << " " << c.nTop << " " << c.nHeight;
        EXPECT_EQ(nEnd, c.nEnd) << c.nDirs << " " << c.nTop << " " << c.nHeight;
    }
}

// Ten rows put the total at 238 and the two lines after it at 256 and 274.
TEST(ReportLayoutTest, ClosingLinesInSightFollowTheRowsRule)
{
    struct Case
    {
        int nTop;
        int nHeight;
        int nFirst;
        int nEnd;
    };
    const Case kCases[] = {
        {0, 300, 0, 3},   // all of them
        {0, 237, 0, 0},   // the total lies below the window
        {0, 238, 0, 1},   // its top on the window's bottom edge
        {257, 100, 1, 3}, // 238 is above 257 - 18; 256 is in
        {293, 100, 3, 3}, // scrolled past them
    };
    const CReportLayout layout = AllShown(10, 3);
    for (const Case& c : kCases) {
        const auto [nFirst, nEnd] = layout.ClosingLinesInSight(c.nTop, c.nHeight);
        EXPECT_EQ(nFirst, c.nFirst) << c.nTop << " " << c.nHeight;
        EXPECT_EQ(nEnd, c.nEnd) << c.nTop << " " << c.nHeight;
    }
}

TEST(ReportLayoutTest, PagesMatchPlacingTheLinesOneAfterAnother)
{
    for (int nRows : {0, 1, 2, 5, 17, 40}) {
        for (int nPageHeight : {17, 18, 30, 57, 58, 59, 76, 100, 333, 1000}) {
            for (const auto& [nText, nClosing] :
                 {std::pair{0, 1}, {15, 1}, {18, 1}, {40, 1}, {15, 3}, {18, 2}}) {
                if (5 + nText > nPageHeight || 18 * (nClosing - 1) + nText > nPageHeight)
                    continue; // no page is smaller than the header or the closing lines
                const CReportLayout layout = AllShown(nRows, nClosing);
                const TPlacement expected =
                    Place(std::vector<int>(static_cast<std::size_t>(nRows), 1), nClosing,
                          nPageHeight, nText);
                const int nPages = layout.PageCount(nPageHeight, nText);
                ASSERT_EQ(nPages, static_cast<int>(expected.pageTop.size()))
                    << nRows << " " << nPageHeight << " " << nText;
                std::vector<int> itemPage(static_cast<std::size_t>(nRows) + 2, 0);
                for (int p = 1; p <= nPages; ++p) {
                    const CReportLayout::TPage page = layout.Page(p, nPageHeight, nText);
                    EXPECT_EQ(page.nTop, expected.pageTop[static_cast<std::size_t>(p - 1)])
                        << nRows << " " << nPageHeight << " " << nText << " page " << p;
                    if (page.bHeader)
                        itemPage[0] = p;
                    for (int k = page.nFirstRow; k < page.nEndRow; ++k)
                        itemPage[static_cast<std::size_t>(k) + 1] = p;
                    if (page.bTotal)
                        itemPage.back() = p;
                }
                EXPECT_EQ(itemPage, expected.itemPage)
                    << nRows << " " << nPageHeight << " " << nText;
            }
        }
    }
}

TEST(ReportLayoutTest, PrintedRowsTakeTheirLinesAndAPageKeepsARowsLinesTogether)
{
    const std::vector<std::vector<int>> kRowLines = {
        {3},       {1, 4, 1}, {2, 2, 2, 2, 2, 2, 2}, {1, 1, 1, 1, 1, 5, 1, 1}, {7, 1, 7, 1},
        {1, 1, 1}, {12, 1},   {1, 2, 3, 4, 5, 6, 7},
    };
    for (const std::vector<int>& rowLines : kRowLines) {
        for (int nPageHeight : {58, 76, 100, 133, 150, 333}) {
            const int nRows = static_cast<int>(rowLines.size());
            CReportLayout layout = AllShown(nRows, 2);
            layout.SetPrintedLines([&](int k) { return rowLines[static_cast<std::size_t>(k)]; });
            const TPlacement expected = Place(rowLines, 2, nPageHeight, 15);
            const int nPages = layout.PageCount(nPageHeight, 15);
            ASSERT_EQ(nPages, static_cast<int>(expected.pageTop.size()))
                << ::testing::PrintToString(rowLines) << " " << nPageHeight;
            std::vector<int> itemPage(rowLines.size() + 2, 0);
            for (int p = 1; p <= nPages; ++p) {
                const CReportLayout::TPage page = layout.Page(p, nPageHeight, 15);
                EXPECT_EQ(page.nTop, expected.pageTop[static_cast<std::size_t>(p - 1)])
                    << ::testing::PrintToString(rowLines) << " " << nPageHeight << " page " << p;
                itemPage[0] = page.bHeader ? p : itemPage[0];
                for (int k = page.nFirstRow; k < page.nEndRow; ++k)
                    itemPage[static_cast<std::size_t>(k) + 1] = p;
                itemPage.back() = page.bTotal ? p : itemPage.back();
            }
            EXPECT_EQ(itemPage, expected.itemPage)
                << ::testing::PrintToString(rowLines) << " " << nPageHeight;
        }
    }
}

TEST(ReportLayoutTest, PrintedLinesMoveTheRowsBelowOnPaperOnly)
{
    CReportLayout layout = AllShown(4, 2);
    layout.SetPrintedLines([](int k) { return k == 1 ? 3 : 1; });
    EXPECT_EQ(layout.PrintedLines(1), 3);
    EXPECT_EQ(layout.PrintedLines(2), 1);
    EXPECT_EQ(layout.PrintedRowTop(1), 58);
    EXPECT_EQ(layout.PrintedRowTop(2), 58 + 54);
    EXPECT_EQ(layout.PrintedClosingTop(0), 40 + 18 * 6 + 18);
    EXPECT_EQ(layout.PrintedClosingTop(1), 40 + 18 * 7 + 18);
    EXPECT_EQ(layout.RowTop(2), 76) << "the screen keeps one line a row";
    EXPECT_EQ(layout.ScrollHeight(), 40 + 18 * 5 + 18 * 2);
    // A row whose last line would cross the page's bottom starts the next page.
    // Page 1 holds 40 to 130: rows 0 (40-58) and 1 (58-112); row 2 ends at 130.
    EXPECT_EQ(layout.Page(1, 130, 15).nEndRow, 3);
    EXPECT_EQ(layout.Page(1, 111, 15).nEndRow, 1);
    EXPECT_EQ(layout.Page(2, 111, 15).nTop, 58);
    EXPECT_EQ(layout.Page(2, 111, 15).nFirstRow, 1);
    layout.Build(4, nullptr, 2);
    EXPECT_EQ(layout.PrintedRowTop(2), 76) << "a new table prints one line a row until told";
}

TEST(ReportLayoutTest, APageOutsideTheReportIsEmpty)
{
    const CReportLayout layout = AllShown(3);
    for (int nPage : {0, 2, -1}) {
        const CReportLayout::TPage page = layout.Page(nPage, 1000, 15);
        EXPECT_EQ(page.nFirstRow, page.nEndRow) << nPage;
        EXPECT_FALSE(page.bHeader || page.bTotal) << nPage;
    }
}

TEST(ReportLayoutTest, ATallerFontOrAWiderFigureGrowsTheRowsAndTheBar)
{
    struct Case
    {
        const char* name;
        int nTextHeight;
        int nBytesWidth;
        int nFigureWidth;
        int nPitch;
        int nFirstRowTop;
        int nBytesRight;
        int nFrameWidth;
        int nPathX;
    };
    const Case kCases[] = {
        {"an ordinary font", 15, 60, 110, 18, 40, 100, 202, 225},
        {"text as high as the frame", 16, 88, 150, 18, 40, 100, 202, 225},
        {"a taller font", 22, 60, 110, 24, 52, 100, 202, 225},
        {"a figure wider than its column", 15, 95, 150, 18, 40, 107, 202, 225},
        {"a figure and share wider than the frame", 30, 150, 260, 32, 68, 162, 263, 286},
    };
    for (const Case& c : kCases) {
        const CReportLayout::TMetrics m =
            CReportLayout::MetricsFor(c.nTextHeight, c.nBytesWidth, c.nFigureWidth);
        EXPECT_EQ(m.nRowPitch, c.nPitch) << c.name;
        EXPECT_EQ(m.nFrameHeight, c.nPitch - 2) << c.name;
        EXPECT_EQ(m.nFirstRowTop, c.nFirstRowTop) << c.name;
        EXPECT_EQ(m.nBytesRight, c.nBytesRight) << c.name;
        EXPECT_EQ(m.nFrameWidth, c.nFrameWidth) << c.name;
        EXPECT_EQ(m.PathX(), c.nPathX) << c.name;
        EXPECT_GE(m.nBytesRight - c.nBytesWidth, m.BarX()) << c.name;
        EXPECT_LT(m.nBytesRight - c.nBytesWidth + c.nFigureWidth,
                  CReportLayout::kFrameX + m.nFrameWidth)
            << c.name;
    }
}

TEST(ReportLayoutTest, TheRowsAndTheFindRuleFollowTheRowPitch)
{
    CReportLayout layout = AllShown(10);
    layout.SetMetrics(CReportLayout::MetricsFor(22, 60, 110)); // rows 24 apart from 52
    EXPECT_EQ(layout.RowTop(2), 52 + 48);
    EXPECT_EQ(layout.RowAt(52 + 24 * 3 + 23), 3);
    EXPECT_EQ(layout.TotalTop(), 52 + 24 * 11);
    // The hit is taken at 28 + 24 nPos and is in sight 48 pixels from an edge.
    EXPECT_EQ(layout.ScrollToFind(1, 400), std::nullopt);
    EXPECT_EQ(layout.ScrollToFind(0, 400), 0);
    EXPECT_EQ(layout.ScrollToFind(20, 400), 28 + 24 * 20 - 200);
    EXPECT_EQ(layout.RowsInSight(0, 100), std::make_pair(0, 3));
}
