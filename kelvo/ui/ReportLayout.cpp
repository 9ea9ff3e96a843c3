// SPDX-License-Identifier: MIT
#include "kelvo/ui/ReportLayout.h"

#include <algorithm>
#include <climits>

// Converts between display positions, shown rows, pixel places and printed pages. Build sets the
// rows first and discards earlier printed line counts, so SetPrintedLines has to follow it. Screen
// queries are plain arithmetic on the row pitch, while printing goes through m_linesBefore, since
// a printed row may take several lines. Pages are computed on demand and cached; Build, SetMetrics
// and SetPrintedLines empty that cache.
void CReportLayout::Build(int nDirs, const std::function<bool(int)>& isShown, int nClosingLines)
{
    m_nDirs = nDirs;
    m_nClosingLines = nClosingLines;
    m_bAll = !isShown;
    m_shown.clear();
    m_linesBefore.clear();
    m_paging = {};
    if (m_bAll)
        return;
    // Walking upwards leaves m_shown sorted, which the binary search in RowOf needs.
    for (int p = 0; p < nDirs; ++p)
        if (isShown(p))
            m_shown.push_back(p);
}

CReportLayout::TMetrics CReportLayout::MetricsFor(int nTextHeight, int nBytesWidth,
                                                  int nFigureWidth)
{
    TMetrics metrics;
    // A text height of 20 gives a frame of 20, a pitch of 22 and a first row at 40 + 2 * 4 = 48.
    metrics.nFrameHeight = std::max(kFrameHeight, nTextHeight);
    metrics.nRowPitch = metrics.nFrameHeight + (kRowPitch - kFrameHeight);
    // The header keeps two rows' room above the first row, as at 18.
    metrics.nFirstRowTop = kFirstRowTop + 2 * (metrics.nRowPitch - kRowPitch);
    // The bytes text starts inside the bar, its share ends inside the frame.
    metrics.nBytesRight = std::max(kBytesRight, metrics.BarX() + 1 + nBytesWidth);
    // The figure starts where the bytes text starts. With widths 100 and 220 the bytes end at 112,
    // the figure runs from 12 to 232, and the frame becomes 223 wide.
    const int nFigureRight = metrics.nBytesRight - nBytesWidth + nFigureWidth;
    metrics.nFrameWidth = std::max(kFrameWidth, nFigureRight + 1 - kFrameX);
    return metrics;
}

int CReportLayout::RowOf(int nPos) const
{
    if (nPos < 0 || nPos >= m_nDirs)
        return -1;
    if (m_bAll)
        return nPos;
    // For a hidden position the search stops at the next shown one, hence the comparison: with 2,
    // 5 and 9 shown, 5 is row 1, while 6 lands on 9 and gives -1.
    const auto it = std::lower_bound(m_shown.begin(), m_shown.end(), nPos);
    return it != m_shown.end() && *it == nPos ? static_cast<int>(it - m_shown.begin()) : -1;
}

std::pair<int, int> CReportLayout::RowsInSight(int nTop, int nHeight) const
{
    return LinesInSight(m_metrics.nFirstRowTop, ShownCount(), nTop, nHeight);
}

std::pair<int, int> CReportLayout::ClosingLinesInSight(int nTop, int nHeight) const
{
    return LinesInSight(TotalTop(), m_nClosingLines, nTop, nHeight);
}

std::pair<int, int> CReportLayout::LinesInSight(int nFirstTop, int nCount, int nTop,
                                                int nHeight) const
{
    // Smallest k with a top >= nTop - pitch; largest with a top <= nTop + nHeight.
    const int nPitch = RowPitch();
    // With a first top of 40, a pitch of 18 and a window of 200 scrolled to 100, nLow is 42 and
    // nHigh 260, which gives rows [3, 15): tops from 94 to 292.
    const int nLow = nTop - nPitch - nFirstTop;
    const int nFirst = nLow <= 0 ? 0 : (nLow + nPitch - 1) / nPitch;
    const int nHigh = nTop + nHeight - nFirstTop;
    // Division rounds toward zero, so a small negative nHigh would otherwise count the first line
    // as seen.
    const int nEnd = nHigh < 0 ? 0 : nHigh / nPitch + 1;
    // Both ends are limited so that first <= end <= nCount; a window past the last line gets an
    // empty range.
    return {std::min(nFirst, nCount), std::clamp(nEnd, std::min(nFirst, nCount), nCount)};
}

int CReportLayout::RowAt(int y) const
{
    // Without this test a y just above the first row would divide to 0 and hit row 0.
    if (y < m_metrics.nFirstRowTop)
        return -1;
    const int k = (y - m_metrics.nFirstRowTop) / RowPitch();
    return k < ShownCount() ? k : -1;
}

int CReportLayout::ClosingLineAt(int y) const
{
    // The blank row between the last row and the total belongs to neither: RowAt gives -1 there as
    // well.
    if (y < TotalTop())
        return -1;
    const int i = (y - TotalTop()) / RowPitch();
    return i < m_nClosingLines ? i : -1;
}

