// SPDX-License-Identifier: MIT
#include "kelvo/core/NameRank.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

// Bytes on both sides of "/" (0x2F), and above 0x7F.
const std::string kAlphabet = std::string("ab-. 0A~") + "\xc3\xff";

// Grows a random tree in memory only, so names such as ".." are plain bytes here. The paths are
// joined independently of CDirList, which makes them a reference to check it against. Build one
// tree per object, as the paths of a second would be added to the first's.
class CRandomTree
{
public:
    explicit CRandomTree(unsigned seed) : m_rng(seed) {}

    // One tree below root in post-order; each record's full path kept beside.
    void Build(const std::string& root, CDirList& dirs) { Grow(0, root, root, dirs); }
    // Entry i belongs to record i, because Grow() appends to both lists together.
    const std::vector<std::string>& Paths() const { return m_paths; }

private:
    void Grow(int depth, const std::string& name, const std::string& path, CDirList& dirs)
    {
        // The start gets 0 to 7 children, deeper levels 0 to 4, and depth 5 none, which ends the
        // recursion.
        const int children = depth >= 5 ? 0 : static_cast<int>(m_rng() % (depth == 0 ? 8 : 5));
        std::set<std::string> names;
        // The set drops repeated names, so drawing goes on until enough distinct siblings exist.
        while (static_cast<int>(names.size()) < children) {
            std::string child;
            for (std::size_t k = 1 + m_rng() % 3; k > 0; --k)
                child += kAlphabet[m_rng() % kAlphabet.size()];
            names.insert(child);
        }
        std::vector<std::string> listed(names.begin(), names.end());
        // The set hands its names out sorted; without the shuffle, ranks that merely followed the
        // listing order could go unnoticed.
        std::shuffle(listed.begin(), listed.end(), m_rng);
        // Below "/" a child is "/a", not "//a".
        const std::string prefix = path.back() == '/' ? path : path + "/";
        for (const std::string& child : listed)
            Grow(depth + 1, child, std::string(prefix).append(child), dirs);
        // Appended after the children, which gives the post-order.
        dirs.Append(depth, name, 0);
        m_paths.push_back(path);
    }

    std::mt19937 m_rng;
    std::vector<std::string> m_paths;
};

// The ranks against a plain sort of the built paths: both must give the same
// order, and equal ranks only for equal paths.
void ExpectRanksFollowThePaths(const CDirList& dirs, const std::vector<std::string>& paths)
{
    const std::vector<std::uint32_t> rank = CNameRank::Of(dirs);
    ASSERT_EQ(rank.size(), paths.size());
    std::vector<std::size_t> byPath(paths.size());
    for (std::size_t i = 0; i < byPath.size(); ++i)
        byPath[i] = i;
    std::sort(byPath.begin(), byPath.end(),
              [&](std::size_t a, std::size_t b) { return paths[a] < paths[b]; });
    // Comparing neighbours is enough: if each step rises or ties correctly, so does every pair
    // further apart.
    for (std::size_t k = 1; k < byPath.size(); ++k) {
        const std::size_t a = byPath[k - 1];
        const std::size_t b = byPath[k];
        if (paths[a] == paths[b])
            EXPECT_EQ(rank[a], rank[b]) << paths[a];
        else
            EXPECT_LT(rank[a], rank[b]) << paths[a] << " / " << paths[b];
    }
}

TEST(NameRankTest, RandomTreesRankAsTheirFullPathsSort)
{
    for (unsigned seed = 1; seed <= 40; ++seed) {
        // The draws do not depend on the root, so each seed gives the same tree under all four.
        for (const char* root : {"/", "/r", "/r-x.0", "/\xc3\xa9"}) {
            CRandomTree tree(seed);
            CDirList dirs;
            tree.Build(root, dirs);
            for (int i = 0; i < dirs.GetCount(); ++i)
                ASSERT_EQ(dirs.PathOf(i), tree.Paths()[static_cast<std::size_t>(i)]) << seed;
            ExpectRanksFollowThePaths(dirs, tree.Paths());
        }
    }
}

// Space, "-" and "." are bytes below "/", while "0" is above it, so "/a-b" comes between "/a" and
// its child "/a/c". Ranking a directory and its subtree as one block would fail here.
TEST(NameRankTest, ASubdirectorySortsAfterSiblingsThatContinueItsName)
{
    struct TRecord
    {
        int depth;
        const char* name;
        std::uint32_t rank;
    };
    // "/a" < "/a b" < "/a-b" < "/a.b" < "/a/c" < "/a/c/d" < "/a0" < "/a\xff"
    const TRecord records[] = {
        {2, "d", 5},    {1, "c", 4},      {0, "/a", 0},   {0, "/a0", 6},
        {0, "/a.b", 3}, {0, "/a\xff", 7}, {0, "/a b", 1}, {0, "/a-b", 2},
    };
    CDirList dirs;
    std::vector<std::uint32_t> expected;
    for (const TRecord& r : records) {
        dirs.Append(r.depth, r.name, 0);
        expected.push_back(r.rank);
    }
    EXPECT_EQ(CNameRank::Of(dirs), expected);
}

TEST(NameRankTest, EqualPathsShareARank)
{
    CDirList dirs;
    for (const char* path : {"/d", "/a", "/d", "/", "/a"})
        dirs.Append(0, path, 0);
    // Ranks leave no gaps after a tie: "/" is 0, both "/a" are 1, and "/d" is 2 rather than 3.
    EXPECT_EQ(CNameRank::Of(dirs), (std::vector<std::uint32_t>{2, 1, 2, 0, 1}));
}

} // namespace
