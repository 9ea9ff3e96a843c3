// SPDX-License-Identifier: MIT
#include "kelvo/core/TableEdit.h"

#include "EditedTreeTest.h"
#include "platform/base/CurrentDir.h"
#include "testsupport/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace {

class TableEditTest : public CEditedTreeTest
{
protected:
    static void SortAs(CDirTable& table, int nMode)
    {
        if (nMode == CDirTable::kByName)
            table.SortByName();
        else if (nMode == CDirTable::kBySizeDown)
            table.SortBySizeDown();
        else if (nMode == CDirTable::kBySizeUp)
            table.SortBySizeUp();
    }

    // Changes below b: a file grows, one goes, a directory goes, two come.
    void ChangeB() const
    {
        m_tmp.writeFile("b/p/q/f", std::string(700, 'y'));
        ASSERT_EQ(unlink((m_tmp / "b/g").c_str()), 0);
        std::filesystem::remove_all(m_tmp / "b/r");
        m_tmp.makeDir("b/new/deeper");
        m_tmp.writeFile("b/new/deeper/h", std::string(33, 'h'));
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
            std::filesystem::remove_all(m_tmp / "a");
            std::filesystem::remove_all(m_tmp / "b");
            std::filesystem::remove_all(m_tmp / "c");
        }
    }
}

TEST_F(TableEditTest, RemovingASubtreeGivesWhatAScanAfterTheRemovalGives)
{
    for (const char* gone : {"b", "b/p", "a/x", "c"}) {
        SetUp();
        CDirTable table;
        table.Scan();
        table.SortBySizeDown();
        CTableEdit::Remove(table, IndexOf(table, m_tmp / gone));
        std::filesystem::remove_all(m_tmp / gone);
        CDirTable full;
        full.Scan();
        full.SortBySizeDown();
        EXPECT_EQ(Rows(table), Rows(full)) << gone;
        for (const char* dir : {"a", "b", "c"})
            std::filesystem::remove_all(m_tmp / dir);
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
        for (const char* top : {"a", "b", "c"})
            std::filesystem::remove_all(m_tmp / top);
    }
}

// A scan shows scan order whatever the sort mode; a splice then sorts the
// whole table again rather than merging into an order that is not shown.
TEST_F(TableEditTest, AfterAScanInNameModeASpliceGivesTheFullNameOrder)
{
    CDirTable table;
    table.Scan();
    table.SortByName();
    table.Scan();
    ASSERT_EQ(table.GetSortMode(), CDirTable::kByName);
    ChangeB();
    ASSERT_TRUE(CTableEdit().Rescan(table, IndexOf(table, m_tmp / "b"), {}));
    CDirTable full;
    full.Scan();
    full.SortByName();
    EXPECT_EQ(Rows(table), Rows(full));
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

} // namespace
