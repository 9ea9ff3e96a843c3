// SPDX-License-Identifier: MIT
#include "kelvo/core/DirList.h"

#include "kelvo/core/DirTable.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The first three fields are what Append gets; the others are what the list must work out from the
// order and the depths alone.
struct TRecord
{
    int depth;
    const char* name;
    std::uint64_t size;
    const char* path;      // expected
    std::uint32_t parent;  // expected
    std::uint64_t subtree; // expected
};

constexpr std::uint32_t kRoot = TDirInfo::kNoParent;
constexpr std::uint64_t kMax = ~std::uint64_t{0};

// A walk that loses /t/a after reporting what lay below it: the records of
// that subtree go, and the next directories link as if it had never been.
TEST(DirListTest, TruncatedRecordsNeitherLinkNorCount)
{
    CDirList dirs;
    dirs.Append(1, "keep", 1);
    dirs.Append(3, "a11", 2);
    dirs.Append(2, "a1", 4);
    // Keeps the first record only. "a11" and "a1" go, and their parent at depth 1 is never
    // appended. The total is then 1 + 8 + 16 = 25, where the lost 2 and 4 would have made it 31.
    dirs.Truncate(1);
    dirs.Append(1, "b", 8);
    dirs.Append(0, "/t", 16);
    ASSERT_EQ(dirs.GetCount(), 3);
    const char* const paths[] = {"/t/keep", "/t/b", "/t"};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(dirs.PathOf(i), paths[i]);
    EXPECT_EQ(dirs[2].qwTotal, 25u) << "the lost subtree's bytes are not in the total";
    dirs.Truncate(5);
    EXPECT_EQ(dirs.GetCount(), 3) << "keeping more than there is keeps everything";
}

TEST(DirListTest, DepthsOfAPostOrderLinkParentsPathsAndSubtreeTotals)
{
    // Parents are indexes into the same walk and come after their children. In the first walk "c1"
    // and "c2" wait at depth 2 until "c" arrives as record 5, whose total is 32 + 8 + 16 = 56. The
    // start adds up to 64 + 3 + 4 + 56 = 127. Below "/" the path must be "/usr", without a doubled
    // separator.
    const std::vector<std::vector<TRecord>> walks = {
        {
            {2, "a1", 1, "/t/a/a1", 1, 1},
            {1, "a", 2, "/t/a", 6, 3},
            {1, "b", 4, "/t/b", 6, 4},
            {2, "c1", 8, "/t/c/c1", 5, 8},
            {2, "c2", 16, "/t/c/c2", 5, 16},
            {1, "c", 32, "/t/c", 6, 56},
            {0, "/t", 64, "/t", kRoot, 127},
        },
        {
            {1, "usr", 1, "/usr", 1, 1},
            {0, "/", 2, "/", kRoot, 3},
        },
        {
            // Two trees one after the other, and totals that stop at 2^64 - 1.
            {1, "x", kMax - 1, "/p/x", 1, kMax - 1},
            {0, "/p", 1, "/p", kRoot, kMax},
            {1, "y", kMax, "/q/y", 4, kMax},
            {1, "z", 7, "/q/z", 4, 7},
            {0, "/q", 0, "/q", kRoot, kMax},
        },
    };
    for (const std::vector<TRecord>& walk : walks) {
        CDirList dirs;
        for (const TRecord& r : walk)
            dirs.Append(r.depth, r.name, r.size);
        ASSERT_EQ(dirs.GetCount(), static_cast<int>(walk.size()));
        std::string path;
        for (int i = 0; i < dirs.GetCount(); ++i) {
            const TRecord& r = walk[static_cast<std::size_t>(i)];
            // The string is reused from record to record, so this overload must replace what the
            // last path left in it.
            dirs.PathOf(i, path);
            EXPECT_EQ(path, r.path);
            EXPECT_EQ(dirs.PathOf(i), r.path);
            EXPECT_EQ(dirs[i].Name(), r.name);
            EXPECT_EQ(dirs[i].dwSize, r.size) << r.path;
            EXPECT_EQ(dirs[i].nParent, r.parent) << r.path;
            EXPECT_EQ(dirs[i].qwTotal, r.subtree) << r.path;
        }
    }
}

// A chain of 100,000 levels: each record costs its name and a fixed record,
// not its path.
TEST(DirListTest, AHundredThousandLevelsStayLinear)
{
    constexpr int kLevels = 100000;
    CDirList dirs;
    // Children go in before their parents, so the deepest level is record 0 and the start is
    // record 99999.
    for (int depth = kLevels - 1; depth > 0; --depth)
        dirs.Append(depth, "level", 1);
    dirs.Append(0, "/deep", 1);
    CDirTable table;
    table.Assign(std::move(dirs));
    table.SortByName();
    EXPECT_EQ(table.GetOrder()[0], kLevels - 1) << "the root's path comes first";
    EXPECT_EQ(table.GetOrder()[kLevels - 1], 0);
    // "/deep" has 5 characters and each of the 99999 levels below adds the 6 of "/level", which
    // gives 599999.
    EXPECT_EQ(table.PathAt(kLevels - 1).GetLength(), 5 + (kLevels - 1) * 6);
    EXPECT_EQ(table.TotalAt(0), static_cast<std::uint64_t>(kLevels));
    EXPECT_LE(table.MemoryBytes(), std::size_t{64} << 20);
    // The tighter bound: 6,400,000 bytes for the table. Storing each full path would take about 30
    // GB for this chain, since the lengths grow with the depth.
    EXPECT_LE(table.MemoryBytes(), std::size_t{kLevels} * 64) << "bytes a level, names included";
}

} // namespace
