// SPDX-License-Identifier: MIT
#pragma once

#include "kelvo/core/TreemapLayout.h"

#include <cstdint>
#include <vector>

// Draws a treemap layout as cushions: every level of the tree adds a ridge
// to the surface of the tiles below it, lit from the top left, so nesting
// reads from the shading alone, without borders.
class CTreemapPainter
{
public:
    enum EColouring
    {
        kByDepth,    // one colour for each level below the root
        kByTopLevel, // one colour for each directory directly in the root, for all below it
    };

    // Fills pixels with nWidth x nHeight 0xFFRRGGBB values, row after row.
    static void Paint(const CTreemapLayout& layout, int nWidth, int nHeight, EColouring eColouring,
                      std::vector<std::uint32_t>& pixels);
    // The unshaded colour of the tile nTile of layout.
    static std::uint32_t BaseColour(const CTreemapLayout& layout, int nTile, EColouring eColouring);
};
