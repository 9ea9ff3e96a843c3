// SPDX-License-Identifier: MIT
#include "kelvo/core/TreemapPainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace {

// Paints the tiles as shaded cushions into a buffer of 32-bit pixels. Paint goes through the
// layout once in its order and gives each tile the surface of its parent plus a ridge of its own
// along both axes, so nested directories show as smaller bumps on larger ones. FillCushion then
// turns the slope of that surface into brightness for each pixel. This relies on parents coming
// before their contents in the layout. BaseColour repeats the choice of colour for a single tile,
// so the two must be changed together.
constexpr std::array<std::uint32_t, 12> kPalette = {
    0x4E79A7, 0xF28E2B, 0x59A14F, 0xE15759, 0x76B7B2, 0xEDC948,
    0xB07AA1, 0xFF9DA7, 0x9C755F, 0xBAB0AC, 0x86BCB6, 0xD37295,
};
// The height of the root's ridge and how much lower each level's is.
constexpr double kRidgeHeight = 0.5;
constexpr double kRidgeFalloff = 0.75;
// Ambient and direct light, and the light's direction (1, 2, 10) normalised.
constexpr float kAmbient = 0.25f;
// The two add up to 1, so a surface turned away from the light keeps a quarter of its colour and
// one facing it gets nearly all. A flat one gets 0.25 + 0.75 x 0.9759, about 0.98.
constexpr float kDirect = 0.75f;
// Negative x and y brighten the left and upper flanks of a ridge, where the normal also points to
// negative x and y.
constexpr float kLightX = -0.09759f;
constexpr float kLightY = -0.19518f;
constexpr float kLightZ = 0.97590f;

// z = ax * x^2 + bx * x + ay * y^2 + by * y
struct TSurface
{
    double ax = 0, bx = 0, ay = 0, by = 0;

    // A parabola of dHeight over [dFrom, dTo] added along one axis.
    static void AddRidge(double& a, double& b, double dFrom, double dTo, double dHeight)
    {
        // Only slopes are used later, so the constant term is dropped. From 0 to 10 with height
        // 0.5, a changes by -0.2 and b by 2: the slope is 2 at the left end, 0 in the middle and
        // -2 at the right. The end slopes are 4 x dHeight whatever the width, so small tiles look
        // as curved as large ones.
        const double dWidth = dTo - dFrom;
        if (dWidth <= 0)
            return;
        a -= 4 * dHeight / dWidth;
        b += 4 * dHeight * (dTo + dFrom) / dWidth;
    }
};

int PixelEdge(float f, int nLimit)
{
    // Equal edges round to the same pixel, so tiles that share one leave no seam. The upper limit
    // itself is allowed because the loops stop before the end: 2.4 to 5.6 fills pixels 2 to 5.
    return std::clamp(static_cast<int>(std::lround(f)), 0, nLimit);
}

void FillCushion(const TTreemapTile& tile, const TSurface& s, std::uint32_t nColour, int nWidth,
                 int nHeight, std::vector<std::uint32_t>& pixels)
{
    const int x0 = PixelEdge(tile.x, nWidth), x1 = PixelEdge(tile.x + tile.w, nWidth);
    const int y0 = PixelEdge(tile.y, nHeight), y1 = PixelEdge(tile.y + tile.h, nHeight);
    // The surface's slope along x depends on the column only: once a tile.
    thread_local std::vector<float> slopes;
    // Kept between calls so that its memory is reused from tile to tile.
    slopes.resize(static_cast<std::size_t>(std::max(x1 - x0, 0)));
    for (int px = x0; px < x1; ++px)
        slopes[static_cast<std::size_t>(px - x0)] =
            static_cast<float>(-(2 * s.ax * (px + 0.5) + s.bx));
    const float fRed = static_cast<float>((nColour >> 16) & 0xFFu);
    const float fGreen = static_cast<float>((nColour >> 8) & 0xFFu);
    const float fBlue = static_cast<float>(nColour & 0xFFu);
    for (int py = y0; py < y1; ++py) {
        // The normal is (nx, ny, 1), with both slopes negated and taken at the pixel's centre.
        // Whatever depends on the row alone is worked out here, which leaves one square root for
        // each pixel.
        const auto ny = static_cast<float>(-(2 * s.ay * (py + 0.5) + s.by));
        const float fLitY = ny * kLightY + kLightZ;
        const float ny2 = ny * ny + 1;
        std::uint32_t* row =
            pixels.data() + static_cast<std::size_t>(py) * static_cast<std::size_t>(nWidth);
        for (int px = x0; px < x1; ++px) {
            const float nx = slopes[static_cast<std::size_t>(px - x0)];
            const float fCos = (nx * kLightX + fLitY) / std::sqrt(nx * nx + ny2);
            const float fLight = kAmbient + kDirect * std::max(0.0f, fCos);
            // The top byte makes the pixel opaque, with red, green and blue below it. The limit of
            // 255 keeps a channel from spilling into the next one.
            row[px] = 0xFF000000u |
                      static_cast<std::uint32_t>(std::min(fRed * fLight, 255.0f)) << 16 |
                      static_cast<std::uint32_t>(std::min(fGreen * fLight, 255.0f)) << 8 |
                      static_cast<std::uint32_t>(std::min(fBlue * fLight, 255.0f));
        }
    }
}

} // namespace

