#include "kelvo/core/DirTable.h"

#include "platform/base/CurrentDir.h"
#include "testsupport/CurrentDirGuard.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// The table as a view holds it, with its members in reach of the tests.
class CTestTable : public CDirTable
{
public:
    using CDirTable::m_bFilter;
    using CDirTable::m_bMatchCase;
    using CDirTable::m_bScanning;
    using CDirTable::m_dwMinSize;
    using CDirTable::m_nDirs;
    using CDirTable::m_nFound;
    using CDirTable::m_nSortMode;
    using CDirTable::m_pDirs;
    using CDirTable::m_pOrder;
    using CDirTable::m_strFind;

    // A table as a scan would leave it, from (path, size) in scan order.
    void Load(const std::vector<std::pair<std::string, std::uint64_t>>& dirs)
    {
        m_pDirs.Clear();
        for (const auto& [path, size] : dirs)
            m_pDirs.Append(path, size);
        m_nDirs = m_pDirs.GetCount();
        m_pOrder.clear();
        for (int i = 0; i < m_nDirs; ++i)
            m_pOrder.push_back(i);
    }

    std::vector<std::string> Paths() const
    {
        std::vector<std::string> paths;
        for (int p = 0; p < m_nDirs; ++p)
            paths.emplace_back(DirAt(p).szPath);
        return paths;
    }
};

class DirTableScanTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(CCurrentDir::Set(m_tmp.path().c_str())); }

    TempDir m_tmp;
    CurrentDirGuard m_guard; // restores before the tree goes
};

