// SPDX-License-Identifier: MIT
#include "vxext/CheckBtn.h"

#include "platform/gui/Bitmap.h"
#include "testsupport/gui/ControlHost.h"
#include "testsupport/gui/DrawRequest.h"
#include "testsupport/gui/Pixels.h"
#include "testsupport/gui/TextPass.h"
#include "vxext/res/VxResourceIds.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

namespace {

// The background handed to DrawRequest. A probe that still reads this colour marks a place the
// button left alone.
constexpr COLORREF kBack = RGB(200, 200, 200);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGreen = RGB(0, 128, 0);
constexpr COLORREF kBrightGreen = RGB(0, 255, 0);
constexpr COLORREF kDarkRed = RGB(128, 0, 0);
constexpr COLORREF kBrightRed = RGB(255, 0, 0);
constexpr int kW = 120;
// Row 19 is the last one, and the box's bottom edge is expected there.
constexpr int kH = 20;
constexpr const char* kCaption = "Caption";

struct Probe
{
    // Relative, so that one table serves both positions of the cell; -1 is the column just before
    // it.
    int dx; // from the cell's left column
    int y;
    COLORREF colour;
};

class CheckBtnTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_host.AddChild(m_button, "BUTTON", kCaption, CRect(0, 0, kW, kH), BS_OWNERDRAW, 10);
    }

    // The selection comes from SetSelected, not from the request, whose item state stays 0. The
    // attributes and state are set anew on each call, so nothing carries over from the previous
    // drawing.
    QImage Draw(int nType, int nTextOrient, int nGraphicOrient, int bSelected)
    {
        m_button.SetAttribs(nType, nTextOrient, nGraphicOrient);
        m_button.SetSelected(bSelected);
        return DrawRequest(m_button, ODA_DRAWENTIRE, 0, kW, kH, kBack);
    }

    // Declared before m_button, so the button is destroyed first, while its host still exists.
    CControlHost m_host{200, 100, false};
    CCheckBtn m_button;
};

// The graphic's cell is 19 columns wide. Text orient 0 puts the caption left and the cell at 120 -
// 19 = 101; other values put the cell at column 0.
int CellLeft(int nTextOrient)
{
    return nTextOrient == 0 ? kW - 19 : 0;
}

} // namespace

TEST_F(CheckBtnTest, GraphicsDrawInTheirCellOnEitherSide)
{
    struct Case
    {
        const char* name;
        int type;
        int graphicOrient;
        int selected;
        std::vector<Probe> probes;
    };
    // Selecting the plain box swaps its white and black edges. In the lamp box the coloured square
    // also moves by one pixel right and down, from 2,2 - 15,16 to 3,3 - 16,17. The vertical lamps
    // are six pixels square with a black rim, at rows 1 to 6 and 9 to 14, and exactly one of them
    // is bright. Types 4 and -1 must leave the cell untouched.
    const std::vector<Case> cases = {
        {"box, clear",
         0,
         0,
         0,
         {{0, 0, kWhite},
          {0, 18, kWhite},
          {17, 0, kWhite},
          {0, 19, kBlack},
          {17, 19, kBlack},
          {18, 1, kBlack},
          {18, 0, kBack},
          {5, 5, kBack},
          {-1, 5, kBack}}},
        {"box, selected",
         0,
         0,
         1,
         {{0, 0, kBlack}, {0, 18, kBlack}, {17, 0, kBlack}, {0, 19, kWhite}, {18, 1, kWhite}}},
        {"lamp box, clear",
         1,
         0,
         0,
         {{2, 2, kDarkRed},
          {15, 16, kDarkRed},
          {16, 5, kBack},
          {5, 17, kBack},
          {1, 5, kBack},
          {0, 5, kWhite}}},
        {"lamp box, selected",
         1,
         0,
         1,
         {{3, 3, kGreen}, {16, 17, kGreen}, {2, 2, kBack}, {17, 5, kBack}, {0, 5, kBlack}}},
        {"lamps, vertical, clear",
         2,
         0,
         0,
         {{5, 1, kBlack},
          {10, 6, kBlack},
          {6, 2, kGreen},
          {9, 5, kGreen},
          {5, 9, kBlack},
          {6, 10, kBrightRed},
          {9, 13, kBrightRed},
          {10, 14, kBlack},
          {4, 5, kBack},
          {11, 5, kBack}}},
        {"lamps, vertical, selected", 2, 0, 1, {{6, 2, kBrightGreen}, {6, 10, kDarkRed}}},
        {"no graphic for type 4", 4, 0, 1, {{0, 0, kBack}, {5, 5, kBack}, {0, 19, kBack}}},
        {"no graphic for type -1", -1, 0, 0, {{0, 0, kBack}, {18, 19, kBack}}},
    };
    for (int nTextOrient : {0, 1}) {
        const int gL = CellLeft(nTextOrient);
        for (const Case& c : cases) {
            const QImage image = Draw(c.type, nTextOrient, c.graphicOrient, c.selected);
            for (const Probe& p : c.probes) {
                // With the cell at column 0, the probe at -1 falls outside the image; with the
                // cell at 101 it reads column 100.
                if (gL + p.dx < 0)
                    continue;
                EXPECT_EQ(ColorAt(image, gL + p.dx, p.y), p.colour)
                    << c.name << ", text orient " << nTextOrient << " at " << p.dx << "," << p.y;
            }
        }
    }
}

