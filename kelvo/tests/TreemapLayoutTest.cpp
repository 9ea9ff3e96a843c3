// SPDX-License-Identifier: MIT
#include "kelvo/core/TreemapLayout.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Builds small directory lists, lays them out with CTreemapLayout and checks the tiles: their
// areas, nesting, omission when too small, lookup by point or record, and moves by direction. Tree
// appends the nodes in the order given, which must be post-order: children before their parent and
// the root last at depth 0, so that the last index is the root handed to Build. A directory has a
// tile of its own and, when it holds bytes directly, a files tile inside it; both carry the same
// nRecord.
struct TNode
{
    int depth;
    const char* name;
    std::uint64_t bytes; // the directory's own files
};

CDirList Tree(const std::vector<TNode>& nodes)
{
    CDirList dirs;
    for (const TNode& node : nodes)
        dirs.Append(node.depth, node.name, node.bytes);
    return dirs;
}

// /r with a, b (holding b1, b2) and c, and files of its own, in post-order.
CDirList SmallTree()
{
    // The indexes used in the tests are a 0, b1 1, b2 2, b 3, c 4 and /r 5. The total of b is 3000
    // + 1000 + 500 = 4500, and that of /r is 6000 + 4500 + 2500 + 2000 = 15000.
    return Tree({{1, "a", 6000},
                 {2, "b1", 3000},
                 {2, "b2", 1000},
                 {1, "b", 500},
                 {1, "c", 2500},
                 {0, "/r", 2000}});
}

std::uint64_t BytesOf(const CDirList& dirs, const TTreemapTile& tile)
{
    const TDirInfo& dir = dirs[static_cast<int>(tile.nRecord)];
    // A files tile stands for the directory's own bytes, a directory tile for everything below it
    // as well: 500 against 4500 for b.
    return tile.eKind == TTreemapTile::kFiles ? dir.dwSize : dir.qwTotal;
}

bool Inside(const TTreemapTile& inner, const TTreemapTile& outer)
{
    // Positions are sums of floats, so edges that should coincide may differ a little.
    constexpr float kSlack = 0.01f;
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.w <= outer.x + outer.w + kSlack &&
           inner.y + inner.h <= outer.y + outer.h + kSlack;
}

bool Overlap(const TTreemapTile& a, const TTreemapTile& b)
{
    constexpr float kSlack = 0.01f;
    // Tiles overlap only if they do so on both axes by more than the slack; a shared edge does not
    // count.
    return a.x + kSlack < b.x + b.w && b.x + kSlack < a.x + a.w && a.y + kSlack < b.y + b.h &&
           b.y + kSlack < a.y + a.h;
}

TEST(TreemapLayoutTest, AreasFollowBytesAndChildrenNestWithoutOverlap)
{
    struct TCase
    {
        float w, h;
    };
    const CDirList dirs = SmallTree();
    // Wide, tall, square and a thin strip, since the way a rectangle is split depends on its
    // shape.
    for (const TCase& c : {TCase{1600, 1000}, TCase{1000, 1600}, TCase{300, 300}, TCase{977, 13}}) {
        CTreemapLayout layout;
        layout.Build(dirs, dirs.GetCount() - 1, c.w, c.h);
        const auto& tiles = layout.Tiles();
        ASSERT_FALSE(tiles.empty());
        // Square pixels per byte. At 300x300 this is 90000 / 15000 = 6, so b1 with 3000 bytes must
        // cover 18000.
        const double dScale = static_cast<double>(c.w) * static_cast<double>(c.h) /
                              static_cast<double>(dirs[dirs.GetCount() - 1].qwTotal);
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            const TTreemapTile& tile = tiles[i];
            EXPECT_NEAR(static_cast<double>(tile.w) * static_cast<double>(tile.h),
                        static_cast<double>(BytesOf(dirs, tile)) * dScale, 1.0)
                << "tile " << i << " at " << c.w << "x" << c.h;
            const int nParent = layout.ParentOf(static_cast<int>(i));
            // Tile 0 is the root, the only one without a parent.
            if (i == 0) {
                EXPECT_EQ(nParent, -1);
                continue;
            }
            ASSERT_GE(nParent, 0);
            EXPECT_TRUE(Inside(tile, tiles[static_cast<std::size_t>(nParent)])) << "tile " << i;
            // A files tile lies in the tile of its own directory and so shares its record; a
            // directory tile lies in that of its parent directory.
            EXPECT_EQ(tiles[static_cast<std::size_t>(nParent)].nRecord,
                      tile.eKind == TTreemapTile::kFiles
                          ? tile.nRecord
                          : dirs[static_cast<int>(tile.nRecord)].nParent);
            // Starting at i + 1 tests each pair once. Only siblings are compared, because a parent
            // is meant to cover its children.
            for (std::size_t j = i + 1; j < tiles.size(); ++j) {
                if (layout.ParentOf(static_cast<int>(j)) == nParent) {
                    EXPECT_FALSE(Overlap(tile, tiles[j])) << "siblings " << i << " and " << j;
                }
            }
        }
    }
}

