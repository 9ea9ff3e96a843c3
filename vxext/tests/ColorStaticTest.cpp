// SPDX-License-Identifier: MIT
#include "vxext/ColorStatic.h"

#include "testsupport/gui/ControlHost.h"
#include "testsupport/gui/Pixels.h"
#include "testsupport/gui/TextPass.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace {

constexpr COLORREF kShadowGrey = RGB(63, 63, 63);

// Paints the label twice: the first paint sizes the window, the second
// shows the result at that size.
QImage PaintTwice(CColorStatic& label)
{
    // The first picture is dropped, because it was taken while the window still had its old size.
    Render(label.m_hWnd);
    return Render(label.m_hWnd);
}

CSize WindowSize(const CWnd& wnd)
{
    CRect rc;
    wnd.GetClientRect(&rc);
    return rc.Size();
}

} // namespace

TEST(ColorStaticTest, SizesItselfToTheTextAndDrawsTheShadowUnderIt)
{
    struct Case
    {
        const char* text;
        int size;
        int bold;
        int shadow;
        COLORREF colour;
    };
    const Case cases[] = {
        {"Plain label", 16, 0, 0, RGB(0, 0, 255)},
        {"Shadow of three", 20, 1, 3, RGB(200, 0, 0)},
        {"Shadow of one", 16, 0, 1, RGB(0, 128, 0)},
    };
    for (const Case& c : cases) {
        // A fresh host and label for each case, so that no font or window size is left from the
        // one before.
        CControlHost host(400, 100, false);
        CColorStatic label;
        // The starting size, 295 by 55, has nothing to do with the text, so a match below can come
        // only from the label resizing itself.
        host.AddChild(label, "STATIC", c.text, CRect(5, 5, 300, 60), SS_CENTER, 10);
        label.SetAttribs("Arial", c.size, c.colour, c.bold, 0, 0, c.shadow);
        const QImage image = PaintTwice(label);
        const CSize extent = TextExtent(label.GetBuiltFont(), c.text);
        // The shadow is offset right and down by its own depth, so both sides grow by it: a shadow
        // of 3 needs the text's extent plus 3 each way.
        EXPECT_EQ(WindowSize(label), CSize(extent.cx + c.shadow, extent.cy + c.shadow)) << c.text;
        QImage expected = Filled(image.width(), image.height(), kHostBack);
        // The passes are drawn in the order listed: the grey one first, at the offset, then the
        // coloured text over it at 0, 0.
        expected = c.shadow ? WithText(expected, label.GetBuiltFont(), c.text,
                                       {{c.shadow, c.shadow, kShadowGrey}, {0, 0, c.colour}})
                            : WithText(expected, label.GetBuiltFont(), c.text, {{0, 0, c.colour}});
        EXPECT_EQ(Differences(image, expected, image.rect()), "") << c.text;
    }
}

TEST(ColorStaticTest, WithoutAttributesItUsesTheDefaultFont)
{
    CControlHost host(400, 100, false);
    CColorStatic label(g_szVxDefaultFont, 16, RGB(0, 0, 255), 0, 0, 0, 2);
    host.AddChild(label, "STATIC", "Default font", CRect(0, 0, 300, 60), SS_LEFT, 10);
    // Attributes given to the constructor do not build a font; the label paints with the default
    // one until a setter is called.
    EXPECT_EQ(label.GetBuiltFont(), nullptr);
    const QImage image = PaintTwice(label);
    const CSize extent = TextExtent(nullptr, "Default font");
    // The shadow depth of 2 from the constructor still counts, although no font was built.
    EXPECT_EQ(WindowSize(label), CSize(extent.cx + 2, extent.cy + 2));
    const QImage expected = WithText(Filled(image.width(), image.height(), kHostBack), nullptr,
                                     "Default font", {{2, 2, kShadowGrey}, {0, 0, RGB(0, 0, 255)}});
    EXPECT_EQ(Differences(image, expected, image.rect()), "");
}

