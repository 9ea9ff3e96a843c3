// SPDX-License-Identifier: MIT
#include "kelvo/core/TreemapPainter.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Lays out a small directory list, has CTreemapPainter turn the layout into pixels and checks
// their colours and shading. The list is in post-order with the root last, as Build is given the
// last index. Paint fills the vector row by row, so the pixel at x, y is found at y * width + x.
CDirList Tree()
{
    CDirList dirs;
    dirs.Append(2, "a1", 7000);
    dirs.Append(1, "a", 1);
    dirs.Append(1, "b", 3000);
    dirs.Append(1, "c", 2000);
    dirs.Append(0, "/r", 900);
    return dirs;
}

int Brightness(std::uint32_t nPixel)
{
    // Adds the three colour channels, giving 0 to 765; the top byte is ignored.
    return static_cast<int>(((nPixel >> 16) & 0xFF) + ((nPixel >> 8) & 0xFF) + (nPixel & 0xFF));
}

TEST(TreemapPainterTest, EveryPixelIsPaintedAndEachTileShowsItsOwnColour)
{
    const CDirList dirs = Tree();
    constexpr int kWidth = 320, kHeight = 200;
    CTreemapLayout layout;
    layout.Build(dirs, dirs.GetCount() - 1, kWidth, kHeight);
    for (auto eColouring : {CTreemapPainter::kByDepth, CTreemapPainter::kByTopLevel}) {
        std::vector<std::uint32_t> pixels;
        CTreemapPainter::Paint(layout, kWidth, kHeight, eColouring, pixels);
        ASSERT_EQ(pixels.size(), static_cast<std::size_t>(kWidth * kHeight));
        for (std::uint32_t nPixel : pixels)
            ASSERT_NE(nPixel & 0x00FFFFFFu, 0u) << "a pixel left black";
        const auto& tiles = layout.Tiles();
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            // The centre of a tile with children shows a deeper tile, so only innermost tiles are
            // sampled.
            if (layout.HasChildren(static_cast<int>(i)))
                continue;
            const TTreemapTile& tile = tiles[i];
            const auto cx = static_cast<std::size_t>(tile.x + tile.w / 2);
            const auto cy = static_cast<std::size_t>(tile.y + tile.h / 2);
            const std::uint32_t nPixel = pixels[cy * kWidth + cx];
            const std::uint32_t nBase =
                CTreemapPainter::BaseColour(layout, static_cast<int>(i), eColouring);
            // Shading scales all three channels alike: the ratios stay.
            const auto channel = [](std::uint32_t n, int shift) {
                return static_cast<int>((n >> shift) & 0xFF);
            };
            const int nBrightest =
                std::max({channel(nBase, 16), channel(nBase, 8), channel(nBase, 0)});
            // Compares the ratios multiplied out, which avoids dividing. A base of 200, 100, 50
            // shaded to half is 100, 50, 25, and 50 * 200 equals 100 * 100. The tolerance allows
            // for an error of two levels in the pixel's channel, since shaded values are whole
            // numbers.
            for (int shift : {16, 8, 0}) {
                EXPECT_NEAR(
                    channel(nPixel, shift) * nBrightest,
                    channel(nBase, shift) *
                        std::max({channel(nPixel, 16), channel(nPixel, 8), channel(nPixel, 0)}),
                    2 * nBrightest)
                    << "tile " << i;
            }
        }
    }
}

TEST(TreemapPainterTest, CushionsAreLitFromTheTopLeftAndDarkAtTheirFarEdges)
{
    CDirList dirs;
    // A single directory with only files of its own, so one cushion covers the whole picture.
    dirs.Append(0, "/r", 1000);
    CTreemapLayout layout;
    layout.Build(dirs, 0, 200, 200);
    std::vector<std::uint32_t> pixels;
    CTreemapPainter::Paint(layout, 200, 200, CTreemapPainter::kByDepth, pixels);
    const auto at = [&](int x, int y) {
        return Brightness(pixels[static_cast<std::size_t>(y) * 200 + static_cast<std::size_t>(x)]);
    };
    EXPECT_GT(at(80, 80), at(199, 199)) << "the ridge's lit side against its far edge";
    // Same column or row as the centre, so these two check each axis by itself.
    EXPECT_GT(at(100, 100), at(100, 199));
    EXPECT_GT(at(100, 100), at(199, 100));
}

} // namespace
