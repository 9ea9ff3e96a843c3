// SPDX-License-Identifier: MIT
#include "kelvo/history/StoredNames.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Checks the index of stored names, which finds an entry by its parent's id and its name, and
// joins a path by following parents up to the root. Names are added first, then indexed, and only
// then looked up. The ids start at 3 * 2^32, so one cut to 32 bits anywhere would no longer match.
constexpr std::int64_t kRoot = std::int64_t{3} << 32;

struct TStored
{
    std::int64_t nId;
    std::int64_t nParent;
    std::string name;
};

CStoredNames NamesOf(const std::vector<TStored>& stored)
{
    CStoredNames names(kRoot);
    for (const TStored& one : stored)
        names.Add(one.nId, one.nParent, one.name);
    // Has to come after the last Add and before the lookups the tests make.
    names.Index();
    return names;
}

// The same name below two parents, names that differ in a NUL byte only,
// an empty name, bytes that are not UTF-8.
const std::vector<TStored> kTree = {
    {kRoot, 0, "/r"},
    {kRoot + 1, kRoot, "a"},
    {kRoot + 2, kRoot + 1, "a"},
    {kRoot + 3, kRoot, std::string("n\0x", 3)},
    {kRoot + 4, kRoot, std::string("n\0y", 3)},
    {kRoot + 5, kRoot + 2, ""},
    {kRoot + 6, kRoot, "\xff\xfe"},
};

} // namespace

TEST(StoredNamesTest, ANameIsFoundBelowItsOwnParentOnly)
{
    // In order and backwards: a store's rows need not come by id.
    std::vector<TStored> backwards(kTree.rbegin(), kTree.rend());
    for (const auto& stored : {kTree, backwards}) {
        const CStoredNames names = NamesOf(stored);
        // The highest id, not the one added last: backwards, that is kRoot.
        EXPECT_EQ(names.Last(), kRoot + 6);
        for (const TStored& one : stored) {
            const std::size_t nEntry = names.Find(one.nParent, one.name);
            ASSERT_NE(nEntry, CStoredNames::kNone) << one.nId;
            EXPECT_EQ(names.IdOf(nEntry), one.nId);
            EXPECT_EQ(names.EntryOf(one.nId), nEntry);
        }
        // Near misses: a parent with nothing below it, "n" and "n\0z", which equal stored names up
        // to the NUL, the empty name below the wrong parent, and the root's own parent, which has
        // only "/r".
        const struct
        {
            std::int64_t nParent;
            std::string name;
        } kMissing[] = {{kRoot + 6, "a"}, {kRoot, "b"},
                        {kRoot, "n"},     {kRoot, std::string("n\0z", 3)},
                        {kRoot + 1, ""},  {0, "a"}};
        for (const auto& missing : kMissing)
            EXPECT_EQ(names.Find(missing.nParent, missing.name), CStoredNames::kNone)
                << missing.nParent << " " << missing.name;
        // One past the highest id and one before the root, so both ends of the range are tried.
        EXPECT_EQ(names.EntryOf(kRoot + 7), CStoredNames::kNone);
        EXPECT_EQ(names.EntryOf(kRoot - 1), CStoredNames::kNone);
    }
    EXPECT_EQ(CStoredNames(kRoot).Find(kRoot, "a"), CStoredNames::kNone);
}

TEST(StoredNamesTest, PathsAreJoinedAsTheTableJoinsThem)
{
    const CStoredNames names = NamesOf(kTree);
    EXPECT_EQ(names.PathOf(kRoot), "/r");
    EXPECT_EQ(names.PathOf(kRoot + 2), "/r/a/a");
    // An empty name still gets its slash.
    EXPECT_EQ(names.PathOf(kRoot + 5), "/r/a/a/");
    // The length is given because a plain literal would end at the NUL: "/r/n", the NUL and "y"
    // are 6 bytes.
    EXPECT_EQ(names.PathOf(kRoot + 4), std::string("/r/n\0y", 6));
    EXPECT_EQ(names.PathOf(kRoot + 9), "");
    // Below the file system's root no second slash; ids with gaps between.
    const CStoredNames top =
        NamesOf({{kRoot, 0, "/"}, {kRoot + 5, kRoot, "x"}, {kRoot + 9, kRoot + 5, "y"}});
    EXPECT_EQ(top.PathOf(kRoot + 9), "/x/y");
    // Entries are numbered without the gaps: id kRoot + 9 is the third of three, so entry 2, not
    // 9.
    EXPECT_EQ(top.EntryOf(kRoot + 9), 2U);
    // Parents that lead nowhere or round in a circle give no path.
    const CStoredNames broken = NamesOf({{kRoot, 0, "/r"},
                                         {kRoot + 1, kRoot + 7, "lost"},
                                         {kRoot + 2, kRoot + 3, "a"},
                                         {kRoot + 3, kRoot + 2, "b"}});
    EXPECT_EQ(broken.PathOf(kRoot + 1), "");
    // From b to a and back to b: the walk up has to notice that it never reaches the root, and
    // end.
    EXPECT_EQ(broken.PathOf(kRoot + 3), "");
}

TEST(StoredNamesTest, APathAHundredThousandLevelsDeepIsWhole)
{
    constexpr int kLevels = 100000;
    CStoredNames names(kRoot);
    names.Add(kRoot, 0, "/d");
    for (int i = 1; i <= kLevels; ++i)
        names.Add(kRoot + i, kRoot + i - 1, "d");
    names.Index();
    const std::string path = names.PathOf(kRoot + kLevels);
    // "/d" for the root and two bytes more for each level: 200002.
    EXPECT_EQ(path.size(), 2U + 2U * kLevels);
    EXPECT_EQ(path.find_first_not_of("/d"), std::string::npos);
    EXPECT_EQ(path.substr(path.size() - 4), "/d/d");
    EXPECT_EQ(names.IdOf(names.Find(kRoot + kLevels - 1, "d")), kRoot + kLevels);
}