TEST(ColorStaticTest, ANewTextOrSizeTakesEffectAtTheNextPaint)
{
    CControlHost host(400, 100, false);
    CColorStatic label;
    host.AddChild(label, "STATIC", "A rather long caption", CRect(0, 0, 300, 60), SS_LEFT, 10);
    label.SetAttribs("Arial", 16, 0, 0, 0, 0, 0);
    PaintTwice(label);
    const CSize before = WindowSize(label);
    label.SetWindowText("Short");
    // Setting the text alone does not resize the window; the size follows when the label is
    // painted.
    EXPECT_EQ(WindowSize(label), before);
    PaintTwice(label);
    // The shadow is 0 here, so the window is exactly as large as the text.
    EXPECT_EQ(WindowSize(label), TextExtent(label.GetBuiltFont(), "Short"));
    EXPECT_LT(WindowSize(label).cx, before.cx);
    label.SetAttribs("Arial", 30, 0, 0, 0, 0, 0);
    PaintTwice(label);
    EXPECT_EQ(WindowSize(label), TextExtent(label.GetBuiltFont(), "Short"));
    // The text is the same, so the height grows through the font size alone, from 16 to 30.
    EXPECT_GT(WindowSize(label).cy, before.cy);
}

TEST(ColorStaticTest, FontSettersRebuildTheFontAndTheShadowDoesNot)
{
    CColorStatic label;
    EXPECT_STREQ(label.GetFontName(), "Arial");
    EXPECT_EQ(label.GetFontSize(), 16);
    EXPECT_EQ(label.GetFontColor(), RGB(0, 0, 0));
    EXPECT_EQ(label.GetBuiltFont(), nullptr);

    struct Step
    {
        const char* name;
        // A plain function pointer is enough, since the lambdas below capture nothing.
        void (*apply)(CColorStatic&);
        bool rebuilds;
    };
    // The steps run on one label and build on each other. The shadow comes last, when there is a
    // font that it must leave in place.
    const Step steps[] = {
        {"size", [](CColorStatic& l) { l.SetFontSize(24); }, true},
        {"colour", [](CColorStatic& l) { l.SetFontColor(RGB(1, 2, 3)); }, true},
        {"bold", [](CColorStatic& l) { l.SetBold(1); }, true},
        {"italic", [](CColorStatic& l) { l.SetItalic(1); }, true},
        {"underline", [](CColorStatic& l) { l.SetUnderline(1); }, true},
        {"name", [](CColorStatic& l) { l.SetFontName("DejaVu Sans"); }, true},
        {"shadow", [](CColorStatic& l) { l.SetShadow(4); }, false},
    };
    // Null matches the label's state before any setter, so the first step also proves that a font
    // gets built.
    const CFont* pPrevious = nullptr;
    for (const Step& step : steps) {
        step.apply(label);
        // A rebuild is recognised by a changed address. The previous pointer may no longer refer
        // to a live font, so it is compared but not dereferenced.
        if (step.rebuilds)
            EXPECT_NE(label.GetBuiltFont(), pPrevious) << step.name;
        else
            EXPECT_EQ(label.GetBuiltFont(), pPrevious) << step.name;
        pPrevious = label.GetBuiltFont();
    }
    // The last font carries all three styles at once, which shows that each setter keeps what the
    // earlier ones set.
    const QFont& font = label.GetBuiltFont()->GetQFont();
    EXPECT_TRUE(font.bold());
    EXPECT_TRUE(font.italic());
    EXPECT_TRUE(font.underline());
    EXPECT_EQ(label.GetFontSize(), 24);
    EXPECT_EQ(label.GetFontColor(), RGB(1, 2, 3));
    EXPECT_EQ(label.GetShadow(), 4);
    EXPECT_STREQ(label.GetFontName(), "DejaVu Sans");
}

TEST(ColorStaticTest, KeepsItsOwnCopyOfTheFaceName)
{
    CColorStatic label;
    // Compares addresses, not text: even the default name is held in the label's own storage.
    EXPECT_NE(label.GetFontName(), g_szVxDefaultFont);
    std::string name = "Liberation Sans";
    label.SetFontName(name.data());
    // Overwrites the caller's buffer in place with 15 letters x, the same length. A label that had
    // kept the pointer would now return those.
    name.assign(name.size(), 'x');
    EXPECT_STREQ(label.GetFontName(), "Liberation Sans");
    // A missing name falls back to the default face instead of crashing.
    label.SetAttribs(nullptr, 12, 0, 0, 0, 0, 0);
    EXPECT_STREQ(label.GetFontName(), g_szVxDefaultFont);
}
