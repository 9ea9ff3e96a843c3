// SPDX-License-Identifier: MIT
#include "vxext/ColorBtn.h"

#include "testsupport/gui/ControlHost.h"
#include "testsupport/gui/DrawRequest.h"
#include "testsupport/gui/Pixels.h"
#include "testsupport/gui/TextPass.h"

#include <QTest>
#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr COLORREF kFace = RGB(191, 191, 191);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kGrey = RGB(127, 127, 127);
constexpr COLORREF kLightGrey = RGB(223, 223, 223);
constexpr COLORREF kSentinel = RGB(1, 2, 3);
constexpr int kW = 75;
constexpr int kH = 23;

struct Probe
{
    int x;
    int y;
    COLORREF colour;
};

// A button of 75 x 23 with a caption, attached to a real button window.
class ColorBtnTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_host.AddChild(m_button, "BUTTON", "", CRect(0, 0, kW, kH), BS_OWNERDRAW, 10);
    }

    CControlHost m_host{200, 100, false};
    CColorBtn m_button;
};

} // namespace

TEST_F(ColorBtnTest, EachRequestDrawsItsEdges)
{
    // Released edges: white and light grey at the top and left, black and
    // grey at the bottom and right; the two top-right corners stay face.
    const std::vector<Probe> released = {
        {0, 0, kWhite},     {5, 0, kWhite},     {0, 5, kWhite},     {0, 22, kBlack},
        {74, 22, kBlack},   {74, 5, kBlack},    {5, 22, kBlack},    {74, 0, kFace},
        {1, 1, kLightGrey}, {1, 5, kLightGrey}, {5, 1, kLightGrey}, {1, 21, kGrey},
        {5, 21, kGrey},     {73, 5, kGrey},     {73, 1, kGrey},     {5, 5, kFace},
    };
    const std::vector<Probe> pressed = {
        {0, 0, kBlack},      {5, 0, kBlack},      {0, 5, kBlack}, {0, 22, kWhite},
        {74, 5, kWhite},     {74, 0, kFace},      {1, 1, kGrey},  {5, 1, kGrey},
        {5, 21, kLightGrey}, {73, 5, kLightGrey}, {5, 5, kFace},
    };
    // Focused: a black ring, the released edges one pixel inside it, and the
    // dotted rectangle with open corners.
    const std::vector<Probe> focused = {
        {0, 0, kBlack}, {74, 0, kBlack}, {74, 22, kBlack}, {0, 22, kBlack},    {1, 1, kWhite},
        {5, 1, kWhite}, {1, 21, kBlack}, {73, 5, kBlack},  {2, 2, kLightGrey}, {72, 5, kGrey},
        {4, 3, kGrey},  {5, 3, kFace},   {6, 3, kGrey},    {3, 4, kGrey},      {3, 5, kFace},
        {4, 19, kGrey}, {71, 4, kGrey},  {3, 3, kFace},    {71, 19, kFace},    {68, 3, kGrey},
        {70, 3, kFace},
    };
    // Focused while held down: the ring, the pressed edges inside it and the
    // dotted rectangle.
    const std::vector<Probe> focusedPressed = {
        {0, 0, kBlack},  {74, 22, kBlack},    {1, 1, kBlack}, {5, 1, kBlack}, {1, 21, kWhite},
        {73, 5, kWhite}, {72, 5, kLightGrey}, {2, 2, kGrey},  {4, 3, kGrey},
    };
    // Losing the focus paints the dotted rectangle in the face colour.
    const std::vector<Probe> unfocused = {
        {0, 0, kWhite}, {4, 3, kFace}, {3, 4, kFace}, {4, 19, kFace}, {71, 4, kFace},
    };
    struct Case
    {
        const char* name;
        UINT action;
        UINT state;
        const std::vector<Probe>& probes;
    };
    const Case cases[] = {
        {"draw entire", ODA_DRAWENTIRE, 0, released},
        {"draw entire ignores the state", ODA_DRAWENTIRE, ODS_SELECTED | ODS_FOCUS, released},
        {"select, pressed", ODA_SELECT, ODS_SELECTED, pressed},
        {"select, released with the focus", ODA_SELECT, ODS_FOCUS, released},
        {"focus in", ODA_FOCUS, ODS_FOCUS, focused},
        {"focus in while pressed", ODA_FOCUS, ODS_FOCUS | ODS_SELECTED, focusedPressed},
        {"focus out", ODA_FOCUS, 0, unfocused},
    };
    for (const Case& c : cases) {
        const QImage image = DrawRequest(m_button, c.action, c.state, kW, kH, kSentinel);
        for (const Probe& p : c.probes)
            EXPECT_EQ(ColorAt(image, p.x, p.y), p.colour) << c.name << " at " << p.x << "," << p.y;
    }
}

TEST_F(ColorBtnTest, AnUnknownActionDrawsNothing)
{
    const QImage image = DrawRequest(m_button, 8, ODS_SELECTED, kW, kH, kSentinel);
    EXPECT_EQ(image, Filled(kW, kH, kSentinel));
}

