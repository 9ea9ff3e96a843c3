// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

// One rectangle of a treemap, in pixels of the laid-out area. A directory's
// tile holds the tiles of its subdirectories and one tile for the files
// directly inside it. The tiles of a layout run depth first: a tile follows
// its parent, and its parent is the nearest tile before it one level up.
struct TTreemapTile
{
    enum EKind : std::uint8_t
    {
        kDirectory, // the directory with everything below it
        kFiles,     // the files directly inside the directory
    };

    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;
    std::uint32_t nRecord = 0; // the directory's record in the table
    std::uint32_t nDepth = 0;  // 0 for the laid-out root
    EKind eKind = kDirectory;
    // Part of the tile is left to children too small to draw, so the tile's
    // own surface shows there.
    bool bGaps = false;
};