std::uint32_t CTreemapPainter::BaseColour(const CTreemapLayout& layout, int nTile,
                                          EColouring eColouring)
{
    const auto& tiles = layout.Tiles();
    if (eColouring == kByDepth)
        return kPalette[tiles[static_cast<std::size_t>(nTile)].nDepth % kPalette.size()];
    // The directories directly in the root come in the layout's order; count
    // those up to nTile's own.
    std::size_t nTop = 0;
    // The root's own files tile is at depth 1 too and takes a number like a directory. Tiles
    // further down do not raise the count, so a whole subtree shares one colour.
    for (int i = 1; i <= nTile; ++i) {
        if (tiles[static_cast<std::size_t>(i)].nDepth == 1)
            ++nTop;
    }
    return kPalette[nTop % kPalette.size()];
}

void CTreemapPainter::Paint(const CTreemapLayout& layout, int nWidth, int nHeight,
                            EColouring eColouring, std::vector<std::uint32_t>& pixels)
{
    // Opaque black remains wherever no tile is painted.
    pixels.assign(static_cast<std::size_t>(std::max(nWidth, 0)) *
                      static_cast<std::size_t>(std::max(nHeight, 0)),
                  0xFF000000u);
    const auto& tiles = layout.Tiles();
    std::vector<TSurface> surfaces; // by depth: the surface of the last tile seen there
    double dHeight = kRidgeHeight;
    std::vector<double> heights;
    std::size_t nTop = 0;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const TTreemapTile& tile = tiles[i];
        if (surfaces.size() <= tile.nDepth) {
            // A new depth also fixes its ridge height, once for the whole map: 0.5, 0.375, 0.28125
            // and so on.
            surfaces.resize(tile.nDepth + 1);
            while (heights.size() <= tile.nDepth) {
                heights.push_back(dHeight);
                dHeight *= kRidgeFalloff;
            }
        }
        // The last tile seen one level up is this tile's parent, because a subtree is complete
        // before its next sibling begins. The copy already holds the ridges of all levels above.
        TSurface s = tile.nDepth == 0 ? TSurface{} : surfaces[tile.nDepth - 1];
        const auto x = static_cast<double>(tile.x), w = static_cast<double>(tile.w);
        const auto y = static_cast<double>(tile.y), h = static_cast<double>(tile.h);
        TSurface::AddRidge(s.ax, s.bx, x, x + w, heights[tile.nDepth]);
        TSurface::AddRidge(s.ay, s.by, y, y + h, heights[tile.nDepth]);
        surfaces[tile.nDepth] = s;
        if (tile.nDepth == 1)
            ++nTop;
        // A directory covered by its contents need not be painted. One with gaps is, and the tiles
        // inside it come later in the list and are drawn over it.
        if (layout.HasChildren(static_cast<int>(i)) && !tile.bGaps)
            continue;
        const std::uint32_t nColour = eColouring == kByDepth
                                          ? kPalette[tile.nDepth % kPalette.size()]
                                          : kPalette[nTop % kPalette.size()];
        FillCushion(tile, s, nColour, nWidth, nHeight, pixels);
    }
}
