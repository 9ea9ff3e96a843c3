// SPDX-License-Identifier: MIT
#include "kelvo/core/PathCursor.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

// Appends a random tree below name in post-order: up to three children a
// level, down to nLevels.
void Grow(CDirList& dirs, std::mt19937& rng, int nDepth, int nLevels, const std::string& name)
{
    if (nDepth < nLevels) {
        for (unsigned c = rng() % 4; c > 0; --c)
            Grow(dirs, rng, nDepth + 1, nLevels, "d" + std::to_string(rng() % 10));
    }
    dirs.Append(nDepth, name, 0);
}

TEST(PathCursorTest, EveryOrderGivesTheSamePathsAsBuildingEachAlone)
{
    for (const char* root : {"/", "/t", "/t/u/"}) {
        std::mt19937 rng(7);
        CDirList dirs;
        Grow(dirs, rng, 0, 6, root);
        Grow(dirs, rng, 0, 3, "/second");
        std::vector<int> order(static_cast<std::size_t>(dirs.GetCount()));
        for (int i = 0; i < dirs.GetCount(); ++i)
            order[static_cast<std::size_t>(i)] = i;
        std::vector<int> scanOrder = order;
        std::shuffle(order.begin(), order.end(), rng);
        for (const std::vector<int>* pOrder : {&scanOrder, &order}) {
            CPathCursor cursor(dirs);
            for (int i : *pOrder)
                ASSERT_EQ(cursor.PathOf(i), dirs.PathOf(i).str()) << root << " record " << i;
        }
    }
}

// A chain of 100,000 levels printed in scan order: each path costs one step
// from the one before, where building each alone would walk every level.
TEST(PathCursorTest, ADeepChainIsBuiltStepByStep)
{
    constexpr int kLevels = 100000;
    CDirList dirs;
    for (int depth = kLevels; depth > 0; --depth)
        dirs.Append(depth, "d", 0);
    dirs.Append(0, "/top", 0);
    CPathCursor cursor(dirs);
    std::size_t total = 0;
    for (int i = 0; i < dirs.GetCount(); ++i)
        total += cursor.PathOf(i).size();
    EXPECT_EQ(cursor.PathOf(0).size(), 4u + 2u * kLevels);
    EXPECT_EQ(cursor.PathOf(dirs.GetCount() - 1), "/top");
    EXPECT_EQ(total, 4ULL * (kLevels + 1) + 2ULL * kLevels * (kLevels + 1) / 2);
}

} // namespace
