// SPDX-License-Identifier: MIT
#include "vxext/Marquis.h"

#include "testsupport/gui/ControlHost.h"
#include "testsupport/gui/Pixels.h"
#include "testsupport/gui/TextPass.h"

#include <QTest>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Same grey that a default-constructed marquee reports as its background, which the interval test
// checks as a literal.
constexpr COLORREF kBack = RGB(191, 191, 191);
constexpr COLORREF kInk = RGB(0, 0, 128);

// The marquee over a 100 x 20 static item of a hidden host, so that it
// paints only when the test renders it.
class MarquisTest : public ::testing::Test
{
protected:
    // Hooks the fixture's marquee to a new static item, then sets its look. nDir 1 rotates the
    // text to the left, 2 to the right, and 0 holds it. The closing 4 is in steps per second,
    // which IntervalFor turns into 250 ms.
    void Attach(const char* pszText, int nFrame, int nDir, int nShadow = 0)
    {
        m_host.AddChild(m_marquee, "STATIC", pszText, CRect(0, 0, 100, 20), SS_LEFT, 10);
        m_marquee.SetAttribs("Arial", 14, kInk, kBack, 0, 0, 0, nShadow, nFrame, nDir, 4);
    }

    // What a paint of text at (1, 1) over the background shows.
    QImage Showing(const char* pszText) const
    {
        // The font comes from the marquee itself, so a comparison tests the text, its place and
        // its colour, not which font was picked. Call it after Attach.
        return WithText(Filled(100, 20, kBack), m_marquee.GetBuiltFont(), pszText, {{1, 1, kInk}});
    }

    // Declared before the marquee: members go in reverse order, so the marquee is destroyed while
    // the host and its item still exist.
    CControlHost m_host{200, 100, false};
    CMarquis m_marquee;
};

} // namespace

// A character is whole whatever its UTF-8 length: no paint shows a split
// one (a replacement mark).
TEST_F(MarquisTest, EveryPaintRotatesTheTextByOneCharacter)
{
    // shown[i] is what paint number i + 1 must display, so the list's length is also the number of
    // paints.
    struct Case
    {
        const char* text;
        int dir;
        std::vector<const char*> shown;
    };
    // The step comes before the drawing: with direction 1 the very first paint of ABCD already
    // shows BCDA. The fifth paint shows BCDA again, which proves the wrap after four steps.
    // Direction 3 leaves the text alone. The mixed text has characters of 1, 2, 3 and 4 UTF-8
    // bytes, so a rotation by bytes would fail at once.
    const Case cases[] = {
        {"ABCD", 1, {"BCDA", "CDAB", "DABC", "ABCD", "BCDA"}},
        {"ABCD", 2, {"DABC", "CDAB", "BCDA", "ABCD", "DABC"}},
        {"ABCD", 3, {"ABCD", "ABCD"}},
        {"a\u00e9\u20ac\U0001F600",
         1,
         {"\u00e9\u20ac\U0001F600a", "\u20ac\U0001F600a\u00e9", "\U0001F600a\u00e9\u20ac",
          "a\u00e9\u20ac\U0001F600"}},
        {"a\u00e9\u20ac\U0001F600",
         2,
         {"\U0001F600a\u00e9\u20ac", "\u20ac\U0001F600a\u00e9", "\u00e9\u20ac\U0001F600a",
          "a\u00e9\u20ac\U0001F600"}},
    };
    for (const Case& c : cases) {
        // A new host and marquee for each case, because the rotation reached by one case would
        // otherwise carry over into the next.
        CControlHost host(200, 100, false);
        CMarquis marquee("Arial", 14, kInk, kBack, 0, 0, 0, 0, 0, c.dir, 4);
        host.AddChild(marquee, "STATIC", c.text, CRect(0, 0, 100, 20), SS_LEFT, 10);
        marquee.SetFontSize(14);
        for (const char* shown : c.shown) {
            // Rendering is what moves the text, so there must be exactly one Render for each
            // expected text.
            const QImage image = Render(marquee.m_hWnd);
            const QImage expected =
                WithText(Filled(100, 20, kBack), marquee.GetBuiltFont(), shown, {{1, 1, kInk}});
            EXPECT_EQ(Differences(image, expected, image.rect()), "")
                << "direction " << c.dir << " expecting " << shown;
        }
    }
}