TEST(TreemapLayoutTest, EveryDirectoryAndEveryOwnFilePartIsDrawnOnce)
{
    const CDirList dirs = SmallTree();
    CTreemapLayout layout;
    // Large enough for everything to be drawn: the smallest part, the 500 bytes of b, still gets
    // 16000 square pixels.
    layout.Build(dirs, dirs.GetCount() - 1, 800, 600);
    std::vector<int> directories(static_cast<std::size_t>(dirs.GetCount()));
    std::vector<int> files(static_cast<std::size_t>(dirs.GetCount()));
    for (const TTreemapTile& tile : layout.Tiles())
        ++(tile.eKind == TTreemapTile::kFiles ? files : directories)[tile.nRecord];
    for (int i = 0; i < dirs.GetCount(); ++i) {
        EXPECT_EQ(directories[static_cast<std::size_t>(i)], 1) << dirs.PathOf(i);
        // b2 and every leaf directory hold only files: their files tile
        // fills them.
        EXPECT_EQ(files[static_cast<std::size_t>(i)], dirs[i].dwSize > 0 ? 1 : 0) << dirs.PathOf(i);
    }
}

TEST(TreemapLayoutTest, TilesTooSmallToSeeAreLeftOutWithWhatLiesBelowThem)
{
    // A 1-byte directory beside a billion bytes, itself holding a child.
    const CDirList dirs =
        Tree({{2, "tiny1", 1}, {1, "tiny", 1}, {1, "big", 1000000000}, {0, "/r", 0}});
    CTreemapLayout layout;
    layout.Build(dirs, dirs.GetCount() - 1, 400, 300);
    for (const TTreemapTile& tile : layout.Tiles()) {
        EXPECT_GE(tile.nRecord, 2u) << "tiny or tiny1 drawn";
        EXPECT_GE(tile.w, CTreemapLayout::kMinSide);
        EXPECT_GE(tile.h, CTreemapLayout::kMinSide);
    }
    ASSERT_FALSE(layout.Tiles().empty());
    EXPECT_TRUE(layout.Tiles()[0].bGaps) << "the root's own surface shows where tiny was";
    // A record that was left out has no tile, and the lookup says so with -1.
    EXPECT_EQ(layout.TileOfRecord(1), -1);
}

TEST(TreemapLayoutTest, EmptyTreesAreaAndRootsGiveWhatCanBeDrawn)
{
    const CDirList dirs = SmallTree();
    // With a total of 0 there are no shares to divide the area by.
    const CDirList empty = Tree({{1, "a", 0}, {0, "/r", 0}});
    struct TCase
    {
        const CDirList* dirs;
        // Index in post-order, so 5 is the root of the small tree.
        int nRoot;
        float w, h;
        std::size_t nTiles;
    };
    const TCase cases[] = {
        {&empty, 1, 100, 100, 1}, // nothing to split: the root alone
        {&dirs, 5, 0, 100, 0},    // no area
        {&dirs, 5, 100, 1, 0},    // narrower than a tile
        {&dirs, 9, 100, 100, 0},  // no such record
        {&dirs, 0, 100, 100, 2},  // zoomed into a: a and its files
        {&dirs, 3, 100, 100, 6},  // zoomed into b: b, b1, b2, their files, b's files
    };
    for (const TCase& c : cases) {
        CTreemapLayout layout;
        layout.Build(*c.dirs, c.nRoot, c.w, c.h);
        EXPECT_EQ(layout.Tiles().size(), c.nTiles)
            << "root " << c.nRoot << " " << c.w << "x" << c.h;
        if (c.nTiles > 0) {
            // The record asked for becomes tile 0 at depth 0, however deep it lies in the
            // directory list.
            EXPECT_EQ(layout.Tiles()[0].nRecord, static_cast<std::uint32_t>(c.nRoot));
            EXPECT_EQ(layout.Tiles()[0].nDepth, 0u);
        }
    }
}

