// SPDX-License-Identifier: MIT
#include "kelvo/core/TreemapLayout.h"

#include <algorithm>
#include <cstdint>
#include <span>

namespace {

// Turns directory records into a flat list of rectangles and answers questions about position and
// kinship from that list alone. Build indexes the children of each record, then takes directories
// from a stack: each adds its own tile, has its rectangle split by Squarify, and pushes its
// subdirectories for later. The resulting order is what the lookups and the painter depend on: a
// tile comes before everything inside it, and a subtree is finished before the next sibling
// starts. Changing the order in which tiles are added would break ParentOf, HasChildren and
// TileAt.
struct TItem
{
    double dBytes;
    std::uint32_t nRecord;
    TTreemapTile::EKind eKind;
};

struct TArea
{
    double x, y, w, h;
};

// Where a directory's rectangle goes once the directories before it in the
// walk are laid out.
struct TPending
{
    std::uint32_t nRecord;
    std::uint32_t nDepth;
    TArea area;
};

// The children of every record, those of record r at [first[r], first[r + 1]).
struct TChildIndex
{
    std::vector<std::uint32_t> first;
    std::vector<std::uint32_t> children;

    explicit TChildIndex(const CDirList& dirs)
    {
        const auto n = static_cast<std::size_t>(dirs.GetCount());
        // A counting sort in three passes. Counts are stored one place further on, so that the
        // running sum turns them into start positions. With records 0 and 1 both under record 2,
        // first becomes 0, 0, 0, 2 and children 0, 1, so record 2 owns the range from 0 to 2.
        first.assign(n + 1, 0);
        for (int i = 0; i < dirs.GetCount(); ++i) {
            if (dirs[i].nParent != TDirInfo::kNoParent)
                ++first[dirs[i].nParent + 1];
        }
        for (std::size_t i = 0; i < n; ++i)
            first[i + 1] += first[i];
        children.resize(first[n]);
        // A moving copy of the start positions, so that first itself stays intact for Of. The
        // extra last entry is an end, not a start, and is left out.
        std::vector<std::uint32_t> next(first.begin(), first.end() - 1);
        for (int i = 0; i < dirs.GetCount(); ++i) {
            if (dirs[i].nParent != TDirInfo::kNoParent)
                children[next[dirs[i].nParent]++] = static_cast<std::uint32_t>(i);
        }
    }

