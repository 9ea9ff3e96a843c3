// SPDX-License-Identifier: MIT
#include "platform/gui/DC.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sstream>
#include <utility>
#include <vector>

namespace {

// Draws through CDC onto small in-memory images and checks single pixels, so the rules on which
// edge pixels belong to a shape are pinned down exactly. Most tests build a Canvas, draw on its dc
// and read back through At or Row, which go through GetPixel of the same context. The test of
// device pixel ratios works on a QImage of its own instead, and LineRuns reduces that image to one
// painted span for each step along the line. Colours are compared exactly, so any smoothing at an
// edge would fail a test.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);

// A white image with a context drawing on it.
struct Canvas
{
    // The image is filled before the context is attached, so a pixel that is not white later was
    // painted by the test.
    explicit Canvas(int cx = 40, int cy = 30) : image(cx, cy, QImage::Format_RGB32)
    {
        image.fill(Qt::white);
        dc.AttachDevice(&image);
    }
    COLORREF At(int x, int y) const { return dc.GetPixel(x, y); }
    // The painted pixels of a row between x0 and x1 inclusive, as a string
    // of '#' (not white) and '.' (white).
    std::string Row(int y, int x0, int x1) const
    {
        std::string s;
        for (int x = x0; x <= x1; ++x)
            s += At(x, y) == kWhite ? '.' : '#';
        return s;
    }
    // Declared before dc: members are destroyed in reverse order, so the image is still there when
    // the context attached to it goes.
    QImage image;
    CDC dc;
};

TEST(CDCTest, LineIncludesStartAndExcludesEnd)
{
    struct Case
    {
        CPoint from, to;
        std::vector<CPoint> painted;
        std::vector<CPoint> unpainted;
    };
    // Covers both horizontal directions, a vertical, a diagonal and a line of no length. From
    // (2,5) to (6,5) columns 2 to 5 are painted; drawn backwards it is columns 6 to 3, because the
    // end left out is the one LineTo names. A line from a point to itself paints nothing.
    const Case cases[] = {
        {{2, 5}, {6, 5}, {{2, 5}, {3, 5}, {5, 5}}, {{6, 5}, {1, 5}}},
        {{6, 5}, {2, 5}, {{6, 5}, {3, 5}}, {{2, 5}, {7, 5}}},
        {{4, 1}, {4, 4}, {{4, 1}, {4, 3}}, {{4, 4}, {4, 0}}},
        {{1, 1}, {4, 4}, {{1, 1}, {2, 2}, {3, 3}}, {{4, 4}}},
        {{3, 3}, {3, 3}, {}, {{3, 3}}},
    };
    for (const Case& c : cases) {
        Canvas canvas;
        CPen pen(PS_SOLID, 1, kRed);
        canvas.dc.SelectObject(&pen);
        canvas.dc.MoveTo(c.from);
        canvas.dc.LineTo(c.to);
        for (const CPoint& p : c.painted)
            EXPECT_EQ(canvas.At(p.x, p.y), kRed) << p.x << "," << p.y;
        for (const CPoint& p : c.unpainted)
            EXPECT_EQ(canvas.At(p.x, p.y), kWhite) << p.x << "," << p.y;
        // LineTo moves the position to its end point even though it leaves that pixel unpainted;
        // the next LineTo relies on this.
        EXPECT_EQ(canvas.dc.GetCurrentPosition(), c.to);
    }
}

// The first line paints columns 1 to 4 and leaves out (5,1). The second starts there and paints
// it, so a chain of lines has no gap and no pixel is missing at the corner. No pen is selected, so
// this also checks that the default one is black.
TEST(CDCTest, ConnectedLinesPaintTheInnerCorner)
{
    Canvas canvas;
    canvas.dc.MoveTo(1, 1);
    canvas.dc.LineTo(5, 1);
    canvas.dc.LineTo(5, 4);
    EXPECT_EQ(canvas.Row(1, 0, 6), ".#####.");
    EXPECT_EQ(canvas.At(5, 3), RGB(0, 0, 0));
    EXPECT_EQ(canvas.At(5, 4), kWhite);
}

// The pattern starts afresh at the point given to MoveTo. From column 0 the even columns 0 to 8
// are painted; from column 1 the odd ones, 1, 3 and 5. It does not hang on absolute device
// columns.
TEST(CDCTest, DottedPenIsOneOnOneOffFromEachMoveTo)
{
    Canvas canvas;
    CPen dotted(PS_DOT, 1, kRed);
    canvas.dc.SelectObject(&dotted);
    canvas.dc.MoveTo(0, 2);
    canvas.dc.LineTo(9, 2);
    EXPECT_EQ(canvas.Row(2, 0, 9), "#.#.#.#.#.");
    canvas.dc.MoveTo(1, 4);
    canvas.dc.LineTo(6, 4);
    EXPECT_EQ(canvas.Row(4, 0, 6), ".#.#.#.");
}

// A pen of width 3 on row 5 covers rows 4 to 6. Its ends are flat: columns 10 to 59 are painted,
// and the width adds nothing before the start or at the excluded end.
TEST(CDCTest, WidePenCoversItsWidthAcrossTheLine)
{
    Canvas canvas(80, 20);
    CPen wide(PS_SOLID, 3, RGB(0, 0, 0));
    canvas.dc.SelectObject(&wide);
    canvas.dc.MoveTo(10, 5);
    canvas.dc.LineTo(60, 5);
    for (int y : {4, 5, 6}) {
        EXPECT_EQ(canvas.At(10, y), RGB(0, 0, 0)) << y;
        EXPECT_EQ(canvas.At(59, y), RGB(0, 0, 0)) << y;
        EXPECT_EQ(canvas.At(60, y), kWhite) << y;
        EXPECT_EQ(canvas.At(9, y), kWhite) << y;
    }
    EXPECT_EQ(canvas.At(30, 3), kWhite);
    EXPECT_EQ(canvas.At(30, 7), kWhite);
}

// The painted device pixels of one line across its major axis: for each
// step along the axis (a device column, or a row for a steep line) the first
// and last painted pixel across it, or none.
struct Runs
{
    std::vector<std::pair<int, int>> spans; // (first, last); first > last for none
    bool bHoles = false;                    // a span with white inside it
};

// Walks the image one step at a time along the major axis and collects the painted positions
// across it. Any pixel that is not pure white counts as painted, so a faint smoothed one does too.
Runs LineRuns(const QImage& image, bool bMajorX)
{
    Runs runs;
    const int nAlong = bMajorX ? image.width() : image.height();
    const int nAcross = bMajorX ? image.height() : image.width();
    for (int a = 0; a < nAlong; ++a) {
        std::vector<int> painted;
        for (int c = 0; c < nAcross; ++c) {
            const QRgb rgb = bMajorX ? image.pixel(a, c) : image.pixel(c, a);
            if (rgb != QColor(Qt::white).rgb())
                painted.push_back(c);
        }
        if (painted.empty()) {
            // A step without paint still gets an entry, so that the index into spans stays equal
            // to the device column or row.
            runs.spans.emplace_back(1, 0);
            continue;
        }
        runs.spans.emplace_back(painted.front(), painted.back());
        // Positions 3, 4 and 6 span 6 - 3 + 1 = 4 pixels but only 3 are painted, so there is a
        // hole. Once set, the flag stays set for the whole image.
        runs.bHoles =
            runs.bHoles || painted.back() - painted.front() + 1 != static_cast<int>(painted.size());
    }
    return runs;
}

// At 1.5 and 2 device pixels a logical pixel, a line is as solid as at 1:
// every device column (or row) between its ends is painted without holes
// and touches the next, whatever its slope and pen width.
TEST(CDCTest, LinesStaySolidAtEveryDevicePixelRatio)
{
    struct Case
    {
        CPoint from, to;
        int width;
    };
    const Case cases[] = {
        {{2, 4}, {40, 4}, 2},  {{2, 4}, {40, 16}, 1},  {{2, 16}, {40, 4}, 3},
        {{8, 2}, {14, 26}, 1}, {{20, 2}, {20, 26}, 3}, {{2, 10}, {40, 10}, 1},
    };
    for (const double dpr : {1.0, 1.5, 2.0}) {
        for (const Case& c : cases) {
            QImage image(static_cast<int>(48 * dpr), static_cast<int>(30 * dpr),
                         QImage::Format_RGB32);
            image.setDevicePixelRatio(dpr);
            image.fill(Qt::white);
            {
                // The inner block ends the pen and the context before the image is examined.
                CDC dc;
                dc.AttachDevice(&image);
                CPen pen(PS_SOLID, c.width, RGB(0, 0, 0));
                dc.SelectObject(&pen);
                dc.MoveTo(c.from);
                dc.LineTo(c.to);
            }
            // The line is measured along the axis on which it runs farther: (8,2) to (14,26) goes
            // 6 across and 24 down, so it is examined row by row. A tie counts as horizontal.
            const bool bMajorX = std::abs(c.to.x - c.from.x) >= std::abs(c.to.y - c.from.y);
            const Runs runs = LineRuns(image, bMajorX);
            const int nFrom = bMajorX ? std::min(c.from.x, c.to.x) : std::min(c.from.y, c.to.y);
            const int nTo = bMajorX ? std::max(c.from.x, c.to.x) : std::max(c.from.y, c.to.y);
            std::ostringstream where;
            where << "scale " << dpr << ", (" << c.from.x << "," << c.from.y << ") to (" << c.to.x
                  << "," << c.to.y << ") width " << c.width;
            EXPECT_FALSE(runs.bHoles) << where.str();
            // The device pixels of the logical ones strictly inside the ends.
            const int nFirst = static_cast<int>(std::ceil((nFrom + 1) * dpr));
            // From 2 to 40 at scale 1.5, nFirst is ceil(4.5) = 5 and nLast is 58 - 1 = 57. The
            // ends are left out because they may be covered only in part, and spans[nAt + 1] below
            // stays inside the image.
            const int nLast = static_cast<int>((nTo - 1) * dpr) - 1;
            for (int a = nFirst; a <= nLast; ++a) {
                const auto nAt = static_cast<std::size_t>(a);
                const auto [first, last] = runs.spans[nAt];
                // Stops the test here, since the checks below would otherwise compare the
                // placeholder (1, 0) as if it were a span.
                ASSERT_LE(first, last) << where.str() << ": nothing at " << a;
                // The cast rounds down, so width 3 at scale 1.5 must cover at least 4 device
                // pixels and width 1 at least 1.
                EXPECT_GE(last - first + 1, static_cast<int>(c.width * dpr))
                    << where.str() << ": thin at " << a;
                const auto [nextFirst, nextLast] = runs.spans[nAt + 1];
                // Neighbouring spans may meet at a corner but must not leave a gap: after a span
                // of 4 to 5, the next may start at 6 at the latest, or end at 3 at the earliest.
                EXPECT_TRUE(nextFirst <= last + 1 && nextLast >= first - 1)
                    << where.str() << ": a step at " << a;
            }
        }
    }
}

TEST(CDCTest, FillSolidRectExcludesRightAndBottom)
{
    struct Case
    {
        CRect rc;
        std::vector<std::string> rows; // rows 2..5, columns 1..6
    };
    // The first rectangle covers columns 2 to 5 and rows 3 and 4. One whose right or bottom edge
    // does not lie beyond its left or top edge paints nothing; the edges are not swapped.
    const Case cases[] = {
        {CRect(2, 3, 6, 5), {"......", ".####.", ".####.", "......"}},
        {CRect(1, 2, 2, 3), {"#.....", "......", "......", "......"}},
        {CRect(6, 3, 2, 5), {"......", "......", "......", "......"}},
        {CRect(2, 5, 6, 3), {"......", "......", "......", "......"}},
        {CRect(2, 3, 2, 5), {"......", "......", "......", "......"}},
    };
    for (const Case& c : cases) {
        Canvas canvas;
        canvas.dc.FillSolidRect(&c.rc, kRed);
        for (int y = 2; y <= 5; ++y)
            EXPECT_EQ(canvas.Row(y, 1, 6), c.rows[static_cast<std::size_t>(y - 2)])
                << c.rc.left << "," << c.rc.top << "," << c.rc.right << "," << c.rc.bottom
                << " row " << y;
        // The fill colour stays behind as the background colour, even when the rectangle was empty
        // and nothing was painted.
        EXPECT_EQ(canvas.dc.GetBkColor(), kRed);
    }
}

TEST(CDCTest, SelectObjectReturnsTheReplacedObject)
{
    Canvas canvas;
    CPen first(PS_SOLID, 1, kRed);
    CPen second(PS_DOT, 1, kRed);
    // The default pen comes back as a real object, not null, so that a caller can put it back when
    // done.
    CPen* pDefault = canvas.dc.SelectObject(&first);
    ASSERT_NE(pDefault, nullptr);
    EXPECT_EQ(canvas.dc.SelectObject(&second), &first);
    EXPECT_EQ(canvas.dc.SelectObject(pDefault), &second);

    CFont font;
    font.CreateFont(-12, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    CFont* pDefaultFont = canvas.dc.SelectObject(&font);
    EXPECT_EQ(pDefaultFont->GetQFont(), QApplication::font());
    EXPECT_EQ(canvas.dc.SelectObject(pDefaultFont), &font);

    CFont empty; // never created: selecting it changes nothing
    EXPECT_EQ(canvas.dc.SelectObject(&empty), pDefaultFont);
    EXPECT_EQ(canvas.dc.GetCurrentFont(), pDefaultFont);
}

TEST(CDCTest, TextCellStartsAtTheGivenPointAndExtentIsAdvanceByCell)
{
    Canvas canvas(200, 60);
    CFont font;
    font.CreateFont(-20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, FF_SWISS, "Arial");
    canvas.dc.SelectObject(&font);
    // Takes the metrics for the image the text is drawn on, since font metrics can differ from one
    // paint device to another.
    const QFontMetrics fm(font.GetQFont(), &canvas.image);
    const CSize extent = canvas.dc.GetTextExtent("Hello");
    EXPECT_EQ(extent.cx, fm.horizontalAdvance(QStringLiteral("Hello")));
    EXPECT_EQ(extent.cy, fm.ascent() + fm.descent());

    // Opaque: the whole cell takes the background colour.
    canvas.dc.SetBkColor(RGB(0, 0, 255));
    canvas.dc.SetTextColor(kRed);
    canvas.dc.TextOut(10, 7, CString("Hello"));
    // The four outer checks below bound the cell: it starts at (10,7) and ends just before 10 + cx
    // and 7 + cy, so text painted side by side neither overlaps nor leaves a gap.
    EXPECT_EQ(canvas.At(10, 7), RGB(0, 0, 255));
    EXPECT_EQ(canvas.At(10 + extent.cx - 1, 7 + extent.cy - 1), RGB(0, 0, 255));
    EXPECT_EQ(canvas.At(9, 7), kWhite);
    EXPECT_EQ(canvas.At(10, 6), kWhite);
    EXPECT_EQ(canvas.At(10 + extent.cx, 7), kWhite);
    EXPECT_EQ(canvas.At(10, 7 + extent.cy), kWhite);
}

TEST(CDCTest, TransparentTextOnlyTouchesGlyphs)
{
    Canvas canvas(200, 60);
    canvas.dc.SetBkMode(TRANSPARENT);
    canvas.dc.SetTextColor(kRed);
    canvas.dc.TextOut(10, 10, CString("I"));
    const CSize extent = canvas.dc.GetTextExtent("I");
    int red = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 200; ++x)
            if (canvas.At(x, y) != kWhite) {
                ++red;
                EXPECT_GE(x, 10);
                EXPECT_LT(x, 10 + extent.cx);
                EXPECT_GE(y, 10);
                EXPECT_LT(y, 10 + extent.cy);
            }
    // The checks in the loop pass when nothing is drawn at all; this one makes sure the letter
    // was.
    EXPECT_GT(red, 0);
    EXPECT_EQ(canvas.At(10, 10), kWhite); // the cell's corner is not a glyph pixel
}

TEST(CDCTest, MemoryContextCopiesAndStretchesExactly)
{
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(nullptr, 4, 2));
    BITMAP info{};
    ASSERT_GT(bitmap.GetBitmap(&info), 0);
    EXPECT_EQ(info.bmWidth, 4);
    EXPECT_EQ(info.bmHeight, 2);