int CReportLayout::ScrollToShow(int k, int nTop, int nHeight) const
{
    if (k <= 0)
        return 0;
    const int y = RowTop(k);
    if (y < nTop)
        return y;
    // The row's bottom goes to the window's bottom: row 20 at 400, in a window of 200 scrolled to
    // 100, gives 218. A window lower than a row gets the row's top instead.
    if (y + RowPitch() > nTop + nHeight)
        return std::max(0, std::min(y, y + RowPitch() - nHeight)); // its top, at least
    return nTop;
}

std::optional<int> CReportLayout::ScrollToFind(int nPos, int nHeight) const
{
    // The hit is taken one row above its place, 22 at the ordinary font.
    const int nFindRowTop = m_metrics.nFirstRowTop - RowPitch();
    const int nFindMargin = 2 * RowPitch();
    // Computed in long long, as the product can exceed int in a huge table. Position 30 gives 562;
    // in a window of 300 that is beyond 264, so the scroll top becomes 412.
    const long long y = static_cast<long long>(RowPitch()) * nPos + nFindRowTop;
    if (y >= nFindMargin && y <= nHeight - nFindMargin)
        return std::nullopt;
    const long long top = y - nHeight / 2;
    return top < 0 ? 0 : static_cast<int>(std::min<long long>(top, INT_MAX));
}

void CReportLayout::SetPrintedLines(const std::function<int(int)>& linesOf)
{
    m_paging = {};
    // Running sums with one entry more than there are rows: lines of 1, 3 and 1 give 0, 1, 4, 5.
    // The last entry places the closing lines.
    m_linesBefore.assign(1, 0);
    bool bAllOne = true;
    for (int k = 0; k < ShownCount(); ++k) {
        // At least one line a row keeps the sums rising, which the search in FirstRowEndingBelow
        // relies on.
        const int nLines = std::max(1, linesOf(k));
        bAllOne = bAllOne && nLines == 1;
        m_linesBefore.push_back(m_linesBefore.back() + nLines);
    }
    // When every row takes one line, LinesBefore(k) is k itself, so the vector is not needed.
    if (bAllOne)
        m_linesBefore.clear();
}

// The first shown row from nFrom on whose lines reach below nBottom;
// ShownCount() when none does.
int CReportLayout::FirstRowEndingBelow(int nFrom, int nBottom) const
{
    int nLow = nFrom;
    int nHigh = ShownCount();
    while (nLow < nHigh) {
        const int nMid = nLow + (nHigh - nLow) / 2;
        // The top of row nMid + 1 is the bottom of row nMid; a row ending exactly at nBottom still
        // fits.
        if (PrintedRowTop(nMid + 1) <= nBottom)
            nLow = nMid + 1;
        else
            nHigh = nMid;
    }
    return nLow;
}

// The header opens the first page; every other page starts with the row
// that did not end on the page before, and keeps it however tall it is. The
// closing lines go together, after the last row or on a page of their own.
std::vector<CReportLayout::TPage> CReportLayout::Paginate(int nPageHeight, int nTextHeight) const
{
    std::vector<TPage> pages;
    const int nCount = ShownCount();
    TPage page{.bHeader = true};
    for (;;) {
        const int nBottom = page.nTop + nPageHeight;
        page.nEndRow = FirstRowEndingBelow(page.nFirstRow, nBottom);
        // A row taller than the page is put on it regardless, or the loop would never advance. The
        // first page may instead stay without rows and leave the tall row to the next.
        if (!page.bHeader && page.nEndRow == page.nFirstRow && page.nEndRow < nCount)
            ++page.nEndRow;
        if (page.nEndRow < nCount) {
            const int nNext = page.nEndRow;
            pages.push_back(page);
            page = {.nTop = PrintedRowTop(nNext), .nFirstRow = nNext, .nEndRow = nNext};
            continue;
        }
        // The last closing line needs its text height, not a full pitch. After a single one-line
        // row the total is at 76; with text of 16 it ends at 92, so it fits a page of 100 but not
        // one of 90.
        page.bTotal = PrintedClosingTop(m_nClosingLines - 1) + nTextHeight <= nBottom;
        pages.push_back(page);
        if (!page.bTotal)
            pages.push_back({.nTop = PrintedClosingTop(0),
                             .nFirstRow = nCount,
                             .nEndRow = nCount,
                             .bTotal = true});
        return pages;
    }
}

const std::vector<CReportLayout::TPage>& CReportLayout::Pages(int nPageHeight,
                                                              int nTextHeight) const
{
    // An emptied cache holds -1 for both sizes, so the next request with real sizes paginates
    // again.
    if (m_paging.nPageHeight != nPageHeight || m_paging.nTextHeight != nTextHeight)
        m_paging = {nPageHeight, nTextHeight, Paginate(nPageHeight, nTextHeight)};
    return m_paging.pages;
}

int CReportLayout::PageCount(int nPageHeight, int nTextHeight) const
{
    return static_cast<int>(Pages(nPageHeight, nTextHeight).size());
}

CReportLayout::TPage CReportLayout::Page(int nPage, int nPageHeight, int nTextHeight) const
{
    const std::vector<TPage>& pages = Pages(nPageHeight, nTextHeight);
    // A page number out of range gets an empty page: no rows, header or total.
    if (nPage < 1 || nPage > static_cast<int>(pages.size()))
        return {};
    return pages[static_cast<std::size_t>(nPage - 1)];
}