// An empty text has nothing to rotate and a single character rotates onto itself. Several paints
// are compared, so an error that builds up from step to step would show too.
TEST_F(MarquisTest, ShortTextsNeverChange)
{
    for (const char* text : {"", "X"}) {
        CControlHost host(200, 100, false);
        CMarquis marquee;
        host.AddChild(marquee, "STATIC", text, CRect(0, 0, 100, 20), SS_LEFT, 10);
        marquee.SetAttribs("Arial", 14, kInk, kBack, 0, 0, 0, 0, 0, 2, 4);
        for (int i = 0; i < 3; ++i) {
            const QImage image = Render(marquee.m_hWnd);
            const QImage expected =
                WithText(Filled(100, 20, kBack), marquee.GetBuiltFont(), text, {{1, 1, kInk}});
            EXPECT_EQ(Differences(image, expected, image.rect()), "") << "'" << text << "'";
        }
    }
}

// The first paint takes ABCD and shows BCDA. The second goes on from there to CDAB; had it read
// the window text again, it would show some rotation of WXYZ.
TEST_F(MarquisTest, TheTextIsCapturedAtTheFirstPaint)
{
    Attach("ABCD", 0, 1);
    Render(m_marquee.m_hWnd);
    m_marquee.SetWindowText("WXYZ");
    const QImage image = Render(m_marquee.m_hWnd);
    EXPECT_EQ(Differences(image, Showing("CDAB"), image.rect()), "");
}

TEST_F(MarquisTest, FramesDrawOnTheEdgePixels)
{
    constexpr COLORREF kGrey = RGB(127, 127, 127);
    constexpr COLORREF kWhite = RGB(255, 255, 255);
    constexpr COLORREF kBlack = RGB(0, 0, 0);
    // A rectangle with both corners included; every pixel in it must have the colour. Lines are
    // rectangles one pixel thick.
    struct Probe
    {
        int x0, y0, x1, y1;
        COLORREF colour;
    };
    struct Case
    {
        int frame;
        std::vector<Probe> probes;
    };
    // Frame 1 is a black line on the outermost pixels. Frame 2 is grey at the top and left, one
    // pixel in, and white on the last row and column, so row 0 and column 0 keep the background.
    // Its corner pixel (99, 1) belongs to neither line: grey ends at x = 98 and white starts at y
    // = 2. The unknown type 5 draws nothing, like 0.
    const Case cases[] = {
        {1,
         {{0, 0, 99, 0, kBlack},
          {99, 0, 99, 19, kBlack},
          {0, 19, 99, 19, kBlack},
          {0, 0, 0, 19, kBlack},
          {1, 1, 98, 18, kBack}}},
        {2,
         {{1, 2, 1, 18, kGrey},
          {1, 1, 98, 1, kGrey},
          {1, 19, 98, 19, kWhite},
          {99, 2, 99, 19, kWhite},
          {0, 0, 99, 0, kBack},
          {0, 0, 0, 19, kBack},
          {99, 1, 99, 1, kBack},
          {2, 2, 98, 18, kBack}}},
        {0, {{0, 0, 99, 19, kBack}}},
        {5, {{0, 0, 99, 19, kBack}}},
    };
    for (const Case& c : cases) {
        CControlHost host(200, 100, false);
        CMarquis marquee("Arial", 14, kInk, kBack, 0, 0, 0, 0, c.frame, 1, 4);
        // The empty text keeps ink out of the interior, which the probes expect to be pure
        // background.
        host.AddChild(marquee, "STATIC", "", CRect(0, 0, 100, 20), SS_LEFT, 10);
        const QImage image = Render(marquee.m_hWnd);
        for (const Probe& p : c.probes)
            for (int y = p.y0; y <= p.y1; ++y)
                for (int x = p.x0; x <= p.x1; ++x)
                    ASSERT_EQ(ColorAt(image, x, y), p.colour)
                        << "frame " << c.frame << " at " << x << "," << y;
    }
}