    CDC mem;
    mem.CreateCompatibleDC(nullptr);
    CBitmap* pOld = mem.SelectObject(&bitmap);
    ASSERT_NE(pOld, nullptr);
    // The left half of the 4 by 2 bitmap is red and the right half green, so a copy that is
    // shifted or mirrored shows at the seam.
    mem.FillSolidRect(0, 0, 2, 2, kRed);
    mem.FillSolidRect(2, 0, 2, 2, RGB(0, 255, 0));
    EXPECT_EQ(mem.GetPixel(3, 1), RGB(0, 255, 0));

    Canvas canvas;
    canvas.dc.BitBlt(5, 5, 4, 2, &mem, 0, 0, SRCCOPY);
    EXPECT_EQ(canvas.Row(5, 4, 9), ".####.");
    EXPECT_EQ(canvas.At(6, 6), kRed);
    EXPECT_EQ(canvas.At(7, 6), RGB(0, 255, 0));

    // Doubles both sides: source columns 0 and 1 fill columns 0 to 3, and 2 and 3 fill columns 4
    // to 7. The pixels on both sides of the seam must keep their pure colours.
    canvas.dc.StretchBlt(0, 10, 8, 4, &mem, 0, 0, 4, 2, SRCCOPY);
    EXPECT_EQ(canvas.At(3, 13), kRed);
    EXPECT_EQ(canvas.At(4, 10), RGB(0, 255, 0));
    EXPECT_EQ(canvas.At(7, 13), RGB(0, 255, 0));
    EXPECT_EQ(canvas.At(8, 13), kWhite);
    EXPECT_EQ(mem.SelectObject(pOld), &bitmap);
}

