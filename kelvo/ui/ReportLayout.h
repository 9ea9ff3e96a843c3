// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

// Where the report's lines go, in report pixels: the header at 5, 5, the
// rows that pass the filter at 40 + 18 k, the closing lines (the total and
// what follows it) from one row below the last, 18 apart, and how the whole report breaks into
// printed pages without cutting a row. Every answer costs O(1) or O(log n), so drawing one screen
// or one page of a huge table costs what is drawn (the pages are found once, in O(pages log n)).
// Those are the sizes at an ordinary font; a taller font or a wider figure text makes the rows and
// the bar grow with it (TMetrics).
class CReportLayout
{
public:
    static constexpr int kHeaderX = 5;
    static constexpr int kHeaderY = 5;
    static constexpr int kFirstRowTop = 40;
    // Pixels from the top of one row to the top of the next, in the window
    // and on paper.
    static constexpr int kRowPitch = 18;
    static constexpr int kScrollWidth = 500;
    // The bar's black frame and where the bytes text ends inside it.
    static constexpr int kFrameX = 10;
    static constexpr int kFrameWidth = 202;
    static constexpr int kFrameHeight = 16;
    static constexpr int kBytesRight = 100;

    // The sizes that follow the font, in report pixels.
    struct TMetrics
    {
        int nRowPitch = kRowPitch;
        int nFrameHeight = kFrameHeight; // the bar's frame, the mark, the selection
        int nFirstRowTop = kFirstRowTop;
        int nBytesRight = kBytesRight; // the bytes text ends here, its share follows
        int nFrameWidth = kFrameWidth;
        int BarX() const { return kFrameX + 1; }
        int BarHeight() const { return nFrameHeight - 2; }
        int BarFullWidth() const { return nFrameWidth - 2; }
        int MarkX() const { return kFrameX + nFrameWidth + 3; }
        int PathX() const { return MarkX() + 10; }
    };
    // The sizes for a font whose lines are nTextHeight high, whose widest
    // bytes text is nBytesWidth wide and nFigureWidth with its share after
    // it: every text within its frame, never smaller than the sizes above.
    static TMetrics MetricsFor(int nTextHeight, int nBytesWidth, int nFigureWidth);
    void SetMetrics(const TMetrics& metrics)
    {
        m_metrics = metrics;
        m_paging = {};
    }
    const TMetrics& Metrics() const { return m_metrics; }
    int RowPitch() const { return m_metrics.nRowPitch; }

    // A page: its top in report pixels, its rows [nFirstRow, nEndRow) in
    // shown-row numbers, and whether it carries the header and the total.
    struct TPage
    {
        int nTop = 0;
        int nFirstRow = 0;
        int nEndRow = 0;
        bool bHeader = false;
        bool bTotal = false;
    };

    // isShown(p): whether display position p passes the filter; null when
    // every position does. nClosingLines: the total and the lines after it.
    void Build(int nDirs, const std::function<bool(int)>& isShown, int nClosingLines = 1);

    int ShownCount() const { return m_bAll ? m_nDirs : static_cast<int>(m_shown.size()); }
    // The display position of shown row k.
    int PositionOf(int k) const { return m_bAll ? k : m_shown[static_cast<std::size_t>(k)]; }
    // The shown row at display position nPos, -1 when the filter hides it.
    int RowOf(int nPos) const;
    int RowTop(int k) const { return m_metrics.nFirstRowTop + RowPitch() * k; }
    int TotalTop() const { return RowTop(ShownCount()) + RowPitch(); }
    int ClosingLineCount() const { return m_nClosingLines; }
    // Closing line i, the total being 0.
    int ClosingTop(int i) const { return TotalTop() + RowPitch() * i; }
    int ScrollHeight() const { return ClosingTop(m_nClosingLines - 1) + RowPitch(); }
    // The shown row whose band of 18 pixels holds y, -1 for none.
    int RowAt(int y) const;
    // The closing line whose band holds y, -1 for none.
    int ClosingLineAt(int y) const;
    // The scroll top that brings row k whole into a window of nHeight now
    // scrolled to nTop, moving as little as it can; the first row brings the
    // header along.
    int ScrollToShow(int k, int nTop, int nHeight) const;
    // Where Find's hit at display position nPos puts a window of nHeight:
    // its row is taken at 22 + 18 nPos, filtered rows counted, and is out of
    // sight within 36 pixels of an edge (two rows), when the scroll top
    // centres it (never negative); none while it is in sight.
    std::optional<int> ScrollToFind(int nPos, int nHeight) const;

    // The shown rows a window sees at scroll position nTop with a client
    // height of nHeight: those whose top y has nTop - 18 <= y <= nTop +
    // nHeight. Returns [first, end).
    std::pair<int, int> RowsInSight(int nTop, int nHeight) const;
    // The closing lines the same window sees, by the same rule: [first, end).
    std::pair<int, int> ClosingLinesInSight(int nTop, int nHeight) const;

    // On paper a row takes as many lines (a pitch each) as its path needs at
    // the page's width: linesOf(k) >= 1 for shown row k. Until this is set,
    // and again after Build, every printed row takes one line, as on the screen.
    void SetPrintedLines(const std::function<int(int)>& linesOf);
    int PrintedLines(int k) const { return LinesBefore(k + 1) - LinesBefore(k); }
    // Where the printed report's rows and closing lines are: the screen's
    // places, moved down by the lines of the rows above.
    int PrintedRowTop(int k) const { return m_metrics.nFirstRowTop + RowPitch() * LinesBefore(k); }
    int PrintedClosingTop(int i) const
    {
        return PrintedRowTop(ShownCount()) + RowPitch() * (1 + i);
    }

    // Pages of nPageHeight report pixels, in the printed report's pixels; a
    // row's lines stay on one page. nTextHeight is the height of the total
    // line's text.
    int PageCount(int nPageHeight, int nTextHeight) const;
    // Page nPage, counted from 1.
    TPage Page(int nPage, int nPageHeight, int nTextHeight) const;

private:
    int LinesBefore(int k) const
    {
        return m_linesBefore.empty() ? k : m_linesBefore[static_cast<std::size_t>(k)];
    }
    // Of nCount lines a pitch apart from nFirstTop, those whose top y has
    // nTop - pitch <= y <= nTop + nHeight.
    std::pair<int, int> LinesInSight(int nFirstTop, int nCount, int nTop, int nHeight) const;
    int FirstRowEndingBelow(int nFrom, int nBottom) const;
    const std::vector<TPage>& Pages(int nPageHeight, int nTextHeight) const;
    std::vector<TPage> Paginate(int nPageHeight, int nTextHeight) const;

    TMetrics m_metrics;
    int m_nDirs = 0;
    int m_nClosingLines = 1;
    bool m_bAll = true;
    std::vector<int> m_shown;       // display positions that pass, when not all do
    std::vector<int> m_linesBefore; // printed lines above each shown row; empty when one a row
    // The pages for the last page size asked for: a page's rows follow from
    // those of the pages before it, so the pages are found all at once.
    struct TPaging
    {
        int nPageHeight = -1;
        int nTextHeight = -1;
        std::vector<TPage> pages;
    };
    mutable TPaging m_paging;
};
