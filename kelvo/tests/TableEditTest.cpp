// SPDX-License-Identifier: MIT
#include "kelvo/core/TableEdit.h"

#include "EditedTreeTest.h"
#include "platform/base/CurrentDir.h"
#include "testsupport/TempDir.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <numeric>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The edited tree with empty directories on both sides of b, whose sizes
// tie with fresh ones.
class TableEditTest : public CEditedTreeTest
{
protected:
    void SetUp() override
    {
        CEditedTreeTest::SetUp();
        for (const char* dir : {"c/e", "d"})
            m_tmp.makeDir(dir);
    }

    static void SortAs(CDirTable& table, int nMode)
    {
        if (nMode == CDirTable::kByName)
            table.SortByName();
        else if (nMode == CDirTable::kBySizeDown)
            table.SortBySizeDown();
        else if (nMode == CDirTable::kBySizeUp)
            table.SortBySizeUp();
    }

    // Changes below b: a file grows, one goes, a directory goes, three come.
    // b and b/new hold nothing of their own, as c/e and d; b/new/deeper and
    // b/new2 hold what a/x and a do, and their totals tie with a/x's.
    void ChangeB() const
    {
        m_tmp.writeFile("b/p/q/f", std::string(700, 'y'));
        ASSERT_EQ(unlink((m_tmp / "b/g").c_str()), 0);
        std::filesystem::remove_all(m_tmp / "b/r");
        m_tmp.makeDir("b/new/deeper");
        m_tmp.writeFile("b/new/deeper/h", std::string(20, 'h'));
        m_tmp.makeDir("b/new2");
        m_tmp.writeFile("b/new2/f", std::string(10, 'h'));
    }

    void RemoveTree() const
    {
        for (const char* top : {"a", "b", "c", "d"})
            std::filesystem::remove_all(m_tmp / top);
    }
};

TEST_F(TableEditTest, ARescanSplicedInGivesWhatAFullScanGivesInEverySortMode)
{
    for (const int nMode : {CDirTable::kScanOrder, CDirTable::kByName, CDirTable::kBySizeDown,
                            CDirTable::kBySizeUp}) {
        for (const BOOL bTotals : {FALSE, TRUE}) {
            SetUp();
            CDirTable table;
            table.SetTotals(bTotals);
            table.Scan();
            SortAs(table, nMode);
            ChangeB();
            ASSERT_TRUE(CTableEdit().Rescan(table, IndexOf(table, m_tmp / "b"), {}));
            CDirTable full;
            full.SetTotals(bTotals);
            full.Scan();
            SortAs(full, nMode);
            EXPECT_EQ(Rows(table), Rows(full)) << nMode << " " << bTotals;
            EXPECT_EQ(table.TotalBytes(), full.TotalBytes());
            EXPECT_EQ(table.GetSortMode(), nMode);
            RemoveTree();
        }
    }
}

TEST_F(TableEditTest, RemovingASubtreeGivesWhatAScanAfterTheRemovalGives)
{
    for (const char* gone : {"b", "b/p", "a/x", "c", "c/e"}) {
        for (const BOOL bTotals : {FALSE, TRUE}) {
            SetUp();
            CDirTable table;
            table.SetTotals(bTotals);
            table.Scan();
            table.SortBySizeDown();
            CTableEdit::Remove(table, IndexOf(table, m_tmp / gone));
            std::filesystem::remove_all(m_tmp / gone);
            CDirTable full;
            full.SetTotals(bTotals);
            full.Scan();
            full.SortBySizeDown();
            EXPECT_EQ(Rows(table), Rows(full)) << gone << " " << bTotals;
            RemoveTree();
        }
    }
}

// A scan shows its records in scan order and keeps the sort mode for the
// next sort; a rescan of one directory leaves them so, as a full one does.
TEST_F(TableEditTest, AfterAScanInASortModeASplicedRescanKeepsTheScanOrder)
{
    for (const int nMode : {CDirTable::kByName, CDirTable::kBySizeDown, CDirTable::kBySizeUp}) {
        SetUp();
        CDirTable table;
        SortAs(table, nMode);
        table.Scan();
        ChangeB();
        ASSERT_TRUE(CTableEdit().Rescan(table, IndexOf(table, m_tmp / "b"), {}));
        CDirTable full;
        full.Scan();
        EXPECT_EQ(Rows(table), Rows(full)) << nMode;
        EXPECT_EQ(table.GetSortMode(), nMode);
        RemoveTree();
    }
}

// A sibling whose name sorts between c and what comes below c ('-' < '/'),
// so that records below c that were not there go after it.
TEST_F(TableEditTest, InNameOrderTheFreshRecordsTakeThePlaceOfTheOldOnesOrTheirOwn)
{
    m_tmp.makeDir("c-x");
    m_tmp.writeFile("c-x/f", std::string(3, 'x'));
    const auto change = [this](const std::string& dir) {
        if (dir == "b") {
            ChangeB();
        } else if (dir == "c") {
            m_tmp.makeDir("c/sub/deep");
            m_tmp.writeFile("c/sub/deep/f", std::string(9, 'd'));
        } else {
            std::filesystem::remove_all(m_tmp / dir);
        }
    };
    for (const char* dir : {"b", "c", "a", "b/p/q"}) {
        SetUp();
        CDirTable table;
        table.Scan();
        table.SortByName();
        change(dir);
        if (std::filesystem::exists(m_tmp / dir))
            ASSERT_TRUE(CTableEdit().Rescan(table, IndexOf(table, m_tmp / dir), {})) << dir;
        else
            CTableEdit::Remove(table, IndexOf(table, m_tmp / dir));
        CDirTable full;
        full.Scan();
        full.SortByName();
        EXPECT_EQ(Rows(table), Rows(full)) << dir;
        // The orders made afterwards are those of the table as it is now.
        for (const int nMode : {CDirTable::kBySizeDown, CDirTable::kByName}) {
            SortAs(table, nMode);
            SortAs(full, nMode);
            EXPECT_EQ(Rows(table), Rows(full)) << dir << " then " << nMode;
        }
        RemoveTree();
    }
}