TEST(CDCTest, PixelBuffersAreDrawnAtTheirPlaceAndScaledWithoutSmoothing)
{
    // 2 x 2: red, green / blue, black.
    const std::vector<std::uint32_t> pixels = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFF000000u};
    const struct
    {
        int x, y, cx, cy;
    } kCases[] = {{3, 4, 2, 2}, {10, 6, 8, 6}, {0, 0, 3, 5}};
    // The middle pixel of an odd size belongs to the first half: for a width of 3, nHalfX is 2, so
    // column x + 1 must still be red.
    for (const auto& c : kCases) {
        Canvas canvas;
        ASSERT_TRUE(canvas.dc.DrawPixels(c.x, c.y, c.cx, c.cy, pixels.data(), 2, 2));
        const int nHalfX = (c.cx + 1) / 2;
        const int nHalfY = (c.cy + 1) / 2;
        EXPECT_EQ(canvas.At(c.x, c.y), kRed) << c.cx;
        EXPECT_EQ(canvas.At(c.x + c.cx - 1, c.y), RGB(0, 255, 0)) << c.cx;
        EXPECT_EQ(canvas.At(c.x, c.y + c.cy - 1), RGB(0, 0, 255)) << c.cx;
        EXPECT_EQ(canvas.At(c.x + c.cx - 1, c.y + c.cy - 1), RGB(0, 0, 0)) << c.cx;
        EXPECT_EQ(canvas.At(c.x + nHalfX - 1, c.y + nHalfY - 1), kRed) << "no blend at the seam";
        EXPECT_EQ(canvas.At(c.x + c.cx, c.y), kWhite) << "nothing past the rectangle";
        // A rectangle that starts on row 0 has no row above it to look at.
        if (c.y > 0) {
            EXPECT_EQ(canvas.At(c.x, c.y - 1), kWhite);
        }
    }
    Canvas canvas;
    // A null buffer, an empty source and a context without a device are each refused with FALSE.
    EXPECT_FALSE(canvas.dc.DrawPixels(0, 0, 4, 4, nullptr, 2, 2));
    EXPECT_FALSE(canvas.dc.DrawPixels(0, 0, 4, 4, pixels.data(), 0, 2));
    CDC unattached;
    EXPECT_FALSE(unattached.DrawPixels(0, 0, 4, 4, pixels.data(), 2, 2));
}

