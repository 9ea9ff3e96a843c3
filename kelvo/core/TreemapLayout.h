// SPDX-License-Identifier: MIT
#pragma once

#include "kelvo/core/DirList.h"
#include "kelvo/core/TTreemapTile.h"

#include <cstddef>
#include <vector>

// A squarified treemap of a scanned tree: every directory a rectangle whose
// area is its total with subdirectories, split among its subdirectories and
// its own files in proportion to their bytes, each as near a square as the
// rows allow. Rectangles narrower than kMinSide are left out with everything
// below them, so the layout holds only what can be seen.
class CTreemapLayout
{
public:
    enum EDirection
    {
        kLeft,
        kRight,
        kUp,
        kDown,
    };

    static constexpr float kMinSide = 2.0f; // pixels

    // Lays out the subtree of record nRoot of dirs (records in post-order,
    // as a scan makes them) over fWidth x fHeight pixels; nothing for an
    // empty area or a record out of range.
    void Build(const CDirList& dirs, int nRoot, float fWidth, float fHeight);
    void Clear();

    const std::vector<TTreemapTile>& Tiles() const { return m_tiles; }
    // The deepest tile holding the point, -1 outside every tile.
    int TileAt(float x, float y) const;
    // The directory tile of a record, -1 when it is not drawn.
    int TileOfRecord(int nRecord) const;
    // The tile that holds nTile, -1 for the root.
    int ParentOf(int nTile) const;
    // The tile next to nTile on that side at nTile's depth or above, -1 at
    // the edge of the map.
    int Neighbour(int nTile, EDirection eDirection) const;
    // Whether tiles follow nTile that lie inside it.
    bool HasChildren(int nTile) const;
    // Bytes the layout keeps.
    std::size_t MemoryBytes() const { return m_tiles.capacity() * sizeof(TTreemapTile); }

private:
    std::vector<TTreemapTile> m_tiles;
};