    std::span<const std::uint32_t> Of(std::uint32_t nRecord) const
    {
        return {children.data() + first[nRecord], first[nRecord + 1] - first[nRecord]};
    }
};

// The worst aspect ratio of a row of areas summing to dSum, with its
// largest and smallest, laid along a side of dSide.
double WorstRatio(double dSum, double dLargest, double dSmallest, double dSide)
{
    const double dSide2 = dSide * dSide;
    const double dSum2 = dSum * dSum;
    // The first term is large when the row is too thin for its largest area, the second when it is
    // too thick for its smallest. On a side of 4, an area of 6 alone gives 2.67, two of 6 give
    // 1.5. The smallest must be above zero.
    return std::max(dSide2 * dLargest / dSum2, dSum2 / (dSide2 * dSmallest));
}

// Lays items (largest first) over area in rows along its shorter side, each
// row as long as that keeps its worst ratio falling; place(item, rect) takes
// each rectangle. Returns false when some items were too small to place.
template <typename Place> bool Squarify(std::span<const TItem> items, TArea area, Place place)
{
    double dRemaining = 0;
    for (const TItem& item : items)
        dRemaining += item.dBytes;
    if (dRemaining <= 0)
        return true;
    // Pixels of area per byte, fixed for the whole call, while dRemaining goes down in bytes as
    // items are placed.
    const double dScale = area.w * area.h / dRemaining;
    constexpr auto kMinSide = static_cast<double>(CTreemapLayout::kMinSide);
    const double dMinArea = kMinSide * kMinSide;
    std::size_t i = 0;
    while (i < items.size()) {
        const double dSide = std::min(area.w, area.h);
        // What is left covers less than 2 x 2 pixels, so no item in it could reach the minimum on
        // both sides. The test on dSide stops the division below when rounding has used up the
        // area.
        if (dSide <= 0 || dRemaining * dScale < dMinArea)
            return false;
        const double dFirst = items[i].dBytes * dScale;
        double dSum = dFirst;
        double dWorst = WorstRatio(dSum, dFirst, dFirst, dSide);
        std::size_t j = i + 1;
        // Since items come largest first, dFirst is the row's largest and dNext its smallest. In a
        // 6 x 4 area with 6, 6 and 4 next, the ratios are 2.67, 1.5 and 4, so the row closes after
        // two.
        for (; j < items.size(); ++j) {
            const double dNext = items[j].dBytes * dScale;
            const double dRatio = WorstRatio(dSum + dNext, dFirst, dNext, dSide);
            if (dRatio > dWorst)
                break;
            dSum += dNext;
            dWorst = dRatio;
        }
        // The row fills the whole side: areas 6 and 6 along a side of 4 give a thickness of 3 and
        // a length of 2 each. A wide area gets a column at its left, a tall one a row at its top,
        // and the rest shrinks by the thickness.
        const double dThickness = dSum / dSide;
        const bool bColumn = area.w >= area.h;
        double dAlong = bColumn ? area.y : area.x;
        for (std::size_t k = i; k < j; ++k) {
            const double dLength = items[k].dBytes * dScale / dThickness;
            place(items[k], bColumn ? TArea{area.x, dAlong, dThickness, dLength}
                                    : TArea{dAlong, area.y, dLength, dThickness});
            dAlong += dLength;
            dRemaining -= items[k].dBytes;
        }
        if (bColumn) {
            area.x += dThickness;
            area.w -= dThickness;
        } else {
            area.y += dThickness;
            area.h -= dThickness;
        }
        i = j;
    }
    return true;
}

bool IsTooSmall(const TArea& area)
{
    constexpr auto kMinSide = static_cast<double>(CTreemapLayout::kMinSide);
    // Both sides must reach the minimum: a strip of 1.5 x 40 is too small despite its area.
    return area.w < kMinSide || area.h < kMinSide;
}

TTreemapTile TileFor(const TArea& area, std::uint32_t nRecord, std::uint32_t nDepth,
                     TTreemapTile::EKind eKind)
{
    return {static_cast<float>(area.x),
            static_cast<float>(area.y),
            static_cast<float>(area.w),
            static_cast<float>(area.h),
            nRecord,
            nDepth,
            eKind,
            false};
}

bool Holds(const TTreemapTile& tile, float x, float y)
{
    // The right and lower edges are outside, so a point on an edge shared by two tiles belongs to
    // the right or lower one alone.
    return x >= tile.x && x < tile.x + tile.w && y >= tile.y && y < tile.y + tile.h;
}

// The items a directory's rectangle is split into, largest first.
void ItemsOf(const CDirList& dirs, const TChildIndex& index, std::uint32_t nRecord,
             std::vector<TItem>& items)
{
    items.clear();
    for (std::uint32_t nChild : index.Of(nRecord)) {
        // Empty directories get no item, because WorstRatio divides by the smallest area.
        if (dirs[static_cast<int>(nChild)].qwTotal > 0)
            items.push_back({static_cast<double>(dirs[static_cast<int>(nChild)].qwTotal), nChild,
                             TTreemapTile::kDirectory});
    }
    // The directory's own files form one item that carries the directory's record number; only
    // eKind tells the two tiles apart.
    if (dirs[static_cast<int>(nRecord)].dwSize > 0)
        items.push_back({static_cast<double>(dirs[static_cast<int>(nRecord)].dwSize), nRecord,
                         TTreemapTile::kFiles});
    // Squarify needs this order to know the largest and smallest of a row without searching. Items
    // of equal size may come in either order.
    std::sort(items.begin(), items.end(),
              [](const TItem& a, const TItem& b) { return a.dBytes > b.dBytes; });
}

} // namespace

void CTreemapLayout::Clear()
{
    m_tiles.clear();
    m_tiles.shrink_to_fit();
}