TEST_F(CheckBtnTest, SideBySideLampsPutTheGreenOneOnTheCaptionsSide)
{
    struct Case
    {
        int textOrient;
        int selected;
        COLORREF left;
        COLORREF right;
    };
    // The caption is on the left for text orient 0, so green is the left lamp there and the right
    // one for 1. The state changes which lamp is bright, not where it stands.
    const Case cases[] = {
        {0, 0, kGreen, kBrightRed},
        {0, 1, kBrightGreen, kDarkRed},
        {1, 0, kBrightRed, kGreen},
        {1, 1, kDarkRed, kBrightGreen},
    };
    for (const Case& c : cases) {
        const int gL = CellLeft(c.textOrient);
        const QImage image = Draw(2, c.textOrient, 1, c.selected);
        // The lamps fill rows 5 to 10, at columns 0 to 5 and 10 to 15 of the cell. The probes take
        // a rim corner, the insides and the far corner, and column 6 shows that the gap stays
        // background.
        EXPECT_EQ(ColorAt(image, gL, 5), kBlack);
        EXPECT_EQ(ColorAt(image, gL + 1, 6), c.left) << c.textOrient << "," << c.selected;
        EXPECT_EQ(ColorAt(image, gL + 4, 9), c.left);
        EXPECT_EQ(ColorAt(image, gL + 11, 6), c.right) << c.textOrient << "," << c.selected;
        EXPECT_EQ(ColorAt(image, gL + 15, 10), kBlack);
        EXPECT_EQ(ColorAt(image, gL + 6, 6), kBack);
    }
}

TEST_F(CheckBtnTest, TheSwitchShowsThePictureOfItsState)
{
    struct Case
    {
        int textOrient;
        int graphicOrient;
        int selected;
        UINT picture;
    };
    // Graphic orient 0 gives the down and up pictures by state. Graphic orient 1 gives left and
    // right, mirrored between text orients 0 and 1, while text orient 2 shows the right one in
    // both states.
    const Case cases[] = {
        {1, 0, 0, IDB_SWITCH_DOWN}, {1, 0, 1, IDB_SWITCH_UP},    {0, 0, 1, IDB_SWITCH_UP},
        {1, 1, 0, IDB_SWITCH_LEFT}, {1, 1, 1, IDB_SWITCH_RIGHT}, {0, 1, 0, IDB_SWITCH_RIGHT},
        {0, 1, 1, IDB_SWITCH_LEFT}, {2, 1, 0, IDB_SWITCH_RIGHT}, {2, 1, 1, IDB_SWITCH_RIGHT},
    };
    for (const Case& c : cases) {
        CBitmap picture;
        // ASSERT, because the comparison below reads the pixels of this picture.
        ASSERT_TRUE(picture.LoadBitmap(c.picture)) << c.picture;
        const QImage& pixels = picture.GetImage();
        // Text orient 2 expects its cell at the left edge, as 1 does.
        const int gL = CellLeft(c.textOrient == 0 ? 0 : 1);
        const QImage image = Draw(3, c.textOrient, c.graphicOrient, c.selected);
        for (int y = 0; y < 19; ++y) {
            for (int x = 0; x < 19; ++x) {
                const bool bInside = x < pixels.width() && y < pixels.height();
                // The picture is drawn unscaled from the cell's top left corner; whatever part of
                // the 19 by 19 area it does not cover must stay background.
                const COLORREF expected = bInside ? ColorAt(pixels, x, y) : kBack;
                // ASSERT stops at the first wrong pixel instead of reporting up to 361 of them per
                // picture.
                ASSERT_EQ(ColorAt(image, gL + x, y), expected)
                    << "picture " << c.picture << " at " << x << "," << y;
            }
        }
    }
}

TEST_F(CheckBtnTest, TheCaptionSitsFiveBesideTheCellAtTheTop)
{
    // The null font stands for the default one, both in this measurement and in the expected text
    // below.
    const CSize extent = TextExtent(nullptr, kCaption);
    struct Case
    {
        int textOrient;
        int x;
    };
    // On the left the caption ends five pixels before the cell, at 101 - 5 = 96. On the right it
    // starts at 18 + 5 = 23, counted from the cell's last column. Text orient 7 is treated as 1.
    const Case cases[] = {{0, kW - 19 - extent.cx - 5}, {1, 18 + 5}, {7, 18 + 5}};
    for (const Case& c : cases) {
        // Type 9 has no graphic, so the caption is all there is and the whole image can be
        // compared.
        const QImage image = Draw(9, c.textOrient, 0, 0);
        const QImage expected =
            WithText(Filled(kW, kH, kBack), nullptr, kCaption, {{c.x, 2, kBlack}});
        // Differences gives an empty text when the images agree.
        EXPECT_EQ(Differences(image, expected, image.rect()), "") << c.textOrient;
    }
}