TEST(TreemapLayoutTest, PointsFindTheDeepestTileAndRecordsTheirTiles)
{
    const CDirList dirs = SmallTree();
    CTreemapLayout layout;
    layout.Build(dirs, dirs.GetCount() - 1, 1000, 700);
    const auto& tiles = layout.Tiles();
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        // The centre of a tile with children belongs to one of them, so only the innermost tiles
        // can be expected to answer for their own centre.
        if (layout.HasChildren(static_cast<int>(i)))
            continue;
        const TTreemapTile& tile = tiles[i];
        EXPECT_EQ(layout.TileAt(tile.x + tile.w / 2, tile.y + tile.h / 2), static_cast<int>(i));
        if (tile.eKind == TTreemapTile::kDirectory) {
            EXPECT_EQ(layout.TileOfRecord(static_cast<int>(tile.nRecord)), static_cast<int>(i));
        }
    }
    EXPECT_EQ(layout.TileAt(-1, 10), -1);
    // The right edge is outside: with a width of 1000, x has to stay below 1000.
    EXPECT_EQ(layout.TileAt(1000, 10), -1);
}

TEST(TreemapLayoutTest, ArrowsMoveToTheTileOnThatSide)
{
    // Four equal directories in a square lie two by two.
    const CDirList dirs =
        Tree({{1, "a", 100}, {1, "b", 100}, {1, "c", 100}, {1, "d", 100}, {0, "/r", 0}});
    CTreemapLayout layout;
    // Each directory gets a square of 200x200, so the points at 100 and 300 are the centres of the
    // four.
    layout.Build(dirs, 4, 400, 400);
    const auto at = [&](float x, float y) { return layout.TileAt(x, y); };
    const int nTopLeft = at(100, 100), nTopRight = at(300, 100);
    const int nBottomLeft = at(100, 300), nBottomRight = at(300, 300);
    // Each directory's files fill it; move between the directories.
    const auto dirTile = [&](int n) { return layout.ParentOf(n); };
    struct TCase
    {
        int nFrom;
        CTreemapLayout::EDirection eDirection;
        int nTo;
    };
    // A move stays at the depth it starts from and gives -1 where nothing lies on that side, as
    // for the root, which fills the whole area.
    const TCase cases[] = {
        {dirTile(nTopLeft), CTreemapLayout::kRight, dirTile(nTopRight)},
        {dirTile(nTopLeft), CTreemapLayout::kDown, dirTile(nBottomLeft)},
        {dirTile(nBottomRight), CTreemapLayout::kLeft, dirTile(nBottomLeft)},
        {dirTile(nBottomRight), CTreemapLayout::kUp, dirTile(nTopRight)},
        {dirTile(nTopLeft), CTreemapLayout::kLeft, -1},
        {dirTile(nTopLeft), CTreemapLayout::kUp, -1},
        {0, CTreemapLayout::kRight, -1},
        // From the files inside a, Right finds b's files, at the same depth.
        {nTopLeft, CTreemapLayout::kRight, nTopRight},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(layout.Neighbour(c.nFrom, c.eDirection), c.nTo) << c.nFrom << " " << c.eDirection;
}

TEST(TreemapLayoutTest, AHundredThousandLevelChainIsLaidOutWithoutRecursion)
{
    constexpr int kLevels = 100000;
    CDirList dirs;
    // The list starts with the deepest directory, which holds all the bytes. Each level above adds
    // none, so every tile fills its parent completely and none becomes too small to draw.
    dirs.Append(kLevels, "d", 4096);
    for (int depth = kLevels - 1; depth > 0; --depth)
        dirs.Append(depth, "d", 0);
    dirs.Append(0, "/r", 0);
    CTreemapLayout layout;
    layout.Build(dirs, dirs.GetCount() - 1, 100, 100);
    // One tile for each of the 100000 levels, one for the root and one for the files at the
    // bottom.
    ASSERT_EQ(layout.Tiles().size(), static_cast<std::size_t>(kLevels) + 2);
    EXPECT_EQ(layout.Tiles().back().eKind, TTreemapTile::kFiles);
    // The root has depth 0 and the deepest directory kLevels; its files lie one deeper.
    EXPECT_EQ(layout.Tiles().back().nDepth, static_cast<std::uint32_t>(kLevels) + 1);
    EXPECT_LE(layout.MemoryBytes(), 40 * layout.Tiles().size());
}

} // namespace
