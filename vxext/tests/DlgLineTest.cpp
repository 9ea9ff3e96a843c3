// SPDX-License-Identifier: MIT
#include "vxext/DlgLine.h"

#include "testsupport/gui/ControlHost.h"
#include "testsupport/gui/Pixels.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// The tests paint a CDlgLine inside a host window and compare the rendered image pixel by pixel
// with the expected colours. A LineCase holds the line's settings and the spans to look at;
// PaintLine builds host and line anew for each image. Background spans matter as much as coloured
// ones, because they show where a stroke must stop.
constexpr COLORREF kLight = RGB(255, 255, 255);
constexpr COLORREF kDark = RGB(63, 63, 63);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kBack = RGB(212, 208, 200); // the host's background

struct Span // a row or column of pixels that must all have one colour
{
    int x0, y0, x1, y1; // inclusive
    COLORREF colour;
};

struct LineCase
{
    const char* name;
    CPoint start;
    CPoint end;
    int depth;
    int width;
    std::vector<Span> spans;
};

// A static item of 120 x 40 with the line in it, painted.
QImage PaintLine(const LineCase& c)
{
    CControlHost host(160, 60);
    CDlgLine line(c.start, c.end, c.depth, c.width);
    host.AddChild(line, "STATIC", "never drawn", CRect(0, 0, 120, 40), SS_LEFT, 10);
    return Render(line.m_hWnd);
}

} // namespace

TEST(DlgLineTest, StrokesLandOnTheirPixels)
{
    // Depths 1 and 2 draw the edges of a box, top and left in one colour, bottom and right in the
    // other, with the width as its height. The raised box, 34 long and 32 wide, leaves the corners
    // (34,0) and (0,32) to neither stroke; width 1 brings the edges down to two neighbouring rows.
    // Depth 0 is one black stroke centred on the points: width 3 at y 5 fills rows 4 to 6, and the
    // end point x 60 stays unpainted.
    const std::vector<LineCase> cases = {
        {"default, sunken width 1 at the origin",
         CPoint(0, 0),
         CPoint(0, 0),
         2,
         1,
         {{0, 0, 0, 0, kDark}, {1, 1, 1, 1, kLight}, {0, 1, 0, 1, kLight}, {1, 0, 1, 0, kBack}}},
        {"sunken separator",
         CPoint(0, 0),
         CPoint(100, 0),
         2,
         1,
         {{0, 0, 99, 0, kDark},
          {1, 1, 99, 1, kLight},
          {100, 1, 100, 1, kLight},
          {100, 0, 100, 0, kBack},
          {0, 1, 0, 1, kBack},
          {101, 1, 101, 1, kBack}}},
        {"raised separator",
         CPoint(0, 0),
         CPoint(100, 0),
         1,
         1,
         {{0, 0, 99, 0, kLight}, {1, 1, 100, 1, kDark}, {0, 1, 0, 1, kBack}}},
        {"raised box",
         CPoint(0, 0),
         CPoint(34, 0),
         1,
         32,
         {{0, 0, 33, 0, kLight},
          {0, 0, 0, 31, kLight},
          {1, 32, 33, 32, kDark},
          {34, 1, 34, 32, kDark},
          {34, 0, 34, 0, kBack},
          {0, 32, 0, 32, kBack},
          {1, 1, 33, 31, kBack}}},
        {"flat, three pixels thick",
         CPoint(10, 5),
         CPoint(60, 5),
         0,
         3,
         {{10, 4, 59, 6, kBlack},
          {10, 3, 59, 3, kBack},
          {10, 7, 59, 7, kBack},
          {60, 5, 60, 5, kBack}}},
    };
    for (const LineCase& c : cases) {
        const QImage image = PaintLine(c);
        for (const Span& s : c.spans) {
            for (int y = s.y0; y <= s.y1; ++y)
                for (int x = s.x0; x <= s.x1; ++x)
                    ASSERT_EQ(ColorAt(image, x, y), s.colour) << c.name << " at " << x << "," << y;
        }
    }
}

TEST(DlgLineTest, OtherDepthsAndTheTextPaintNothing)
{
    // The values just outside the depths 0 to 2 that draw something.
    for (int depth : {3, -1}) {
        const QImage image = PaintLine({"", CPoint(0, 0), CPoint(100, 0), depth, 1, {}});
        // Compares the whole image, so the item's text would show up here as well as a stray
        // stroke.
        EXPECT_EQ(image, Filled(image.width(), image.height(), kBack)) << depth;
    }
}

TEST(DlgLineTest, SettersShowAtTheNextPaintOnly)
{
    CControlHost host(160, 60);
    CDlgLine line;
    host.AddChild(line, "STATIC", "", CRect(0, 0, 120, 40), SS_LEFT, 10);
    line.SetAttribs(CPoint(0, 0), CPoint(100, 0), 1, 1);
    // Keeps the picture of the old settings, to be compared after the setters have run.
    const QImage first = Render(line.m_hWnd);
    line.SetDepth(0);
    line.SetWidth(2);
    line.SetPoints(CPoint(5, 10), CPoint(50, 10));
    EXPECT_EQ(line.GetDepth(), 0);
    EXPECT_EQ(line.GetWidth(), 2);
    EXPECT_EQ(line.GetStart(), CPoint(5, 10));
    EXPECT_EQ(line.GetEnd(), CPoint(50, 10));
    EXPECT_EQ(ColorAt(first, 0, 0), kLight);
    const QImage second = Render(line.m_hWnd);
    // The old line started here; background now means that the repaint removed it and did not just
    // draw the new line on top.
    EXPECT_EQ(ColorAt(second, 0, 0), kBack);
    EXPECT_EQ(ColorAt(second, 5, 10), kBlack);
}