TEST_F(ColorBtnTest, TheCaptionIsCentredAndMovesWhenPressed)
{
    struct Case
    {
        const char* text;
        int shadow;
        COLORREF colour;
    };
    const Case cases[] = {
        {"OK", 0, RGB(0, 0, 160)},
        {"Apply", 2, RGB(255, 255, 0)},
        {"Wide caption", 1, RGB(160, 0, 0)},
    };
    const QRect inside(2, 2, kW - 4, kH - 4);
    for (const Case& c : cases) {
        m_button.SetWindowText(c.text);
        m_button.SetAttribs("Arial", 14, c.colour, 0, 0, 0, c.shadow);
        const CSize extent = TextExtent(m_button.GetBuiltFont(), c.text);
        const int x = (kW - (extent.cx + c.shadow)) / 2 - 1;
        const int y = (kH - (extent.cy + c.shadow)) / 2 - 1;
        for (int bPressed : {0, 1}) {
            const QImage image = DrawRequest(m_button, bPressed ? ODA_SELECT : ODA_DRAWENTIRE,
                                             bPressed ? ODS_SELECTED : 0, kW, kH, kSentinel);
            const int dx = x + bPressed;
            const int dy = y + bPressed;
            QImage expected = Filled(kW, kH, kFace);
            expected =
                c.shadow
                    ? WithText(expected, m_button.GetBuiltFont(), c.text,
                               {{dx + c.shadow, dy + c.shadow, kGrey}, {dx, dy, c.colour}})
                    : WithText(expected, m_button.GetBuiltFont(), c.text, {{dx, dy, c.colour}});
            EXPECT_EQ(Differences(image, expected, inside), "")
                << c.text << " pressed " << bPressed;
        }
    }
}

TEST_F(ColorBtnTest, TheFontAttributesBehaveAsTheLabels)
{
    EXPECT_STREQ(m_button.GetFontName(), "Arial");
    EXPECT_EQ(m_button.GetFontSize(), 16);
    EXPECT_EQ(m_button.GetBuiltFont(), nullptr);
    m_button.SetFontColor(RGB(9, 9, 9));
    const CFont* pFirst = m_button.GetBuiltFont();
    ASSERT_NE(pFirst, nullptr);
    m_button.SetShadow(3);
    EXPECT_EQ(m_button.GetBuiltFont(), pFirst);
    m_button.SetBold(1);
    EXPECT_NE(m_button.GetBuiltFont(), pFirst);
    EXPECT_TRUE(m_button.GetBuiltFont()->GetQFont().bold());
    EXPECT_EQ(m_button.GetShadow(), 3);
    EXPECT_EQ(m_button.GetFontColor(), RGB(9, 9, 9));
}

TEST(ColorBtnWindowTest, PressingTheRealButtonInvertsItsEdges)
{
    CControlHost host(200, 100, true);
    CColorBtn button;
    host.AddChild(button, "BUTTON", "Press", CRect(10, 10, 10 + kW, 10 + kH), BS_OWNERDRAW, 10);
    button.SetFocus();
    const QImage focused = Render(button.m_hWnd);
    EXPECT_EQ(ColorAt(focused, 74, 0), kBlack); // the focus ring
    QTest::mousePress(button.m_hWnd, Qt::LeftButton, Qt::NoModifier, QPoint(20, 10));
    const QImage pressed = Render(button.m_hWnd);
    EXPECT_EQ(ColorAt(pressed, 0, 0), kBlack);
    EXPECT_EQ(ColorAt(pressed, 74, 5), kWhite);
    QTest::mouseRelease(button.m_hWnd, Qt::LeftButton, Qt::NoModifier, QPoint(20, 10));
    // Released with the focus still there: raised, and no focus frame.
    const QImage released = Render(button.m_hWnd);
    EXPECT_EQ(ColorAt(released, 0, 0), kWhite);
    EXPECT_EQ(ColorAt(released, 74, 0), kFace);
    EXPECT_EQ(ColorAt(released, 74, 5), kBlack);
}

// On a new window the focus can reach the button after the press that
// activated the window (the window manager's activation comes later): the
// focus request must keep the pressed look, not draw the button raised.
TEST(ColorBtnWindowTest, TheFirstPressOnANewWindowShowsThePressedLook)
{
    CControlHost host(200, 100, true);
    CColorBtn button;
    host.AddChild(button, "BUTTON", "Press", CRect(10, 10, 10 + kW, 10 + kH), BS_OWNERDRAW, 10);
    button.m_hWnd->clearFocus();
    button.m_hWnd->setFocusPolicy(Qt::NoFocus); // the press itself takes no focus
    QTest::mousePress(button.m_hWnd, Qt::LeftButton, Qt::NoModifier, QPoint(20, 10));
    button.m_hWnd->setFocusPolicy(Qt::StrongFocus);
    button.SetFocus(); // the activation's focus, after the press
    const QImage pressed = Render(button.m_hWnd);
    EXPECT_EQ(ColorAt(pressed, 1, 1), kBlack) << "pressed edges inside the focus ring";
    EXPECT_EQ(ColorAt(pressed, 73, 5), kWhite);
    QTest::mouseRelease(button.m_hWnd, Qt::LeftButton, Qt::NoModifier, QPoint(20, 10));
    EXPECT_EQ(ColorAt(Render(button.m_hWnd), 0, 0), kWhite);
}