// The right and bottom edges are excluded: the corners 1,1 and 5,4 give columns 1 to 4 and rows 1
// to 3. The outline lies inside those bounds, which leaves only (2,2) and (3,2) to the brush.
TEST(CDCTest, RectangleOutlinesInPenAndFillsInBrush)
{
    Canvas canvas;
    CBrush brush(RGB(0, 0, 255));
    canvas.dc.SelectObject(&brush);
    canvas.dc.Rectangle(1, 1, 5, 4);
    EXPECT_EQ(canvas.Row(1, 0, 5), ".####.");
    EXPECT_EQ(canvas.At(2, 2), RGB(0, 0, 255));
    EXPECT_EQ(canvas.At(4, 2), RGB(0, 0, 0));
    EXPECT_EQ(canvas.Row(3, 0, 5), ".####.");
    EXPECT_EQ(canvas.Row(4, 0, 5), "......");
}

TEST(CDCTest, ViewportOriginShiftsAndClipLimitsDrawing)
{
    Canvas canvas;
    canvas.dc.SetViewportOrg(10, 5);
    canvas.dc.FillSolidRect(0, 0, 2, 1, kRed);
    // The origin is still (10,5) while this row is read, so the check also expects GetPixel to
    // take plain device coordinates; the fill at logical (0,0) shows up in columns 10 and 11.
    EXPECT_EQ(canvas.Row(5, 9, 12), ".##.");
    // Returns the origin from before the move, which is why the result is (10,5) while the new
    // origin is (0,0).
    EXPECT_EQ(canvas.dc.OffsetViewportOrg(-10, -5), CPoint(10, 5));
    EXPECT_EQ(canvas.dc.GetViewportOrg(), CPoint(0, 0));
    const CRect clip(2, 0, 4, 30);
    canvas.dc.IntersectClipRect(&clip);
    canvas.dc.FillSolidRect(0, 10, 8, 1, kRed);
    EXPECT_EQ(canvas.Row(10, 0, 5), "..##..");
}

} // namespace