TEST_F(DirTableScanTest, RecordsInPostOrderWithTheFilesDirectlyInside)
{
    m_tmp.makeDir("A/A1");
    m_tmp.writeFile("A/a", "12");
    m_tmp.writeFile("A/b", "345");
    m_tmp.writeFile("A/A1/c", "6789");
    m_tmp.makeSparseFile("huge", 5LL << 30);
    m_tmp.writeFile("small", "x");

    CTestTable table;
    int files = 0;
    std::vector<int> dirsSeenDuringScan;
    table.Scan([&] {
        ++files;
        EXPECT_TRUE(table.m_bScanning);
        dirsSeenDuringScan.push_back(table.m_nDirs);
    });
    EXPECT_FALSE(table.m_bScanning);
    EXPECT_EQ(files, 5);
    EXPECT_EQ(dirsSeenDuringScan, (std::vector<int>{0, 1, 1, 2, 2})) << "records grow as found";
    ASSERT_EQ(table.m_nDirs, 3);
    const std::pair<std::string, std::uint64_t> expected[] = {
        {m_tmp / "A/A1", 4}, {m_tmp / "A", 5}, {m_tmp.path(), (5ULL << 30) + 1}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(table.m_pDirs[i].szPath, expected[i].first);
        EXPECT_EQ(table.m_pDirs[i].dwSize, expected[i].second);
        EXPECT_EQ(table.m_pDirs[i].szPath.data()[table.m_pDirs[i].szPath.size()], 0);
    }
    EXPECT_EQ(table.m_pOrder, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(table.TotalBytes(), (5ULL << 30) + 10);
    EXPECT_EQ(CCurrentDir::Get(), CString(m_tmp.path())) << "the scan leaves it where it was";
}

TEST_F(DirTableScanTest, AScanFromInsideTheHookDoesNothing)
{
    m_tmp.makeDir("sub");
    m_tmp.writeFile("sub/f", "1");
    m_tmp.writeFile("g", "22");
    CTestTable table;
    int files = 0;
    table.Scan([&] {
        ++files;
        table.Scan();
    });
    EXPECT_EQ(files, 2);
    ASSERT_EQ(table.m_nDirs, 2);
    EXPECT_EQ(table.TotalBytes(), 3u);
    EXPECT_EQ(CCurrentDir::Get(), CString(m_tmp.path()));
}

TEST_F(DirTableScanTest, AStopFromTheHookEndsTheWalkWithAnEmptyTable)
{
    m_tmp.makeDir("A/A1");
    m_tmp.writeFile("A/A1/a", "1");
    m_tmp.writeFile("A/b", "22");
    m_tmp.writeFile("c", "333");
    CTestTable table;
    int files = 0;
    table.Scan([&] {
        if (++files == 2)
            table.StopScan();
    });
    EXPECT_EQ(files, 2) << "no file is counted after the stop";
    EXPECT_FALSE(table.m_bScanning);
    EXPECT_EQ(table.m_nDirs, 0);
    EXPECT_TRUE(table.m_pOrder.empty());
    EXPECT_EQ(CCurrentDir::Get(), CString(m_tmp.path()));

    table.StopScan(); // outside a scan: the next scan is whole
    table.Scan();
    EXPECT_EQ(table.m_nDirs, 3);
    EXPECT_EQ(table.TotalBytes(), 6u);
}

TEST_F(DirTableScanTest, EmptyStartGivesOneEmptyRecord)
{
    CTestTable table;
    table.Scan();
    ASSERT_EQ(table.m_nDirs, 1);
    EXPECT_EQ(table.DirAt(0).szPath, m_tmp.path());
    EXPECT_EQ(table.DirAt(0).dwSize, 0u);
}

TEST_F(DirTableScanTest, ScanResetsTheOrderAndKeepsFilterSortModeAndFind)
{
    for (const char* d : {"x", "y", "z"})
        m_tmp.makeDir(d);
    m_tmp.writeFile("y/f", "abc");
    CTestTable table;
    table.Scan();
    table.SortBySizeDown();
    table.SetFilter(TRUE, "7");
    table.Find("y", FALSE, 600);
    const int found = table.m_nFound;
    table.Scan();
    EXPECT_EQ(table.m_pOrder, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(table.m_nSortMode, CDirTable::kBySizeDown);
    EXPECT_TRUE(table.CanRevert()) << "a stale sort mode keeps Revert enabled";
    EXPECT_TRUE(table.m_bFilter);
    EXPECT_EQ(table.m_dwMinSize, 7u * 1024);
    EXPECT_EQ(table.m_strFind, "y");
    EXPECT_EQ(table.m_nFound, found);
}

TEST(DirTableTest, SortsPermuteTheDisplayOrderAndRevertRestoresScanOrder)
{
    CTestTable table;
    table.Load({{"/b", 5}, {"/a", 9}, {"/B", 9}, {"/", 1}});
    struct Case
    {
        void (CDirTable::*sort)();
        int mode;
        std::vector<int> order;
    };
    // Each starts from the order the one before left.
    const Case cases[] = {
        {&CDirTable::SortByName, CDirTable::kByName, {3, 2, 1, 0}},
        {&CDirTable::SortBySizeDown, CDirTable::kBySizeDown, {2, 1, 0, 3}},
        {&CDirTable::SortBySizeUp, CDirTable::kBySizeUp, {3, 0, 2, 1}},
    };
    for (const Case& c : cases) {
        (table.*c.sort)();
        EXPECT_EQ(table.m_pOrder, c.order) << c.mode;
        EXPECT_EQ(table.m_nSortMode, c.mode);
    }
    table.SetFilter(TRUE, "3");
    table.Revert();
    EXPECT_EQ(table.m_pOrder, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(table.m_nSortMode, CDirTable::kScanOrder);
    EXPECT_FALSE(table.m_bFilter);
    EXPECT_FALSE(table.CanRevert());
    EXPECT_EQ(table.FilterText(), "3") << "the old threshold is offered again";
}

TEST(DirTableTest, FilterThresholdFromTheDialogText)
{
    struct Case
    {
        const char* text;
        std::uint64_t bytes;
        const char* shownBack;
    };
    const Case cases[] = {
        {"2", 2048, "2"},
        {"1500", 1536000, "1500"},
        {"", 0, "0"},
        {"abc", 0, "0"},
        {"  +12kb", 12 * 1024, "12"},
        {"\t-0", 0, "0"},
        {"-1", 0xFFFFFFFFFFFFFC00ULL, "18014398509481983"},
        {"4194304", 4294967296ULL, "4194304"},
        {"99999999999999999999", 0xFFFFFFFFFFFFFC00ULL, "18014398509481983"},
    };
    for (const Case& c : cases) {
        CTestTable table;
        table.SetFilter(TRUE, c.text);
        EXPECT_TRUE(table.m_bFilter) << c.text;
        EXPECT_EQ(table.m_dwMinSize, c.bytes) << c.text;
        EXPECT_EQ(table.FilterText(), c.shownBack) << c.text;
    }
    CTestTable table;
    table.m_dwMinSize = 1536000;
    EXPECT_EQ(table.FilterText(), "1500");
    table.SetFilter(FALSE, "77");
    EXPECT_FALSE(table.m_bFilter);
    EXPECT_EQ(table.m_dwMinSize, 1536000u) << "a clear box keeps the threshold";
}

TEST(DirTableTest, FilterHidesDirectoriesBelowTheThreshold)
{
    CTestTable table;
    table.Load({{"/small", 2047}, {"/exact", 2048}, {"/big", 1ULL << 40}});
    for (int p = 0; p < 3; ++p)
        EXPECT_TRUE(table.IsShown(p)) << "filter off";
    table.SetFilter(TRUE, "2");
    EXPECT_FALSE(table.IsShown(0));
    EXPECT_TRUE(table.IsShown(1));
    EXPECT_TRUE(table.IsShown(2));
    table.SetFilter(TRUE, "-1");
    for (int p = 0; p < 3; ++p)
        EXPECT_FALSE(table.IsShown(p)) << "-1 hides every directory";
    EXPECT_EQ(table.TotalBytes(), (1ULL << 40) + 4095) << "the total ignores the filter";
}

TEST(DirTableTest, UpdateRules)
{
    struct Case
    {
        int dirs;
        BOOL filter;
        int sortMode;
        const char* find;
        BOOL scanning;
        BOOL sort, filterCmd, findCmd, findNext, revert;
    };
    const Case cases[] = {
        {0, FALSE, 0, "", FALSE, FALSE, FALSE, FALSE, FALSE, FALSE},
        {1, FALSE, 0, "", FALSE, FALSE, TRUE, TRUE, FALSE, FALSE},
        {2, FALSE, 0, "", FALSE, TRUE, TRUE, TRUE, FALSE, FALSE},
        {0, FALSE, 0, "x", FALSE, FALSE, FALSE, FALSE, TRUE, FALSE},
        {2, TRUE, 0, "", FALSE, TRUE, TRUE, TRUE, FALSE, TRUE},
        {2, FALSE, 3, "", FALSE, TRUE, TRUE, TRUE, FALSE, TRUE},
        {2, TRUE, 1, "x", TRUE, FALSE, FALSE, FALSE, FALSE, FALSE},
    };
    for (const Case& c : cases) {
        CTestTable table;
        std::vector<std::pair<std::string, std::uint64_t>> dirs;
        for (int i = 0; i < c.dirs; ++i)
            dirs.emplace_back("/d" + std::to_string(i), 0);
        table.Load(dirs);
        table.m_bFilter = c.filter;
        table.m_nSortMode = c.sortMode;
        table.m_strFind = c.find;
        table.m_bScanning = c.scanning;
        const std::string label = std::to_string(&c - cases);
        EXPECT_EQ(table.CanSort(), c.sort) << label;
        EXPECT_EQ(table.CanFilter(), c.filterCmd) << label;
        EXPECT_EQ(table.CanFind(), c.findCmd) << label;
        EXPECT_EQ(table.CanFindNext(), c.findNext) << label;
        EXPECT_EQ(table.CanRevert(), c.revert) << label;
    }
}

TEST(DirTableTest, FindAndFindNextWalkTheDisplayOrder)
{
    CTestTable table;
    table.Load({{"C:\\DATA", 1}, {"C:\\DATA\\OLD", 2}, {"C:\\MISC", 3}});
    table.BeginFind();
    CDirTable::TFindResult r = table.Find("data", FALSE, 600);
    EXPECT_TRUE(r.bFound);
    EXPECT_EQ(r.strStatus, "Text found on line 1");
    EXPECT_EQ(table.m_nFound, 0);
    r = table.FindNext(600);
    EXPECT_EQ(r.strStatus, "Text found on line 2");
    r = table.FindNext(600);
    EXPECT_FALSE(r.bFound);
    EXPECT_FALSE(r.bScroll);
    EXPECT_EQ(r.strStatus, "Text not found");
    EXPECT_EQ(table.m_nFound, 1) << "a miss keeps the last hit";
    EXPECT_EQ(table.FindNext(600).strStatus, "Text not found") << "and starts after it again";

    table.BeginFind();
    EXPECT_EQ(table.m_nFound, -1);
    EXPECT_EQ(table.Find("data", TRUE, 600).strStatus, "Text not found");
    EXPECT_EQ(table.m_nFound, -1);
    EXPECT_TRUE(table.m_bMatchCase);

    table.BeginFind();
    r = table.Find("", FALSE, 600);
    EXPECT_EQ(r.strStatus, "Text found on line 1") << "the empty text matches at once";
    EXPECT_FALSE(table.CanFindNext());
}

TEST(DirTableTest, FindIgnoresTheFilterAndFollowsSorts)
{
    CTestTable table;
    table.Load({{"/keep", 5000}, {"/tiny", 1}, {"/other", 4000}});
    table.SetFilter(TRUE, "2");
    table.BeginFind();
    EXPECT_EQ(table.Find("tiny", TRUE, 600).strStatus, "Text found on line 2");
    table.SortBySizeUp();
    EXPECT_EQ(table.m_nFound, 1) << "the mark stays on its position";
    table.BeginFind();
    EXPECT_EQ(table.Find("tiny", TRUE, 600).strStatus, "Text found on line 1");
}

TEST(DirTableTest, FindCaseFoldingCoversUnicodeAndLeavesBadBytesAlone)
{
    struct Case
    {
        const char* path;
        const char* text;
        BOOL matchCase;
        BOOL found;
    };
    const Case cases[] = {
        {"/home/\xc3\x89t\xc3\xa9", "\xc3\xa9t\xc3\x89", FALSE, TRUE}, // Été / étÉ
        {"/home/\xc3\x89t\xc3\xa9", "\xc3\xa9t\xc3\x89", TRUE, FALSE},
        {"/\xce\xa3\xce\x9f\xce\xa6", "\xcf\x83\xce\xbf\xcf\x86", FALSE, TRUE}, // ΣΟΦ / σοφ
        {"/bad\xff\xfename", "\xff\xfeNAME", FALSE, TRUE},
        {"/bad\xff\xfename", "\xfe\xff", FALSE, FALSE},
        {"/bad\xc3", "\xc3", FALSE, TRUE}, // a cut sequence is a raw byte on both sides
        {"/ABC", "abc", FALSE, TRUE},
        {"/x\xc0\xafy", "/y", FALSE, FALSE},                    // an overlong "/" is no "/"
        {"/x\xed\xa0\x80Y", "\xed\xa0\x80y", FALSE, TRUE},      // a surrogate stays raw bytes
        {"/\xf0\x90\x90\x80", "\xf0\x90\x90\xa8", FALSE, TRUE}, // Deseret, outside the BMP
    };
    for (const Case& c : cases) {
        CTestTable table;
        table.Load({{c.path, 0}});
        table.BeginFind();
        EXPECT_EQ(table.Find(c.text, c.matchCase, 600).bFound, c.found)
            << c.path << " / " << c.text;
    }
}

TEST(DirTableTest, FindScrollsOnlyWhenTheHitIsNearAnEdge)
{
    struct Case
    {
        int hit;
        int clientHeight;
        BOOL scroll;
        int scrollY;
    };
    const Case cases[] = {
        {0, 600, TRUE, 0},      // y 22, above the top margin; the position cannot be negative
        {20, 600, FALSE, 0},    // y 382
        {30, 600, FALSE, 0},    // y 562 is the last one not scrolled
        {31, 600, TRUE, 280},   // y 580 > 564: 580 - 300
        {100, 601, TRUE, 1522}, // 1822 - 300
    };
    for (const Case& c : cases) {
        CTestTable table;
        std::vector<std::pair<std::string, std::uint64_t>> dirs;
        for (int i = 0; i <= c.hit; ++i)
            dirs.emplace_back(i == c.hit ? "/hit" : "/d", 0);
        table.Load(dirs);
        table.BeginFind();
        const CDirTable::TFindResult r = table.Find("hit", TRUE, c.clientHeight);
        ASSERT_TRUE(r.bFound);
        EXPECT_EQ(r.bScroll, c.scroll) << c.hit;
        if (c.scroll) {
            EXPECT_EQ(r.nScrollY, c.scrollY) << c.hit;
        }
    }
}

TEST(DirTableTest, ByteCountTexts)
{
    struct Case
    {
        std::uint64_t bytes;
        const char* text;
    };
    const Case cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {1001, "1,001"},
        {999999, "999,999"},
        {1000000, "1,000,000"},
        {1000500, "1,000,500"},
        {1234567, "1,234,567"},
        {2000000, "2,000,000"},
        {3000007, "3,000,007"},
        {999999999, "999,999,999"},
        {1000000000, "1000,000,000"},
        {4294967295ULL, "4294,967,295"},
        {4294967296ULL, "4294,967,296"},
        {18446744073709551615ULL, "18446744073709,551,615"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CDirTable::FormatBytes(c.bytes), c.text) << c.bytes;
}

TEST(DirTableTest, ShareTexts)
{
    struct Case
    {
        double percent;
        const char* text;
    };
    const Case cases[] = {
        {12.5, " (12.50%)"}, {0, " (0.00%)"},       {100, " (100.00%)"},
        {50, " (50.00%)"},   {3.14159, " (3.14%)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CDirTable::FormatShare(c.percent), c.text) << c.percent;
    EXPECT_EQ(CDirTable::ShareOf(0, 0), 0.0) << "a total of 0 gives every share 0";
    EXPECT_EQ(CDirTable::ShareOf(1, 2), 0.5);
    EXPECT_EQ(CDirTable::ShareOf(1ULL << 40, 1ULL << 41), 0.5);
}

} // namespace
