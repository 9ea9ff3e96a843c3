// SPDX-License-Identifier: MIT
#include "kelvo/ui/ReportLayout.h"

#include <algorithm>
#include <climits>

void CReportLayout::Build(int nDirs, const std::function<bool(int)>& isShown, int nClosingLines)
{
    m_nDirs = nDirs;
    m_nClosingLines = nClosingLines;
    m_bAll = !isShown;
    m_shown.clear();
    if (m_bAll)
        return;
    for (int p = 0; p < nDirs; ++p)
        if (isShown(p))
            m_shown.push_back(p);
}

CReportLayout::TMetrics CReportLayout::MetricsFor(int nTextHeight, int nBytesWidth,
                                                  int nFigureWidth)
{
    TMetrics metrics;
    metrics.nFrameHeight = std::max(kFrameHeight, nTextHeight);
    metrics.nRowPitch = metrics.nFrameHeight + (kRowPitch - kFrameHeight);
    // The header keeps two rows' room above the first row, as at 18.
    metrics.nFirstRowTop = kFirstRowTop + 2 * (metrics.nRowPitch - kRowPitch);
    // The bytes text starts inside the bar, its share ends inside the frame.
    metrics.nBytesRight = std::max(kBytesRight, metrics.BarX() + 1 + nBytesWidth);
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
    const auto it = std::lower_bound(m_shown.begin(), m_shown.end(), nPos);
    return it != m_shown.end() && *it == nPos ? static_cast<int>(it - m_shown.begin()) : -1;
}

std::pair<int, int> CReportLayout::RowsInSight(int nTop, int nHeight) const
{
    // Smallest k with RowTop(k) >= nTop - pitch; largest with RowTop(k) <= nTop + nHeight.
    const int nPitch = RowPitch();
    const int nLow = nTop - nPitch - m_metrics.nFirstRowTop;
    const int nFirst = nLow <= 0 ? 0 : (nLow + nPitch - 1) / nPitch;
    const int nHigh = nTop + nHeight - m_metrics.nFirstRowTop;
    const int nEnd = nHigh < 0 ? 0 : nHigh / nPitch + 1;
    const int nCount = ShownCount();
    return {std::min(nFirst, nCount), std::clamp(nEnd, std::min(nFirst, nCount), nCount)};
}

int CReportLayout::RowAt(int y) const
{
    if (y < m_metrics.nFirstRowTop)
        return -1;
    const int k = (y - m_metrics.nFirstRowTop) / RowPitch();
    return k < ShownCount() ? k : -1;
}

int CReportLayout::ClosingLineAt(int y) const
{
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
    if (y + RowPitch() > nTop + nHeight)
        return std::max(0, std::min(y, y + RowPitch() - nHeight)); // its top, at least
    return nTop;
}

std::optional<int> CReportLayout::ScrollToFind(int nPos, int nHeight) const
{
    // The hit is taken one row above its place, 22 at the ordinary font.
    const int nFindRowTop = m_metrics.nFirstRowTop - RowPitch();
    const int nFindMargin = 2 * RowPitch();
    const long long y = static_cast<long long>(RowPitch()) * nPos + nFindRowTop;
    if (y >= nFindMargin && y <= nHeight - nFindMargin)
        return std::nullopt;
    const long long top = y - nHeight / 2;
    return top < 0 ? 0 : static_cast<int>(std::min<long long>(top, INT_MAX));
}

int CReportLayout::RowsPerPage(int nPageHeight) const
{
    return std::max(1, nPageHeight / RowPitch());
}

int CReportLayout::FirstPageRows(int nPageHeight) const
{
    return std::max(0, (nPageHeight - m_metrics.nFirstRowTop) / RowPitch());
}

int CReportLayout::PageOfRow(int k, int nPageHeight) const
{
    const int nFirst = FirstPageRows(nPageHeight);
    return k < nFirst ? 1 : 2 + (k - nFirst) / RowsPerPage(nPageHeight);
}

// The top of a page that starts with a row (every page but the first).
int CReportLayout::RowPagesTop(int nPage, int nPageHeight) const
{
    if (nPage <= 1)
        return 0;
    return RowTop(FirstPageRows(nPageHeight) + (nPage - 2) * RowsPerPage(nPageHeight));
}

bool CReportLayout::TotalFitsAfterRows(int nPageHeight, int nTextHeight) const
{
    const int nLastPage = ShownCount() > 0 ? PageOfRow(ShownCount() - 1, nPageHeight) : 1;
    return ClosingTop(m_nClosingLines - 1) + nTextHeight <=
           RowPagesTop(nLastPage, nPageHeight) + nPageHeight;
}

int CReportLayout::PageCount(int nPageHeight, int nTextHeight) const
{
    const int nLastPage = ShownCount() > 0 ? PageOfRow(ShownCount() - 1, nPageHeight) : 1;
    return TotalFitsAfterRows(nPageHeight, nTextHeight) ? nLastPage : nLastPage + 1;
}

CReportLayout::TPage CReportLayout::Page(int nPage, int nPageHeight, int nTextHeight) const
{
    TPage page;
    const int nCount = PageCount(nPageHeight, nTextHeight);
    if (nPage < 1 || nPage > nCount)
        return page;
    const int nFirst = FirstPageRows(nPageHeight);
    const int nPer = RowsPerPage(nPageHeight);
    const int nBegin = nPage == 1 ? 0 : nFirst + (nPage - 2) * nPer;
    const int nEnd = nPage == 1 ? nFirst : nBegin + nPer;
    page.nFirstRow = std::min(nBegin, ShownCount());
    page.nEndRow = std::min(nEnd, ShownCount());
    page.bHeader = nPage == 1;
    page.bTotal = nPage == nCount;
    const bool bTotalAlone = page.bTotal && !TotalFitsAfterRows(nPageHeight, nTextHeight);
    page.nTop = bTotalAlone ? TotalTop() : RowPagesTop(nPage, nPageHeight);
    if (bTotalAlone)
        page.nFirstRow = page.nEndRow = ShownCount();
    return page;
}