TEST_F(TableEditTest, TheFactsOfARowComeFromTheTable)
{
    CDirTable table;
    table.Scan();
    struct Case
    {
        const char* relative;
        std::uint64_t qwTotal;
        int nDirs;
    };
    const Case kCases[] = {{"b", 180, 3}, {"b/p/q", 50, 0}, {"a", 30, 1}};
    for (const Case& c : kCases) {
        const CTableEdit::TFacts facts =
            CTableEdit::FactsOf(table, IndexOf(table, m_tmp / c.relative));
        EXPECT_EQ(facts.strPath.str(), m_tmp / c.relative);
        EXPECT_EQ(facts.qwTotal, c.qwTotal) << c.relative;
        EXPECT_EQ(facts.nDirs, c.nDirs) << c.relative;
        EXPECT_EQ(CTableEdit::RelativePath(table.GetDirs(), IndexOf(table, m_tmp / c.relative)),
                  c.relative);
    }
    const CTableEdit::TFacts all = CTableEdit::FactsOf(table, table.GetDirCount() - 1);
    EXPECT_EQ(all.nDirs, table.GetDirCount() - 1);
    EXPECT_EQ(all.qwTotal, 216u);
    EXPECT_EQ(CTableEdit::RelativePath(table.GetDirs(), table.GetDirCount() - 1), "");
}

TEST_F(TableEditTest, ARescanOfADirectoryThatIsGoneOrStoppedLeavesTheTable)
{
    CDirTable table;
    table.Scan();
    table.BeginFind();
    const std::string before = Rows(table);
    const int nB = IndexOf(table, m_tmp / "b");
    std::filesystem::rename(m_tmp / "a", m_tmp / "elsewhere");
    CTableEdit edit;
    EXPECT_FALSE(edit.Rescan(table, IndexOf(table, m_tmp / "a"), {}));
    ChangeB();
    EXPECT_FALSE(edit.Rescan(table, nB, {.afterFile = [&] { edit.StopRescan(); }}));
    EXPECT_EQ(Rows(table), before);
    EXPECT_EQ(CCurrentDir::Get().str(), m_tmp.path());
}

// A root with four directories of four with three leaves each, in scan
// (post-) order, their own sizes drawn from four values so that most of
// them tie.
CDirList TiedTree()
{
    CDirList dirs;
    int nNext = 0;
    const auto size = [&nNext] { return static_cast<std::uint64_t>(nNext++ * 5 % 4) * 100; };
    for (int d = 0; d < 4; ++d) {
        for (int e = 0; e < 4; ++e) {
            for (int f = 0; f < 3; ++f)
                dirs.Append(3, "f" + std::to_string(f), size());
            dirs.Append(2, "e" + std::to_string(e), size());
        }
        dirs.Append(1, "d" + std::to_string(d), size());
    }
    dirs.Append(0, "/", size());
    return dirs;
}

// A walk of a directory with three below it, tying with the tree's sizes.
CDirList TiedFresh()
{
    CDirList dirs;
    dirs.Append(1, "n0", 100);
    dirs.Append(2, "m", 0);
    dirs.Append(1, "n1", 300);
    dirs.Append(0, "x", 100);
    return dirs;
}

// The size order of the records as they are after the splice, made apart
// from the table: by the figure shown, equal figures in scan order.
std::vector<int> SizeOrder(const CDirTable& table, bool bLargestFirst)
{
    std::vector<int> order(static_cast<std::size_t>(table.GetDirCount()));
    std::iota(order.begin(), order.end(), 0);
    const CDirList& dirs = table.GetDirs();
    const auto size = [&](int i) { return table.IsTotals() ? dirs[i].qwTotal : dirs[i].dwSize; };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return bLargestFirst ? size(a) > size(b) : size(a) < size(b);
    });
    return order;
}

// The first subtree, one in the middle, the last one below the root, a leaf
// and the root itself, replaced by a walk or taken out, in either size
// order, with each directory's own figure or its total.
TEST_F(TableEditTest, ASpliceInASizeOrderGivesTheOrderOfAFullSort)
{
    for (const char* target : {"/d0", "/d2/e1", "/d3", "/d1/e2/f0", "/"}) {
        for (const bool bRemove : {false, true}) {
            for (const int nMode : {CDirTable::kBySizeDown, CDirTable::kBySizeUp}) {
                for (const BOOL bTotals : {FALSE, TRUE}) {
                    CDirTable table;
                    table.SetTotals(bTotals);
                    table.Assign(TiedTree());
                    // What was shown before the size order does not count.
                    table.SortByName();
                    if (nMode == CDirTable::kBySizeDown)
                        table.SortBySizeDown();
                    else
                        table.SortBySizeUp();
                    const int nIndex = IndexOf(table, target);
                    CTableEdit::Splice(table, nIndex, bRemove ? CDirList() : TiedFresh());
                    EXPECT_EQ(table.GetOrder(), SizeOrder(table, nMode == CDirTable::kBySizeDown))
                        << target << " " << bRemove << " " << nMode << " " << bTotals;
                    EXPECT_EQ(table.GetSortMode(), nMode);
                }
            }
        }
    }
}

} // namespace