// A shadow of 2 is drawn at (2, 2), not at 2 pixels from the text's own (1, 1), which would be (3,
// 3). The passes are drawn in order, so the ink covers the shadow where they overlap.
TEST_F(MarquisTest, TheShadowLiesAtTheOffsetItself)
{
    Attach("Shade", 0, 0, 2);
    const QImage image = Render(m_marquee.m_hWnd);
    const QImage expected = WithText(Filled(100, 20, kBack), m_marquee.GetBuiltFont(), "Shade",
                                     {{2, 2, RGB(63, 63, 63)}, {1, 1, kInk}});
    EXPECT_EQ(Differences(image, expected, image.rect()), "");
}

TEST_F(MarquisTest, DirectionZeroStopsTheTextForGood)
{
    Attach("ABCD", 0, 1);
    Render(m_marquee.m_hWnd); // BCDA
    m_marquee.SetScrollDir(0);
    const QImage stopped = Render(m_marquee.m_hWnd);
    EXPECT_EQ(Differences(stopped, Showing("BCDA"), stopped.rect()), "");
    EXPECT_EQ(Differences(Render(m_marquee.m_hWnd), stopped, stopped.rect()), "");
    // Moving again needs a paint from elsewhere; each one still steps.
    m_marquee.SetScrollDir(1);
    const QImage moved = Render(m_marquee.m_hWnd);
    EXPECT_EQ(Differences(moved, Showing("CDAB"), moved.rect()), "");
}

// The interval is 1000 / time in whole milliseconds, rounded down: 3 steps a second give 333.
TEST(MarquisIntervalTest, StepsPerSecondGiveTheInterval)
{
    struct Case
    {
        int time;
        UINT interval;
    };
    // A time below 1 is taken as 1 instead of dividing by zero.
    const Case cases[] = {{4, 250}, {3, 333}, {1000, 1}, {1, 1000}, {0, 1000}, {-3, 1000}};
    for (const Case& c : cases)
        EXPECT_EQ(CMarquis::IntervalFor(c.time), c.interval) << c.time;
    // The setter keeps the 0 as given; only IntervalFor raises it to 1. The other getters check
    // the defaults of a marquee that has no window.
    CMarquis marquee;
    marquee.SetScrollTime(0);
    EXPECT_EQ(marquee.GetScrollTime(), 0);
    EXPECT_EQ(marquee.GetScrollDir(), 1);
    EXPECT_EQ(marquee.GetFrameType(), 0);
    EXPECT_EQ(marquee.GetBackColor(), RGB(191, 191, 191));
}

TEST(MarquisTimerTest, TheTimerKeepsTheTextMovingUntilTheWindowGoes)
{
    // This host is shown, unlike those of the other tests, so the timer's ticks can lead to real
    // paints.
    CControlHost host(200, 100, true);
    CMarquis marquee("Arial", 14, kInk, kBack, 0, 0, 0, 0, 0, 1, 20);
    // Longer than the steps 400 ms can hold at 20 a second, so that no
    // number of ticks brings the text round to where it was.
    const char* const text = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    host.AddChild(marquee, "STATIC", text, CRect(0, 0, 100, 20), SS_LEFT, 10);
    marquee.SetFontSize(14);
    const QImage first = Render(marquee.m_hWnd);
    // At 20 steps a second a tick comes every 50 ms, so about 8 fit in here, well short of the 26
    // that would bring the text back to its start.
    QTest::qWait(400);
    const QImage later = Render(marquee.m_hWnd);
    // Two renders in a row differ by one step; the ticks in between moved
    // the text further.
    const std::string twoStepsOn = std::string(text + 2) + "AB";
    const QImage oneStepOn = WithText(Filled(100, 20, kBack), marquee.GetBuiltFont(),
                                      twoStepsOn.c_str(), {{1, 1, kInk}});
    EXPECT_NE(Differences(first, later, first.rect()), "");
    EXPECT_NE(Differences(later, oneStepOn, later.rect()), "");
    marquee.DestroyWindow();
    // Two tick intervals long, so a timer that outlived the window would have fired by now.
    QTest::qWait(100); // no tick may reach the object once its window is gone
    EXPECT_EQ(marquee.m_hWnd, nullptr);
}