TEST_F(CheckBtnTest, OnlyAPlainLeftClickFlipsTheState)
{
    struct Click
    {
        const char* name;
        // The buttons down at the time of the event, including the one that caused it.
        Qt::MouseButtons buttons;
        Qt::KeyboardModifiers modifiers;
        int expected; // state after the click, starting from clear
    };
    const Click clicks[] = {
        {"plain", Qt::LeftButton, Qt::NoModifier, 1},
        {"shift", Qt::LeftButton, Qt::ShiftModifier, 0},
        {"control", Qt::LeftButton, Qt::ControlModifier, 0},
        {"right button held", Qt::LeftButton | Qt::RightButton, Qt::NoModifier, 0},
    };
    for (const Click& c : clicks) {
        m_button.SetSelected(0);
        // The event is built by hand so that a second button can be reported as held. No release
        // follows: the press alone flips the state.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                          c.buttons, c.modifiers);
        QApplication::sendEvent(m_button.m_hWnd, &press);
        EXPECT_EQ(m_button.GetSelected(), c.expected) << c.name;
    }
}

TEST_F(CheckBtnTest, AnyNonZeroStateCountsAsSelected)
{
    m_button.SetSelected(5);
    // The value is stored as given, not reduced to 1.
    EXPECT_EQ(m_button.GetSelected(), 5);
    // Draw sets the state to 5 again, so the clicks below start from 5. Text orient 1 puts the
    // cell at column 0, where black is the corner of a selected box.
    const QImage image = Draw(0, 1, 0, 5);
    EXPECT_EQ(ColorAt(image, 0, 0), kBlack);
    // A click takes any non-zero state to 0 and 0 to 1, so from 5 the states run 0, 1, 0.
    const int after[] = {0, 1, 0};
    for (int expected : after) {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_button.m_hWnd, &press);
        EXPECT_EQ(m_button.GetSelected(), expected);
    }
}

// With the focus, the caption is framed by a dotted line; the rest of the
// button is drawn as without it, for every type.
TEST_F(CheckBtnTest, TheFocusFramesTheCaption)
{
    // Types 0 to 3 are the ones with a graphic.
    for (int nType = 0; nType < 4; ++nType) {
        for (int nTextOrient : {0, 1}) {
            m_button.SetAttribs(nType, nTextOrient, 0);
            const QImage plain = DrawRequest(m_button, ODA_DRAWENTIRE, 0, kW, kH, kBack);
            // The request starts from an empty background, so an equal cell proves that a focus
            // request draws the graphic too, not just the frame.
            const QImage focused = DrawRequest(m_button, ODA_FOCUS, ODS_FOCUS, kW, kH, kBack);
            const int cellLeft = CellLeft(nTextOrient);
            // QRect takes a width and height, where CRect takes the right and bottom edges.
            const QRect cell(cellLeft, 0, 19, kH);
            EXPECT_EQ(Differences(plain, focused, cell), "") << nType << "/" << nTextOrient;
            // Outside the cell: the frame's dots along the top row.
            int nDots = 0;
            // The caption starts at row 2, so black pixels in row 0 that the plain image lacks
            // belong to the frame.
            for (int x = 0; x < kW; ++x) {
                if (!cell.contains(x, 0) && ColorAt(focused, x, 0) == kBlack &&
                    ColorAt(plain, x, 0) == kBack)
                    ++nDots;
            }
            // A lower bound, as the caption's width, and with it the number of dots, depends on
            // the font.
            EXPECT_GE(nDots, 10) << nType << "/" << nTextOrient;
        }
    }
}

// Focus given to a shown button shows at once, without a key pressed first.
TEST(CheckBtnFocusTest, FocusShowsAsSoonAsItArrives)
{
    CControlHost host(200, 40, true);
    CCheckBtn button;
    host.AddChild(button, "BUTTON", kCaption, CRect(0, 0, kW, kH), BS_OWNERDRAW, 10);
    host.Widget()->activateWindow();
    // Keyboard focus reaches a widget only in an active window, so without this the test would
    // prove nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.Widget()));
    // Activation may already have given the button the focus; the first picture has to be without
    // it.
    button.m_hWnd->clearFocus();
    const QImage before = Render(button.m_hWnd);
    button.SetFocus();
    QApplication::processEvents();
    const QImage after = Render(button.m_hWnd);
    // The top row beside a cell at the left edge: columns 19 to 119, which is 120 - 19 = 101
    // pixels.
    EXPECT_NE(Differences(before, after, QRect(19, 0, kW - 19, 1)), "");
}