void CTreemapLayout::Build(const CDirList& dirs, int nRoot, float fWidth, float fHeight)
{
    m_tiles.clear();
    if (nRoot < 0 || nRoot >= dirs.GetCount() || fWidth < kMinSide || fHeight < kMinSide)
        return;
    const TChildIndex index(dirs);
    const TArea whole{0, 0, static_cast<double>(fWidth), static_cast<double>(fHeight)};
    // A stack of pending rectangles in place of recursion, so that deeply nested trees do not use
    // up the call stack.
    std::vector<TPending> stack{{static_cast<std::uint32_t>(nRoot), 0, whole}};
    std::vector<TPending> placed;
    std::vector<TItem> items;
    while (!stack.empty()) {
        const TPending work = stack.back();
        stack.pop_back();
        // An index and not a reference, because the tile added for the files may make the vector
        // reallocate.
        const std::size_t nTile = m_tiles.size();
        m_tiles.push_back(TileFor(work.area, work.nRecord, work.nDepth, TTreemapTile::kDirectory));
        ItemsOf(dirs, index, work.nRecord, items);
        placed.clear();
        bool bGaps = !Squarify(items, work.area, [&](const TItem& item, const TArea& area) {
            if (IsTooSmall(area)) {
                bGaps = true;
            } else if (item.eKind == TTreemapTile::kFiles) {
                m_tiles.push_back(TileFor(area, item.nRecord, work.nDepth + 1, item.eKind));
            } else {
                placed.push_back({item.nRecord, work.nDepth + 1, area});
            }
        });
        m_tiles[nTile].bGaps = bGaps;
        // Pushed in reverse so that the first one placed is popped first. With A and B placed, A
        // and its whole subtree get their tiles before B does.
        stack.insert(stack.end(), placed.rbegin(), placed.rend());
    }
    m_tiles.shrink_to_fit();
}

int CTreemapLayout::TileAt(float x, float y) const
{
    // Tiles on one side never overlap, so the tiles holding a point are one
    // chain from the root down, and its deepest comes last.
    int nFound = -1;
    for (std::size_t i = 0; i < m_tiles.size(); ++i) {
        if (Holds(m_tiles[i], x, y))
            nFound = static_cast<int>(i);
    }
    return nFound;
}

int CTreemapLayout::TileOfRecord(int nRecord) const
{
    for (std::size_t i = 0; i < m_tiles.size(); ++i) {
        const TTreemapTile& tile = m_tiles[i];
        // The kind is tested because a files tile has the same record number as its directory.
        if (tile.eKind == TTreemapTile::kDirectory && static_cast<int>(tile.nRecord) == nRecord)
            return static_cast<int>(i);
    }
    return -1;
}

int CTreemapLayout::ParentOf(int nTile) const
{
    if (nTile <= 0 || static_cast<std::size_t>(nTile) >= m_tiles.size())
        return -1;
    const std::uint32_t nDepth = m_tiles[static_cast<std::size_t>(nTile)].nDepth;
    // The nearest earlier tile one level up is the parent. With depths 0, 1, 1, 2, 2, tile 4
    // passes tile 3 and stops at tile 2. Adding 1 on the left avoids taking 1 from an unsigned
    // depth of 0.
    for (int i = nTile - 1; i >= 0; --i) {
        if (m_tiles[static_cast<std::size_t>(i)].nDepth + 1 == nDepth)
            return i;
    }
    return -1;
}

bool CTreemapLayout::HasChildren(int nTile) const
{
    const auto n = static_cast<std::size_t>(nTile);
    // Contents follow their tile directly, so looking at the next depth is enough. nTile must be a
    // valid index; -1 is not caught here.
    return n + 1 < m_tiles.size() && m_tiles[n + 1].nDepth > m_tiles[n].nDepth;
}

int CTreemapLayout::Neighbour(int nTile, EDirection eDirection) const
{
    if (nTile < 0 || static_cast<std::size_t>(nTile) >= m_tiles.size())
        return -1;
    const TTreemapTile& tile = m_tiles[static_cast<std::size_t>(nTile)];
    // Half a pixel beyond the middle of the side faced.
    const float fMidX = tile.x + tile.w / 2;
    const float fMidY = tile.y + tile.h / 2;
    const float x = eDirection == kLeft    ? tile.x - 0.5f
                    : eDirection == kRight ? tile.x + tile.w + 0.5f
                                           : fMidX;
    const float y = eDirection == kUp     ? tile.y - 0.5f
                    : eDirection == kDown ? tile.y + tile.h + 0.5f
                                          : fMidY;
    // Beyond the edge of the map this is -1, which skips the climb and is returned as it is.
    // Otherwise the deepest tile found is climbed from until it is no deeper than the starting
    // one: from depth 1, a hit at depth 3 goes up twice.
    int nFound = TileAt(x, y);
    while (nFound >= 0 && m_tiles[static_cast<std::size_t>(nFound)].nDepth > tile.nDepth)
        nFound = ParentOf(nFound);
    // Beyond the side lies only the tile's own parent: there is no neighbour.
    if (nFound >= 0 && Holds(m_tiles[static_cast<std::size_t>(nFound)], fMidX, fMidY))
        return -1;
    return nFound;
}
