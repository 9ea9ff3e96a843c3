// SPDX-License-Identifier: MIT
#include "Quantizer.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

// Tests colour reduction to an indexed image in its two regimes. Pictures that already fit the
// limit must come back unchanged, with a table no larger than the colours they use. Richer ones
// must stay within the limit and a per-channel tolerance, while a pinned colour survives exactly.
// The rich input is a smooth gradient, and closeness is judged by the single worst channel
// difference rather than an average.
QImage gradient(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    // Dividing by width - 1 and height - 1 makes the last column and row reach 255, so both
    // dimensions must be at least 2.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 255 / (width - 1), y * 255 / (height - 1), 90));
    return image;
}

int worstChannelError(const QImage& a, const QImage& b)
{
    int worst = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            // Alpha is left out, which suits the opaque gradient this is used on.
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))});
        }
    }
    return worst;
}

} // namespace

TEST(QuantizerTest, KeepsFewColoursExactlyTransparencyIncluded)
{
    const QList<QRgb> palettes[] = {
        {qRgb(4, 4, 4), qRgb(252, 252, 252)},
        {qRgba(0, 0, 0, 0), qRgb(255, 0, 0), qRgb(0, 128, 0)},
        {qRgb(1, 2, 3), qRgb(3, 2, 1), qRgb(2, 2, 2), qRgb(200, 0, 0), qRgb(0, 200, 0),
         qRgb(0, 0, 200), qRgb(9, 9, 9), qRgb(10, 9, 9), qRgb(9, 10, 9), qRgb(9, 9, 10),
         qRgb(100, 100, 100), qRgb(101, 100, 100), qRgb(0, 0, 1), qRgb(0, 1, 0), qRgb(1, 0, 0),
         qRgb(255, 255, 255)},
    };
    for (const QList<QRgb>& colours : palettes) {
        QImage image(7, 5, QImage::Format_ARGB32);
        // With a width of 7, x + y * 7 numbers the pixels 0 to 34, so even the 16-colour palette
        // appears in full.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, colours[(x + y * 7) % colours.size()]);
        const QImage indexed = CQuantizer::ToIndexed(image, 16);
        EXPECT_EQ(indexed.format(), QImage::Format_Indexed8);
        // The last palette fills the limit of 16 exactly and has neighbours one step apart, so
        // merging near colours would show up here.
        EXPECT_EQ(indexed.colorTable().size(), colours.size());
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ASSERT_EQ(indexed.pixel(x, y), image.pixel(x, y)) << colours.size();
    }
}

TEST(QuantizerTest, RichPicturesGetAClosePaletteThatKeepsThePinnedColours)
{
    struct Case
    {
        int maxColours;
        int tolerance; // per channel, for a smooth two-channel gradient
    };
    const Case cases[] = {{256, 12}, {64, 24}};
    const QRgb ground = qRgb(28, 60, 156);
    for (const Case& c : cases) {
        QImage image = gradient(120, 90);
        for (int x = 0; x < 120; ++x) // a strip of plain ground
            image.setPixel(x, 0, ground);
        const QImage indexed = CQuantizer::ToIndexed(image, c.maxColours, {ground});
        EXPECT_LE(indexed.colorTable().size(), c.maxColours);
        // The strip is only 120 of 10800 pixels, so its exact colour is required because it is
        // pinned, not because it is common.
        EXPECT_EQ(indexed.pixel(60, 0), ground) << c.maxColours;
        EXPECT_LE(worstChannelError(image, indexed), c.tolerance) << c.maxColours;
        // A second run must give an equal image, so the choice of palette has to be repeatable.
        EXPECT_EQ(indexed, CQuantizer::ToIndexed(image, c.maxColours, {ground})) << c.maxColours;
    }
}
