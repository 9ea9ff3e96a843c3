// SPDX-License-Identifier: MIT
#include "platform/gui/Font.h"

#include <QApplication>
#include <QFontMetrics>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

// Checks how the height, weight, style and face given to CreateFont turn into a QFont. Make goes
// through CFont and hands back the Qt font, and Cell measures its ascent plus descent. Cell
// heights are measured rather than listed, so the checks don't depend on the metrics of one
// installed face. QFontMetrics needs a running Qt application object.
int Cell(const QFont& font)
{
    const QFontMetrics fm(font);
    return fm.ascent() + fm.descent();
}

// The Qt font CreateFont makes from these fields.
QFont Make(int height, int weight = 0, BYTE italic = 0, BYTE underline = 0,
           const char* face = "Arial")
{
    CFont font;
    // EXPECT and not ASSERT, because ASSERT returns without a value and so cannot be used in a
    // function that returns a font.
    EXPECT_TRUE(font.CreateFont(height, 0, 0, 0, weight, italic, underline, 0, DEFAULT_CHARSET, 0,
                                0, 0, FF_SWISS, face));
    return font.GetQFont();
}

TEST(CFontTest, PositiveHeightIsTheCellHeight)
{
    for (const int height : {10, 16, 20, 24, 32}) {
        const QFont qf = Make(height);
        // At most, not equal: pixel sizes are whole numbers, so no size may give exactly the cell
        // asked for.
        EXPECT_LE(Cell(qf), height) << height;
        // It is the largest size whose cell fits.
        QFont larger = qf;
        larger.setPixelSize(qf.pixelSize() + 1);
        EXPECT_GT(Cell(larger), height) << height;
    }
}

TEST(CFontTest, NegativeHeightIsTheCharacterHeightAndZeroTheDefaultSize)
{
    for (const int height : {-8, -12, -20}) {
        EXPECT_EQ(Make(height).pixelSize(), -height);
    }
    // Compared in points, since pixelSize() gives -1 for a font whose size was set in points.
    EXPECT_EQ(Make(0).pointSizeF(), QApplication::font().pointSizeF());
}

TEST(CFontTest, WeightItalicUnderlineAndFace)
{
    struct Case
    {
        int weight;
        int qtWeight;
    };
    // Weight 0 states no preference and comes out as Normal, just as 400 does.
    const Case cases[] = {{0, QFont::Normal},
                          {400, QFont::Normal},
                          {700, QFont::Bold},
                          {FW_BOLD, QFont::Bold},
                          {300, QFont::Light}};
    for (const Case& c : cases)
        EXPECT_EQ(Make(-12, c.weight).weight(), c.qtWeight) << c.weight;
    const QFont styled = Make(-12, 0, 1, 1);
    EXPECT_TRUE(styled.italic());
    EXPECT_TRUE(styled.underline());
    EXPECT_FALSE(Make(-12).italic());
    EXPECT_EQ(Make(-12).family(), QStringLiteral("Arial"));
    EXPECT_EQ(Make(-12, 0, 0, 0, "").family(), QApplication::font().family());
}

TEST(CFontTest, LogicalFontRecordBuildsTheSameFont)
{
    LOGFONT lf;
    lf.lfHeight = 20;
    lf.lfWeight = FW_BOLD;
    lf.lfItalic = 1;
    lf.lfPitchAndFamily = FF_SWISS;
    std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", "Arial");
    CFont font;
    ASSERT_TRUE(font.CreateFontIndirect(&lf));
    // The same height, weight, italic flag and face as in the record, so both ways of creating
    // must agree.
    EXPECT_EQ(font.GetQFont(), Make(20, FW_BOLD, 1));
}

} // namespace
