// SPDX-License-Identifier: MIT
#include "kelvo/core/DirTable.h"

#include "kelvo/core/DirWalker.h"
#include "platform/base/CurrentDir.h"
#include "testsupport/AsNobody.h"
#include "testsupport/ChildProcess.h"
#include "testsupport/ChildProgram.h"
#include "testsupport/CurrentDirGuard.h"
#include "testsupport/DuComparisonTree.h"
#include "testsupport/DuRecords.h"
#include "testsupport/TempDir.h"
#include "testsupport/TmpfsMount.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// A table as a scan would leave it, from (path, size) in scan order.
void Load(CDirTable& table, const std::vector<std::pair<std::string, std::uint64_t>>& dirs)
{
    // Each record goes in at depth 0 with its full path as the name, so it has no parent and its
    // subtree total is its own size. Tests that need totals build a CDirList with real depths
    // instead.
    CDirList list;
    for (const auto& [path, size] : dirs)
        list.Append(0, path, size);
    table.Assign(std::move(list));
}

// A directory of a scan: its full path and its own bytes.
struct TRecord
{
    std::string path;
    std::uint64_t size;
    bool operator==(const TRecord&) const = default;
};

// GoogleTest prints a value through this operator when a comparison fails; without it the message
// would show raw bytes.
std::ostream& operator<<(std::ostream& os, const TRecord& r)
{
    return os << r.path << "=" << r.size;
}

// Reads the records through GetDirs, in scan order, so sorting the table does not change the
// result.
std::vector<TRecord> Records(const CDirTable& table)
{
    std::vector<TRecord> records;
    records.reserve(static_cast<std::size_t>(table.GetDirCount()));
    for (int i = 0; i < table.GetDirCount(); ++i)
        records.push_back({table.GetDirs().PathOf(i).str(), table.GetDirs()[i].dwSize});
    return records;
}

std::string Join(const std::string& dir, const std::string& name)
{
    // An empty dir gives the name alone, without a leading "/" that would make the path absolute.
    return dir.empty() ? name : dir + "/" + name;
}

// nDirs directories below top (relative to tmp), each under one chosen at
// random before it, with up to three small files each, and one of them
// holding enough empty files to be listed in several stretches between
// ticks. Returns the number of files.
int MakeRandomTree(const CTempDir& tmp, const std::string& top, unsigned nSeed, int nDirs)
{
    // The standard fixes the numbers mt19937 gives for a seed, and they are reduced with % rather
    // than by a distribution, whose results may differ between libraries. One seed therefore gives
    // one tree.
    std::mt19937 rng(nSeed);
    tmp.makeDir(top);
    std::vector<std::string> dirs{top};
    for (int i = 0; i < nDirs; ++i) {
        // Only directories already made are in the list, so the parent exists. Directories chosen
        // early tend to collect more children, which mixes broad and deep places.
        const std::string parent = dirs[rng() % dirs.size()];
        dirs.push_back(Join(parent, "d" + std::to_string(i)));
        tmp.makeDir(dirs.back());
    }
    int nFiles = 0;
    for (const std::string& dir : dirs)
        for (unsigned f = rng() % 4; f > 0; --f, ++nFiles)
            tmp.writeFile(Join(dir, "f" + std::to_string(f)), std::string(rng() % 50, 'x'));
    // The directory with many entries is picked from all of them, the top included. Its files are
    // empty, so they add to the file count but not to the bytes.
    const std::string& big = dirs[rng() % dirs.size()];
    for (int f = 0; f < 2 * CDirWalker::kTickEvery; ++f, ++nFiles)
        tmp.writeFile(Join(big, "b" + std::to_string(f)), "");
    return nFiles;
}

// A table a stop left: records in the order of the whole scan's, each with
// its own bytes there, each below the start linked to its parent's record,
// the start last, and the subtree totals summed from what the table holds.
void ExpectConsistentSubset(const CDirTable& table, const std::vector<TRecord>& whole,
                            const std::string& label)
{
    EXPECT_TRUE(table.IsIncomplete()) << label;
    const CDirList& dirs = table.GetDirs();
    const int nCount = dirs.GetCount();
    // Sums gathered from the children. In post order all children of a record come before it, so
    // its sum is complete when the loop gets there: it adds its own bytes, is compared, and is
    // then passed on to its parent.
    std::vector<std::uint64_t> totals(static_cast<std::size_t>(nCount), 0);
    auto at = whole.begin();
    for (int i = 0; i < nCount; ++i) {
        const std::string path = dirs.PathOf(i).str();
        // The search goes on from the last match and never back, so a record that is out of order
        // or appears twice is not found and fails here.
        at = std::find_if(at, whole.end(), [&](const TRecord& r) { return r.path == path; });
        ASSERT_NE(at, whole.end()) << label << ": " << path << " out of order";
        EXPECT_EQ(dirs[i].dwSize, at->size) << label << ": " << path;
        ++at;
        totals[static_cast<std::size_t>(i)] += dirs[i].dwSize;
        EXPECT_EQ(dirs[i].qwTotal, totals[static_cast<std::size_t>(i)]) << label << ": " << path;
        const std::uint32_t parent = dirs[i].nParent;
        // The last record is the start. The loop must go on before the parent is used, because
        // kNoParent is no index into totals.
        if (i + 1 == nCount) {
            EXPECT_EQ(parent, TDirInfo::kNoParent) << label;
            EXPECT_EQ(path, whole.back().path) << label << ": the start comes last";
            continue;
        }
        ASSERT_NE(parent, TDirInfo::kNoParent) << label << ": " << path;
        // A parent that does not come later would receive its child's sum after its own total had
        // been compared.
        ASSERT_GT(parent, static_cast<std::uint32_t>(i)) << label << ": " << path;
        // Cutting the path at its last "/" gives the parent's path, so "/t/a/a1" must be linked to
        // "/t/a". This holds for starts other than "/", where the cut would leave an empty text.
        EXPECT_EQ(dirs.PathOf(static_cast<int>(parent)).str(), path.substr(0, path.rfind('/')))
            << label;
        totals[parent] += totals[static_cast<std::size_t>(i)];
    }
}

class DirTableScanTest : public ::testing::Test
{
protected:
    // Scan takes no path: it walks the current directory of the process. Each test therefore has
    // to enter its tree before it scans.
    void SetUp() override { ASSERT_TRUE(CCurrentDir::Set(m_tmp.path().c_str())); }

    CTempDir m_tmp;
    CCurrentDirGuard m_guard; // restores before the tree goes
};

TEST_F(DirTableScanTest, RecordsInPostOrderWithTheFilesDirectlyInside)
{
    m_tmp.makeDir("A/A1");
    m_tmp.writeFile("A/a", "12");
    m_tmp.writeFile("A/b", "345");
    m_tmp.writeFile("A/A1/c", "6789");
    // 5 GiB is more than 32 bits can hold, so a size narrowed on its way to the record or the
    // total would show. The file is sparse and takes hardly any space.
    m_tmp.makeSparseFile("huge", 5LL << 30);
    m_tmp.writeFile("small", "x");

    CDirTable table;
    int files = 0;
    std::vector<int> dirsSeenDuringScan;
    // The hook runs for each file and looks at the table while it is still being filled.
    table.Scan({.afterFile = [&] {
        ++files;
        EXPECT_TRUE(table.IsScanning());
        dirsSeenDuringScan.push_back(table.GetDirCount());
    }});
    EXPECT_FALSE(table.IsScanning());
    EXPECT_EQ(files, 5);
    // The file in A1 is reported while there is no record yet. A1 is then complete, so the two
    // files of A see one record, and the two of the start see two.
    EXPECT_EQ(dirsSeenDuringScan, (std::vector<int>{0, 1, 1, 2, 2})) << "records grow as found";
    ASSERT_EQ(table.GetDirCount(), 3);
    const std::pair<std::string, std::uint64_t> expected[] = {
        {m_tmp / "A/A1", 4}, {m_tmp / "A", 5}, {m_tmp.path(), (5ULL << 30) + 1}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(table.GetDirs().PathOf(i), expected[i].first);
        EXPECT_EQ(table.GetDirs()[i].dwSize, expected[i].second);
        // The name in a record ends with a zero byte just after its nNameLength bytes, so it can
        // also be used as a C string.
        EXPECT_EQ(table.GetDirs()[i].pszName[table.GetDirs()[i].nNameLength], 0);
    }
    EXPECT_EQ(table.GetOrder(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(table.TotalBytes(), (5ULL << 30) + 10);
    EXPECT_EQ(CCurrentDir::Get(), CString(m_tmp.path())) << "the scan leaves it where it was";
}

TEST_F(DirTableScanTest, SubtreeTotalsAndNameOrderOfAScannedTree)
{
    for (const char* d : {"a/x", "a-b", "a.c", "a0"})
        m_tmp.makeDir(d);
    m_tmp.writeFile("a/x/f", "1234");
    m_tmp.writeFile("a/g", "12");
    m_tmp.writeFile("a-b/h", "1");
    m_tmp.writeFile("top", "123");
    CDirTable table;
    table.Scan();
    ASSERT_EQ(table.GetDirCount(), 6);
    for (int p = 0; p < table.GetDirCount(); ++p) {
        const std::string path = table.PathAt(p).str();
        // The order in which a listing gives the siblings is not fixed, so the expected total is
        // chosen by path and not by position. The start has 3 + 2 + 4 + 1 = 10 bytes, and "a" has
        // 2 + 4 = 6.
        const std::uint64_t expected = path == m_tmp.path()    ? 10
                                       : path == m_tmp / "a"   ? 6
                                       : path == m_tmp / "a/x" ? 4
                                       : path == m_tmp / "a-b" ? 1
                                                               : 0;
        EXPECT_EQ(table.TotalAt(p), expected) << path;
    }
    table.SortByName();
    // Full paths are compared byte by byte, and '-', '.', '/' and '0' follow each other in ASCII.
    // So "a-b" and "a.c" come between "a" and its child "a/x", and a directory's children need not
    // stand directly below it.
    const std::vector<std::string> expected = {m_tmp.path(),  m_tmp / "a",   m_tmp / "a-b",
                                               m_tmp / "a.c", m_tmp / "a/x", m_tmp / "a0"};
    for (int p = 0; p < table.GetDirCount(); ++p)
        EXPECT_EQ(table.PathAt(p), expected[static_cast<std::size_t>(p)]) << p;
}

// tmpfs takes files of up to 2^63 - 1 bytes; where the temporary directory
// cannot hold them the test is skipped.
TEST(DirTableSparseTest, FileSumsPastTheLargestCountSaturate)
{
    constexpr long long kHuge = 0x7FFFFFFFFFFFFFFFLL;
    const char* saved = std::getenv("TMPDIR");
    // The text is copied because setenv may invalidate what getenv returned. The pointer saved is
    // used afterwards only to tell whether the variable was set at all.
    const std::string restore = saved ? saved : "";
    const auto restoreTmpdir = [&] {
        saved ? setenv("TMPDIR", restore.c_str(), 1) : unsetenv("TMPDIR");
    };
    // The environment belongs to the whole process, so TMPDIR is changed only while the tree is
    // made and is put back on the way out through the catch as well.
    setenv("TMPDIR", "/dev/shm", 1);
    std::unique_ptr<CTempDir> tmp;
    try {
        tmp = std::make_unique<CTempDir>();
        tmp->makeDir("sub");
        for (const char* f : {"sub/1", "sub/2", "sub/3", "4"})
            tmp->makeSparseFile(f, kHuge);
    } catch (const std::exception& e) {
        tmp.reset();
        restoreTmpdir();
        GTEST_SKIP() << e.what();
    }
    restoreTmpdir();
    // Declared after tmp, so it is destroyed first and the process leaves the tree before the tree
    // is removed.
    CCurrentDirGuard guard;
    ASSERT_TRUE(CCurrentDir::Set(tmp->path().c_str()));
    CDirTable table;
    table.Scan();
    ASSERT_EQ(table.GetDirCount(), 2);
    const std::uint64_t kMax = ~std::uint64_t{0};
    // Two such files add up to 2^64 - 2, which still fits. The third passes 2^64 - 1, and the sum
    // has to stop there instead of wrapping.
    EXPECT_EQ(table.DirAt(0).dwSize, kMax) << "three files of 2^63 - 1";
    EXPECT_EQ(table.DirAt(1).dwSize, std::uint64_t{kHuge});
    EXPECT_EQ(table.TotalAt(1), kMax);
    EXPECT_EQ(table.TotalBytes(), kMax);
}

TEST_F(DirTableScanTest, AScanFromInsideTheHookDoesNothing)
{
    m_tmp.makeDir("sub");
    m_tmp.writeFile("sub/f", "1");
    m_tmp.writeFile("g", "22");
    CDirTable table;
    int files = 0;
    table.Scan({.afterFile = [&] {
        ++files;
        // The inner call has to return at once. If it began a walk it would drop the records of
        // the outer one, and the hook would call itself again from there.
        table.Scan();
    }});
    EXPECT_EQ(files, 2);
    ASSERT_EQ(table.GetDirCount(), 2);
    EXPECT_EQ(table.TotalBytes(), 3u);
    EXPECT_EQ(CCurrentDir::Get(), CString(m_tmp.path()));
}

// A stop among the files of the directory being reported keeps it with all
// its files, which were sized when it was listed; a stop inside a listing
// leaves that directory out. The directories still open above follow.
TEST_F(DirTableScanTest, AStopKeepsTheDirectoriesListedToTheEndAndTheirAncestors)
{
    m_tmp.makeDir("files/A/A1");
    m_tmp.makeDir("listing/big");
    m_tmp.writeFile("files/A/A1/a", "1");
    m_tmp.writeFile("files/A/b", "22");
    m_tmp.writeFile("files/A/b2", "4444");
    m_tmp.writeFile("files/c", "333");
    m_tmp.writeFile("listing/c", "333");
    for (int f = 0; f < 2 * CDirWalker::kTickEvery; ++f)
        m_tmp.writeFile("listing/big/" + std::to_string(f), "1");
    const struct
    {
        const char* top;
        // Chooses which of the two hooks gets the counting function; the other one stays empty.
        bool bOnFile;              // stop from the file hook, else from the directory hook
        int nCallsBefore;          // hook calls before the one that stops
        int nDirsAtStop;           // records when it stops
        std::vector<TRecord> kept; // below top
        int nWhole;                // records of a whole scan
    } cases[] = {
        // A1 is reported with a; the stop comes after the first file of A.
        {"files", true, 1, 1, {{"/A/A1", 1}, {"/A", 6}, {"", 3}}, 3},
        // The first tick comes inside the listing of big.
        {"listing", false, 0, 0, {{"", 3}}, 2},
    };
    for (const auto& c : cases) {
        const std::string top = m_tmp / c.top;
        ASSERT_TRUE(CCurrentDir::Set(top.c_str()));
        CDirTable table;
        int nCalls = 0;
        int nDirsAtStop = -1;
        const auto count = [&] {
            // The comparison uses the count before this call, so nCallsBefore = 1 stops at the
            // second call. Counting goes on after the stop, and a hook that still ran would make
            // nCalls too large below.
            if (nCalls++ == c.nCallsBefore) {
                nDirsAtStop = table.GetDirCount();
                table.StopScan();
            }
        };
        // Both branches become a std::function, which copies the lambda. The lambda captures by
        // reference, so the copies still count in the same variables.
        table.Scan({.afterFile = c.bOnFile ? count : std::function<void()>(),
                    .afterDir = c.bOnFile ? std::function<void()>() : count});
        EXPECT_EQ(nCalls, c.nCallsBefore + 1) << c.top << ": no hook runs after the stop";
        EXPECT_EQ(nDirsAtStop, c.nDirsAtStop) << c.top;
        EXPECT_FALSE(table.IsScanning());
        EXPECT_TRUE(table.IsIncomplete()) << c.top;
        std::vector<TRecord> expected;
        for (const TRecord& r : c.kept)
            expected.push_back({top + r.path, r.size});
        // For "files" the record of A has 2 + 4 = 6 bytes although only one of its two files had
        // been reported at the stop. For "listing" the directory big has no record, and the start
        // keeps its own 3 bytes.
        EXPECT_EQ(Records(table), expected) << c.top;
        // The start is the last record also after a stop, and its subtree total covers everything
        // that was kept.
        EXPECT_EQ(table.TotalAt(table.GetDirCount() - 1), table.TotalBytes()) << c.top;
        EXPECT_EQ(CCurrentDir::Get(), CString(top));

        table.StopScan(); // outside a scan: the next scan is whole
        table.Scan();
        EXPECT_FALSE(table.IsIncomplete()) << c.top;
        EXPECT_EQ(table.GetDirCount(), c.nWhole) << c.top;
    }
}

TEST_F(DirTableScanTest, StopsAtRandomPointsLeaveAConsistentSubsetOfTheWholeScan)
{
    for (unsigned nSeed : {1u, 2u, 3u}) {
        const std::string name = "t" + std::to_string(nSeed);
        MakeRandomTree(m_tmp, name, nSeed, 300);
        ASSERT_TRUE(CCurrentDir::Set((m_tmp / name).c_str()));
        CDirTable table;
        int nFileCalls = 0;
        int nDirCalls = 0;
        // A whole scan first, to get the records to compare with and the number of calls each hook
        // makes. That number is the range from which the stops are chosen.
        table.Scan({.afterFile = [&] { ++nFileCalls; }, .afterDir = [&] { ++nDirCalls; }});
        const std::vector<TRecord> whole = Records(table);
        // The 300 directories and the top itself.
        ASSERT_EQ(whole.size(), 301u);
        ASSERT_GT(nDirCalls, 301) << "ticks inside the long listing as well";
        std::mt19937 rng(nSeed);
        for (bool bOnFile : {true, false}) {
            const int nCalls = bOnFile ? nFileCalls : nDirCalls;
            // The first, the second and the very last call. A stop at the last call must still
            // mark the table as incomplete, although little or nothing was left to do.
            std::vector<int> stops = {1, 2, nCalls};
            for (int i = 0; i < 8; ++i)
                stops.push_back(1 + static_cast<int>(rng() % static_cast<unsigned>(nCalls)));
            for (int nStop : stops) {
                int nCall = 0;
                const auto count = [&] {
                    // Calls are counted from 1 here, so stops lie between 1 and nCalls. A stop of
                    // 0 would never be reached.
                    if (++nCall == nStop)
                        table.StopScan();
                };
                table.Scan({.afterFile = bOnFile ? count : std::function<void()>(),
                            .afterDir = bOnFile ? std::function<void()>() : count});
                const std::string label =
                    name + (bOnFile ? " file " : " dir ") + std::to_string(nStop);
                EXPECT_EQ(nCall, nStop) << label;
                // The tree does not change between the scans, so the listings are expected in the
                // same order and the whole scan can serve as the measure.
                ExpectConsistentSubset(table, whole, label);
            }
        }
        table.Scan();
        EXPECT_FALSE(table.IsIncomplete());
        // After all the stops one scan without hooks must give the full records again, with
        // nothing left over from a stopped one.
        EXPECT_EQ(Records(table), whole);
    }
}

TEST_F(DirTableScanTest, ProgressReadFromAnotherThreadOnlyGrowsAndEndsAtTheTable)
{
    const int nFiles = MakeRandomTree(m_tmp, "tree", 7, 200);
    const std::string top = m_tmp / "tree";
    ASSERT_TRUE(CCurrentDir::Set(top.c_str()));
    CDirTable table;
    std::atomic<bool> bDone{false};
    std::atomic<int> nReads{0};
    std::vector<TScanProgress> seen; // written by the reader only
    std::thread reader([&] {
        // The reader runs until it is told to end, not until the scan looks finished. The hook
        // below waits for its reads and would wait for ever if the reader left early.
        while (!bDone.load()) {
            seen.push_back(table.Progress());
            ++nReads;
        }
    });
    int nMismatches = 0;
    // Each call waits for one more read, so that the reads interleave with the walk.
    table.Scan({.afterDir = [&] {
        // Remembers the number of reads and yields until it has grown. Without this a fast walk
        // could be over before the reader had seen anything but its beginning and end.
        for (const int nBefore = nReads.load(); nReads.load() == nBefore;)
            std::this_thread::yield();
        // Mismatches are only counted here and are checked once after the scan.
        if (table.Progress().nDirs != table.GetDirCount())
            ++nMismatches;
    }});
    bDone = true;
    // The join comes before the first ASSERT after the thread's start, because an ASSERT returns
    // from the test and destroying a thread that is still joinable ends the program. It also makes
    // it sound to read seen without a lock.
    reader.join();
    EXPECT_EQ(nMismatches, 0) << "the window's thread reads the table's count";
    ASSERT_EQ(table.GetDirCount(), 201);
    bool bMidway = false;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        const TScanProgress& p = seen[i];
        // At least one snapshot has to fall inside the walk; otherwise the comparisons of
        // neighbours would prove nothing about a running scan.
        bMidway = bMidway || (p.nDirs > 0 && p.nDirs < 201);
        // rfind with position 0 tests whether the text begins with top. The directory is empty
        // until the walk has reported one.
        EXPECT_TRUE(p.strDir.empty() || p.strDir.rfind(top, 0) == 0) << p.strDir;
        if (i == 0)
            continue;
        const TScanProgress& q = seen[i - 1];
        // Neighbouring snapshots are compared figure by figure. Equal values are allowed, since
        // the reader may look twice between two steps of the walk.
        ASSERT_GE(p.nDirs, q.nDirs) << i;
        ASSERT_GE(p.qwFiles, q.qwFiles) << i;
        ASSERT_GE(p.qwBytes, q.qwBytes) << i;
    }
    EXPECT_TRUE(bMidway);
    const TScanProgress end = table.Progress();
    EXPECT_EQ(end.nDirs, table.GetDirCount());
    EXPECT_EQ(end.qwFiles, static_cast<std::uint64_t>(nFiles));
    EXPECT_EQ(end.qwBytes, table.TotalBytes());
    EXPECT_EQ(end.strDir, top) << "the start is counted last";
}

// The directory hook runs after every record, and also while a directory
// with many entries is listed, before its record exists.
TEST_F(DirTableScanTest, TheDirectoryHookRunsOnManyEmptyDirectoriesAndInsideALongListing)
{
    constexpr int kFiles = 20000;
    // The first tree has many records and no files, the second one long listing and only two
    // records, so each case exercises one of the two reasons for a call.
    const struct
    {
        const char* top;
        int nSubs;             // empty sub-directories
        int nFiles;            // files in one sub-directory "big"
        int nCallsBeforeFirst; // at least this many calls before the first record
    } cases[] = {
        {"empty", 3000, 0, 0},
        {"large", 0, kFiles, kFiles / CDirWalker::kTickEvery},
    };
    for (const auto& c : cases) {
        const std::string top = c.top;
        m_tmp.makeDir(top);
        for (int i = 0; i < c.nSubs; ++i)
            m_tmp.makeDir(top + "/e" + std::to_string(i));
        if (c.nFiles > 0)
            m_tmp.makeDir(top + "/big");
        for (int f = 0; f < c.nFiles; ++f)
            m_tmp.writeFile(top + "/big/" + std::to_string(f), "");
        ASSERT_TRUE(CCurrentDir::Set((m_tmp / top).c_str()));
        CDirTable table;
        std::vector<int> countAtCall;
        // Each call notes how many records there are at that moment, so a 0 stands for a call made
        // before the first record.
        table.Scan({.afterDir = [&] { countAtCall.push_back(table.GetDirCount()); }});
        const int nDirs = table.GetDirCount();
        // The empty sub-directories, "big" where there is one, and the start: 3001 records in the
        // first case and 2 in the second.
        ASSERT_EQ(nDirs, c.nSubs + (c.nFiles > 0 ? 1 : 0) + 1) << top;
        EXPECT_GE(std::count(countAtCall.begin(), countAtCall.end(), 0), c.nCallsBeforeFirst)
            << top;
        // Each count from 1 to the last must have been seen by some call. A missing n would mean
        // that two records were added without a call between them, or that the last one got none.
        for (int n = 1; n <= nDirs; ++n)
            ASSERT_NE(std::find(countAtCall.begin(), countAtCall.end(), n), countAtCall.end())
                << top << ": a call after record " << n;
    }
}

// Deep enough that the walker has to open a level again on its way back up,
// with few descriptors to spare: the level is replaced by a look-alike
// meanwhile, so it and what was found below it drop out of the table.
TEST_F(DirTableScanTest, ASubtreeThatDropsOutOfTheWalkLeavesNoRecordBehind)
{
    constexpr int kLevels = 40;
    std::string level = "top";
    // Builds top, top/d, top/d/d and so on, 40 levels, each with a sub-directory x that holds one
    // file of one byte.
    for (int i = 0; i < kLevels; ++i, level += "/d") {
        m_tmp.makeDir(level + "/x");
        m_tmp.writeFile(level + "/x/f", "f");
    }
    m_tmp.makeDir("out");
    // Level 5, with top as level 0. It is well above the place where the walk will be when the
    // swap happens.
    const std::string moved = m_tmp / "top/d/d/d/d/d";
    // The descriptor limit, the current directory and the early _exit affect a whole process, so
    // the scan runs in a child and its result comes back as text.
    const std::string text = RunInChild([&] {
        const rlimit limit{32, 32};
        if (setrlimit(RLIMIT_NOFILE, &limit) != 0 || !CCurrentDir::Set((m_tmp / "top").c_str()))
            _exit(5);
        bool bReplaced = false;
        CDirTable table;
        table.Scan({.afterFile = [&] {
            // The length of the current directory's path tells how deep the walk is. Each "/d" has
            // two characters, so 60 more than the moved path means about 30 levels below it. Once
            // the swap is made the hook does nothing.
            if (bReplaced || CCurrentDir::Get().GetLength() < static_cast<int>(moved.size()) + 60)
                return;
            // The real level moves out of the tree and an empty one with the same names takes its
            // place. Only the identity of the directory differs, so the names alone cannot reveal
            // the swap. A step that fails leaves the flag false and shows up in the text.
            bReplaced = rename(moved.c_str(), (m_tmp / "out/moved").c_str()) == 0 &&
                        mkdir(moved.c_str(), 0755) == 0 && mkdir((moved + "/d").c_str(), 0755) == 0;
        }});
        std::string paths = bReplaced ? "" : "not replaced\n";
        for (int i = 0; i < table.GetDirCount(); ++i)
            paths += table.GetDirs().PathOf(i).str() + "\n";
        return paths + "total " + std::to_string(table.TotalBytes()) + "\n";
    });
    EXPECT_EQ(text.find("not replaced"), std::string::npos);
    // The line end makes this match the path itself and not a longer one; the next check, with
    // "/", covers all that lay below it.
    EXPECT_EQ(text.find(moved + "\n"), std::string::npos) << text;
    EXPECT_EQ(text.find(moved + "/"), std::string::npos) << text;
    std::string above = m_tmp / "top";
    // Levels 0 to 4 lie above the swapped one and must be there, each with its x.
    for (int i = 0; i < 5; ++i, above += "/d") {
        EXPECT_NE(text.find(above + "\n"), std::string::npos) << i;
        EXPECT_NE(text.find(above + "/x\n"), std::string::npos) << i;
    }
    // One byte from each x/f of levels 0 to 4. Any file kept from the lost part would raise the
    // sum.
    EXPECT_NE(text.find("total 5\n"), std::string::npos) << "the five x/f kept above it";
}

TEST_F(DirTableScanTest, EmptyStartGivesOneEmptyRecord)
{
    CDirTable table;
    table.Scan();
    ASSERT_EQ(table.GetDirCount(), 1);
    EXPECT_EQ(table.PathAt(0), m_tmp.path());
    EXPECT_EQ(table.DirAt(0).dwSize, 0u);
}

TEST_F(DirTableScanTest, ScanResetsTheOrderAndKeepsFilterSortModeAndFind)
{
    for (const char* d : {"x", "y", "z"})
        m_tmp.makeDir(d);
    m_tmp.writeFile("y/f", "abc");
    CDirTable table;
    table.Scan();
    table.SortBySizeDown();
    table.SetFilter(TRUE, "7");
    table.Find("y", FALSE);
    const int found = table.GetFound();
    table.Scan();
    // The order is the scan order of the three directories and the start, while the sort mode
    // still names the sort made before. CanRevert goes by the mode, as the check below shows.
    EXPECT_EQ(table.GetOrder(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(table.GetSortMode(), CDirTable::kBySizeDown);
    EXPECT_TRUE(table.CanRevert()) << "a stale sort mode keeps Revert enabled";
    EXPECT_TRUE(table.IsFilterOn());
    // The filter text counts in units of 1024 bytes, so "7" stands for 7168.
    EXPECT_EQ(table.GetMinSize(), 7u * 1024);
    EXPECT_EQ(table.GetFindText(), "y");
    EXPECT_EQ(table.GetFound(), found);
}

TEST_F(DirTableScanTest, HiddenDirectoriesAreCountedUnlessTheScanSkipsThem)
{
    m_tmp.makeDir(".cache/inner");
    m_tmp.makeDir("plain");
    m_tmp.writeFile(".cache/inner/a", "1");
    m_tmp.writeFile(".cache/b", "22");
    m_tmp.writeFile("plain/c", "333");
    m_tmp.writeFile(".profile", "4444");
    const struct
    {
        // Only directories are skipped. The file ".profile" is counted either way, so the second
        // case has 3 + 4 = 7 bytes in "plain" and the start, against 10 in four directories.
        BOOL bSkipHidden;
        int nDirs;
        std::uint64_t qwTotal;
    } cases[] = {{FALSE, 4, 10}, {TRUE, 2, 7}};
    CDirTable table;
    EXPECT_FALSE(table.GetScanOptions().bSkipHidden) << "counted by default";
    for (const auto& c : cases) {
        // The options stay in the table from one scan to the next, so each case has to set its own
        // before scanning.
        table.SetScanOptions({.bSkipHidden = c.bSkipHidden});
        table.Scan();
        EXPECT_EQ(table.GetDirCount(), c.nDirs) << c.bSkipHidden;
        EXPECT_EQ(table.TotalBytes(), c.qwTotal) << c.bSkipHidden;
        EXPECT_EQ(table.GetScanOptions().bSkipHidden, c.bSkipHidden);
    }
}

// As root every directory can be read, so the scan runs as nobody.
TEST_F(DirTableScanTest, DirectoriesNotReadAreListedAfterTheScanWithTheReason)
{
    for (const char* d : {"locked/below", "unlisted/below", "open"})
        m_tmp.makeDir(d);
    m_tmp.writeFile("unlisted/f", "1");
    m_tmp.writeFile("open/g", "22");
    // The other user has to be able to enter and list the start itself, or the scan would fail
    // there and not at the two directories under test.
    ASSERT_EQ(chmod(m_tmp.path().c_str(), 0755), 0);
    ASSERT_EQ(chmod((m_tmp / "locked").c_str(), 0), 0);
    // Mode 0311 lets others enter the directory but not list it, while mode 0 on "locked" allows
    // neither. Both must be reported with EACCES.
    ASSERT_EQ(chmod((m_tmp / "unlisted").c_str(), 0311), 0);
    const std::string seen = RunAsNobody([&] {
        CDirTable table;
        table.Scan();
        std::string text = std::to_string(table.GetDirCount()) + " dirs\n";
        std::vector<std::string> unread;
        for (const TUnread& u : table.GetUnread())
            unread.push_back(u.strPath + " " + std::to_string(u.nErrno) + "\n");
        // Sorted because the order in which the walk meets the directories is not fixed, while the
        // text is compared as a whole.
        std::sort(unread.begin(), unread.end());
        for (const std::string& u : unread)
            text += u;
        // This scan stops at its first file, and the list must then be empty: nothing is carried
        // over from the scan before.
        table.Scan({.afterFile = [&] { table.StopScan(); }});
        return text + "after a stop: " + std::to_string(table.GetUnread().size());
    });
    const std::string denied = " " + std::to_string(EACCES) + "\n";
    EXPECT_EQ(seen, "3 dirs\n" + m_tmp / "locked" + denied + m_tmp / "unlisted" + denied +
                        "after a stop: 0");
}

using TRecords = TDuRecords;

// Sizes keyed by path, so that the comparison with du does not depend on the order in which either
// of them reports the directories.
TRecords RecordsOf(const CDirTable& table)
{
    TRecords records;
    std::string path;
    for (int i = 0; i < table.GetDirCount(); ++i) {
        table.GetDirs().PathOf(i, path);
        records[path] = table.GetDirs()[i].dwSize;
    }
    return records;
}

// A scan with each set of options against du with the matching arguments.
// The tree has hard links in one directory and in a sibling, where both walks
// meet them in the same order (the parent's listing), so "counted where met
// first" gives the same directory in both.
TEST_F(DirTableScanTest, ScanOptionsCountAsDuDoes)
{
    MakeDuComparisonTree(m_tmp);
    for (const char* d : {"docs/old", "mydocs/old", "build-1/obj", "build-2", "cache/sub"})
        m_tmp.makeDir(d);
    m_tmp.writeFile("docs/old/b", "bb");
    m_tmp.writeFile("mydocs/old/a", "aaa");
    m_tmp.writeFile("build-1/obj/o", "object");
    m_tmp.writeFile("build-2/p", "p");
    m_tmp.writeFile("cache/c1", "c1");
    m_tmp.writeFile("cache/sub/c2", "c2");

    // A name, a path with "/" that "mydocs/old" does not end in, wildcards on
    // files, directories and whole paths, an absolute path, and a "?" that
    // matches a leading ".".
    const std::vector<std::string> excludes{"skipme",    "docs/old",       "*.tmp", "build-*",
                                            "*/cache/*", m_tmp / "data/f", "?hid"};
    std::vector<std::string> duExcludes;
    duExcludes.reserve(excludes.size());
    for (const std::string& pattern : excludes)
        duExcludes.push_back("--exclude=" + pattern);
    // Takes args by value and returns it extended, so that the lists in the table below can be
    // built in place.
    const auto with = [](std::vector<std::string> args, const std::vector<std::string>& more) {
        args.insert(args.end(), more.begin(), more.end());
        return args;
    };
    // The last part of the temporary path, used as a pattern that matches the start directory
    // itself.
    const std::string start = std::filesystem::path(m_tmp.path()).filename();
    const struct
    {
        // In the arguments for du, -l counts a file once for each of its hard links, so it is left
        // out where bLinksOnce is set. -b with --apparent-size gives file lengths, and -B1 gives
        // the allocated space in bytes.
        const char* name;
        CDirTable::TScanOptions options;
        std::vector<std::string> duArgs;
        bool bAllocated;
    } cases[] = {
        {"defaults", {}, {"-b", "--apparent-size", "-l"}, false},
        {"links once", {.bLinksOnce = TRUE}, {"-b", "--apparent-size"}, false},
        {"excludes",
         {.excludes = excludes},
         with({"-b", "--apparent-size", "-l"}, duExcludes),
         false},
        {"allocated", {.bAllocated = TRUE}, {"-B1", "-l"}, true},
        {"all",
         {.excludes = excludes, .bAllocated = TRUE, .bLinksOnce = TRUE},
         with({"-B1"}, duExcludes),
         true},
        {"start excluded",
         {.excludes = {start}},
         {"-b", "--apparent-size", "-l", "--exclude=" + start},
         false},
    };
    const TRecords defaults = DuRecords(m_tmp.path(), cases[0].duArgs, false);
    // A fixed number of directories makes sure that du saw the tree; two empty results would
    // otherwise compare as equal.
    ASSERT_EQ(defaults.size(), 18u);
    CDirTable table;
    for (const auto& c : cases) {
        const TRecords expected = DuRecords(m_tmp.path(), c.duArgs, c.bAllocated);
        // An option that left the output of du unchanged would prove nothing about the scan, so
        // each case but the first must differ from the defaults. The first is the defaults.
        if (&c != &cases[0]) {
            EXPECT_NE(expected, defaults) << c.name << ": the tree shows what the option does";
        }
        table.SetScanOptions(c.options);
        table.Scan();
        EXPECT_EQ(RecordsOf(table), expected) << c.name;
        EXPECT_TRUE(table.GetUnread().empty()) << c.name;
    }
}

TEST_F(DirTableScanTest, OneFileSystemLeavesOutWhatIsMountedBelow)
{
    m_tmp.writeFile("outside", "1234");
    m_tmp.makeDir("dir");
    m_tmp.writeFile("dir/f", "12");
    m_tmp.makeDir("mnt");
    const CTmpfsMount mounted(m_tmp / "mnt");
    // Mounting needs rights that the user running the tests may not have, so the test is skipped
    // rather than failed.
    if (!mounted.IsMounted())
        GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(mounted.Errno());
    // Written after the mount, so that it lands in the mounted file system and not in the
    // directory hidden beneath it.
    m_tmp.writeFile("mnt/inside", std::string(100, 'i'));
    m_tmp.makeDir("mnt/d");
    m_tmp.writeFile("mnt/d/deeper", "1234567");
    const TRecords everything = DuRecords(m_tmp.path(), {"-b", "--apparent-size"}, false);
    const TRecords oneFs = DuRecords(m_tmp.path(), {"-x", "-b", "--apparent-size"}, false);
    EXPECT_EQ(everything.count(m_tmp / "mnt/d"), 1u);
    // The mount point itself is left out too, since the directory seen there already belongs to
    // the other file system. What remains is the start and "dir".
    EXPECT_EQ(oneFs.count(m_tmp / "mnt"), 0u);
    EXPECT_EQ(oneFs.size(), 2u);
    CDirTable table;
    for (const BOOL bOneFileSystem : {FALSE, TRUE}) {
        table.SetScanOptions({.bOneFileSystem = bOneFileSystem});
        table.Scan();
        EXPECT_EQ(RecordsOf(table), bOneFileSystem ? oneFs : everything) << bOneFileSystem;
        EXPECT_TRUE(table.GetUnread().empty()) << "left out, not unread";
    }
}

TEST(DirTableTest, SortsPermuteTheDisplayOrderAndRevertRestoresScanOrder)
{
    CDirTable table;
    // The scan indexes are 0 for "/b", 1 for "/a", 2 for "/B" and 3 for "/". In name order capital
    // letters come before small ones, which gives 3, 2, 1, 0.
    Load(table, {{"/b", 5}, {"/a", 9}, {"/B", 9}, {"/", 1}});
    struct Case
    {
        void (CDirTable::*sort)();
        int mode;
        std::vector<int> order;
    };
    // Equal sizes stand in scan order, not in the name order shown before.
    const Case cases[] = {
        {&CDirTable::SortByName, CDirTable::kByName, {3, 2, 1, 0}},
        {&CDirTable::SortBySizeDown, CDirTable::kBySizeDown, {1, 2, 0, 3}},
        {&CDirTable::SortByName, CDirTable::kByName, {3, 2, 1, 0}},
        {&CDirTable::SortBySizeUp, CDirTable::kBySizeUp, {3, 0, 1, 2}},
    };
    for (const Case& c : cases) {
        (table.*c.sort)();
        EXPECT_EQ(table.GetOrder(), c.order) << c.mode;
        EXPECT_EQ(table.GetSortMode(), c.mode);
    }
    table.SetFilter(TRUE, "3");
    // Revert goes back to the scan order and turns the filter off, but it keeps the threshold.
    table.Revert();
    EXPECT_EQ(table.GetOrder(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(table.GetSortMode(), CDirTable::kScanOrder);
    EXPECT_FALSE(table.IsFilterOn());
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
    // The number counts units of 1024 bytes. Blanks and a sign may come first, and reading ends at
    // the first character that is no digit, so "  +12kb" gives 12. "-1" wraps to 2^64 - 1 and the
    // long row of nines stops there; times 1024 in 64 bits that leaves 2^64 - 1024, which divided
    // by 1024 shows as 2^54 - 1.
    const Case cases[] = {
        {"2", 2048, "2"},
        {"1500", 1536000, "1500"},
        {"", 0, "0"},
        {"abc", 0, "0"},
        {"  +12kb", 12ULL * 1024, "12"},
        {"\t-0", 0, "0"},
        {"-1", 0xFFFFFFFFFFFFFC00ULL, "18014398509481983"},
        {"4194304", 4294967296ULL, "4194304"},
        {"99999999999999999999", 0xFFFFFFFFFFFFFC00ULL, "18014398509481983"},
    };
    for (const Case& c : cases) {
        CDirTable table;
        table.SetFilter(TRUE, c.text);
        EXPECT_TRUE(table.IsFilterOn()) << c.text;
        EXPECT_EQ(table.GetMinSize(), c.bytes) << c.text;
        EXPECT_EQ(table.FilterText(), c.shownBack) << c.text;
    }
    CDirTable table;
    table.SetFilter(TRUE, "1500");
    ASSERT_EQ(table.GetMinSize(), 1536000u);
    EXPECT_EQ(table.FilterText(), "1500");
    // With the box clear the text is not read at all, so the 77 must not replace the 1500.
    table.SetFilter(FALSE, "77");
    EXPECT_FALSE(table.IsFilterOn());
    EXPECT_EQ(table.GetMinSize(), 1536000u) << "a clear box keeps the threshold";
}

TEST(DirTableTest, FilterHidesDirectoriesBelowTheThreshold)
{
    CDirTable table;
    Load(table, {{"/small", 2047}, {"/exact", 2048}, {"/big", 1ULL << 40}});
    for (int p = 0; p < 3; ++p)
        EXPECT_TRUE(table.IsShown(p)) << "filter off";
    // The threshold is 2048 bytes and belongs to the shown side: 2047 is hidden and 2048 is not.
    table.SetFilter(TRUE, "2");
    EXPECT_FALSE(table.IsShown(0));
    EXPECT_TRUE(table.IsShown(1));
    EXPECT_TRUE(table.IsShown(2));
    // Gives a threshold of 2^64 - 1024 bytes, far above each size loaded here.
    table.SetFilter(TRUE, "-1");
    for (int p = 0; p < 3; ++p)
        EXPECT_FALSE(table.IsShown(p)) << "-1 hides every directory";
    EXPECT_EQ(table.TotalBytes(), (1ULL << 40) + 4095) << "the total ignores the filter";
}

std::vector<std::uint64_t> ShownSizes(const CDirTable& table)
{
    std::vector<std::uint64_t> shown;
    shown.reserve(static_cast<std::size_t>(table.GetDirCount()));
    // Goes through the display positions and includes rows that the filter hides. SizeAt gives the
    // directory's own bytes or its subtree total, depending on SetTotals.
    for (int p = 0; p < table.GetDirCount(); ++p)
        shown.push_back(table.SizeAt(p));
    return shown;
}

// In scan order: "/a/b" holds 8 bytes of its own, "/a" 2, "/c" 5, "/" 1.
TEST(DirTableTest, TotalsSwitchTheShownFigureTheSizeOrdersAndTheFilter)
{
    CDirTable table;
    CDirList list;
    list.Append(2, "b", 8);
    list.Append(1, "a", 2);
    list.Append(1, "c", 5);
    list.Append(0, "/", 1);
    table.Assign(std::move(list));
    ASSERT_EQ(table.PathAt(0), "/a/b");
    EXPECT_EQ(ShownSizes(table), (std::vector<std::uint64_t>{8, 2, 5, 1}));

    table.SortBySizeDown();
    // By own bytes the order is 8, 5, 2, 1. The subtree totals are 8 for "/a/b", 10 for "/a", 5
    // for "/c" and 16 for "/", so switching to totals has to change the order as well.
    EXPECT_EQ(table.GetOrder(), (std::vector<int>{0, 2, 1, 3}));
    table.SetTotals(TRUE);
    EXPECT_TRUE(table.IsTotals());
    EXPECT_EQ(table.GetOrder(), (std::vector<int>{3, 1, 0, 2})) << "the size order is taken again";
    EXPECT_EQ(ShownSizes(table), (std::vector<std::uint64_t>{16, 10, 8, 5}));
    table.SetFilter(TRUE, "0");
    EXPECT_EQ(table.TotalBytes(), 16u) << "the start directory's subtree either way";

    table.SetFilter(TRUE, "");
    // Revert restores the scan order but leaves the totals switched on, as the sizes 8, 10, 5, 16
    // show.
    table.Revert();
    EXPECT_EQ(ShownSizes(table), (std::vector<std::uint64_t>{8, 10, 5, 16}));
    table.SortBySizeUp();
    EXPECT_EQ(table.GetOrder(), (std::vector<int>{2, 0, 1, 3}));
    table.SortByName();
    // Only an order by size depends on the figure shown. Here the names keep their places and just
    // the numbers change back.
    table.SetTotals(FALSE);
    EXPECT_EQ(table.GetOrder(), (std::vector<int>{3, 1, 0, 2})) << "name order is no size order";
    EXPECT_EQ(ShownSizes(table), (std::vector<std::uint64_t>{1, 2, 8, 5}));
}

TEST(DirTableTest, TheFilterComparesTheShownFigure)
{
    CDirTable table;
    CDirList list;
    list.Append(1, "a", 1024);
    list.Append(0, "/", 1024);
    table.Assign(std::move(list));
    table.SetFilter(TRUE, "2");
    EXPECT_FALSE(table.IsShown(0));
    EXPECT_FALSE(table.IsShown(1));
    // The threshold of 2048 bytes stays the same. "/" passes it only because its shown figure now
    // includes the 1024 bytes of its child.
    table.SetTotals(TRUE);
    EXPECT_FALSE(table.IsShown(0)) << "/a holds 1024 bytes with or without its subtree";
    EXPECT_TRUE(table.IsShown(1)) << "/ holds 2048 with its subtree";
}

TEST(DirTableTest, SumsSaturateAndSharesNeverPassTheWhole)
{
    constexpr std::uint64_t kMax = ~std::uint64_t{0};
    CDirList dirs;
    // The two halves add up to 2^64, one more than the largest value, so the sum already saturates
    // before the start adds its 5 bytes.
    dirs.Append(1, "a", std::uint64_t{1} << 63);
    dirs.Append(1, "b", std::uint64_t{1} << 63);
    dirs.Append(0, "/r", 5);
    CDirTable table;
    table.Assign(std::move(dirs));
    EXPECT_EQ(table.TotalBytes(), kMax);
    EXPECT_EQ(table.TotalAt(2), kMax);
    EXPECT_EQ(table.TotalAt(0), std::uint64_t{1} << 63);
    struct Case
    {
        std::uint64_t size;
        std::uint64_t total;
        double share;
    };
    // A size above the total is capped at 1, and a total of 0 gives 0 instead of a division by
    // zero. 2^64 - 1 becomes 2^64 as a double, so half of it compares as exactly 0.5.
    const Case cases[] = {
        {kMax, 5, 1.0}, {6, 5, 1.0}, {5, 5, 1.0}, {std::uint64_t{1} << 63, kMax, 0.5},
        {0, kMax, 0.0}, {0, 0, 0.0}, {1, 2, 0.5}, {1ULL << 40, 1ULL << 41, 0.5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CDirTable::ShareOf(c.size, c.total), c.share) << c.size << " / " << c.total;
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
        // The expected answers: sorting needs two records, filtering and finding need one, Find
        // Next needs only a text, and Revert needs a filter or a sort mode. During a scan none of
        // them is allowed.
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
        CDirTable table;
        std::vector<std::pair<std::string, std::uint64_t>> dirs;
        dirs.reserve(static_cast<std::size_t>(c.dirs));
        for (int i = 0; i < c.dirs; ++i)
            dirs.emplace_back("/d" + std::to_string(i), 0);
        Load(table, dirs);
        if (c.filter)
            table.SetFilter(TRUE, "0");
        // Only these two sorts can be set up from a row. A row with another mode would be caught
        // by the check of GetSortMode below.
        if (c.sortMode == CDirTable::kByName)
            table.SortByName();
        else if (c.sortMode == CDirTable::kBySizeUp)
            table.SortBySizeUp();
        if (*c.find)
            table.Find(c.find, FALSE);
        const std::string label = std::to_string(&c - cases);
        ASSERT_EQ(table.GetSortMode(), c.sortMode) << label;
        // Kept in a lambda because the same checks run either directly or from inside the scan,
        // where IsScanning is true.
        const auto expectRules = [&] {
            EXPECT_EQ(table.IsScanning(), c.scanning) << label;
            EXPECT_EQ(table.GetDirCount(), c.dirs) << label;
            EXPECT_EQ(table.IsFilterOn(), c.filter) << label;
            EXPECT_EQ(table.GetFindText(), c.find) << label;
            EXPECT_EQ(table.CanSort(), c.sort) << label;
            EXPECT_EQ(table.CanFilter(), c.filterCmd) << label;
            EXPECT_EQ(table.CanFind(), c.findCmd) << label;
            EXPECT_EQ(table.CanFindNext(), c.findNext) << label;
            EXPECT_EQ(table.CanRevert(), c.revert) << label;
        };
        if (!c.scanning) {
            expectRules();
            continue;
        }
        // As a scan starts, the table still holds what it held; the walk is
        // stopped before it reads anything.
        CTempDir empty;
        CCurrentDirGuard guard;
        ASSERT_TRUE(CCurrentDir::Set(empty.path().c_str()));
        bool bStarted = false;
        // The started hook runs before the first record arrives, so the old records, filter and
        // find text can still be checked.
        table.Scan({.started = [&] {
            bStarted = true;
            expectRules();
            table.StopScan();
        }});
        // Without this a scan that never called the hook would pass with nothing checked.
        EXPECT_TRUE(bStarted) << label;
    }
}

TEST(DirTableTest, FindAndFindNextWalkTheDisplayOrder)
{
    CDirTable table;
    Load(table, {{"C:\\DATA", 1}, {"C:\\DATA\\OLD", 2}, {"C:\\MISC", 3}});
    // Clears the last hit, so that GetFound is -1 and the search begins at the first line.
    table.BeginFind();
    CDirTable::TFindResult r = table.Find("data", FALSE);
    // Positions count from 0 and the status text counts lines from 1.
    EXPECT_EQ(r.nPos, 0);
    EXPECT_EQ(r.strStatus, "Text found on line 1");
    EXPECT_EQ(table.GetFound(), 0);
    r = table.FindNext();
    EXPECT_EQ(r.nPos, 1);
    EXPECT_EQ(r.strStatus, "Text found on line 2");
    r = table.FindNext();
    EXPECT_FALSE(r.Found());
    EXPECT_EQ(r.strStatus, "Text not found");
    EXPECT_EQ(table.GetFound(), 1) << "a miss keeps the last hit";
    EXPECT_EQ(table.FindNext().strStatus, "Text not found") << "and starts after it again";

    table.BeginFind();
    EXPECT_EQ(table.GetFound(), -1);
    // With matching case "data" is not in "DATA", and a miss after BeginFind leaves no hit.
    EXPECT_EQ(table.Find("data", TRUE).strStatus, "Text not found");
    EXPECT_EQ(table.GetFound(), -1);
    EXPECT_TRUE(table.GetMatchCase());

    table.BeginFind();
    // An empty text is found on the first line, but Find Next stays disabled, because it needs a
    // text and not just a hit.
    r = table.Find("", FALSE);
    EXPECT_EQ(r.strStatus, "Text found on line 1") << "the empty text matches at once";
    EXPECT_FALSE(table.CanFindNext());
}

TEST(DirTableTest, FindIgnoresTheFilterAndFollowsSorts)
{
    CDirTable table;
    Load(table, {{"/keep", 5000}, {"/tiny", 1}, {"/other", 4000}});
    table.SetFilter(TRUE, "2");
    table.BeginFind();
    EXPECT_EQ(table.Find("tiny", TRUE).strStatus, "Text found on line 2");
    table.SortBySizeUp();
    // The mark is a display position and not a directory. After the sort "/tiny" stands at
    // position 0 while the mark still says 1.
    EXPECT_EQ(table.GetFound(), 1) << "the mark stays on its position";
    table.BeginFind();
    EXPECT_EQ(table.Find("tiny", TRUE).strStatus, "Text found on line 1");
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
    // Case is folded by whole characters, so É matches é. Bytes that do not decode stand for
    // themselves and must match exactly and in order, while the letters beside them still fold:
    // "\xff\xfeNAME" is found in "\xff\xfename", but "\xfe\xff" is not.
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
        CDirTable table;
        Load(table, {{c.path, 0}});
        table.BeginFind();
        EXPECT_EQ(table.Find(c.text, c.matchCase).Found(), c.found != FALSE)
            << c.path << " / " << c.text;
    }
}

// Each level of a deep chain is "d" and its depth, but for a few names.
CDirList Chain(int nLevels)
{
    // Level 700 is "Ünïcode"; "\x63" is its "c", which ends the escape before it.
    const std::map<int, std::string> names = {
        {0, "/r"}, {700, "\xc3\x9cn\xc3\xaf\x63ode"}, {1200, "bad\xff"}};
    CDirList dirs;
    // Appends from the deepest level up, as a walk in post order would, so level k becomes record
    // nLevels - 1 - k.
    for (int k = nLevels - 1; k >= 0; --k) {
        const auto it = names.find(k);
        dirs.Append(k, it != names.end() ? it->second : "d" + std::to_string(k), 0);
    }
    return dirs;
}

// In name order the chain shows from the top down, so the first hit is the
// level where the text first ends; in scan order the deepest level, which
// holds every text of the chain, comes first.
TEST(DirTableTest, FindOnADeepChainHitsTheFirstLevelWhosePathHoldsTheText)
{
    constexpr int kLevels = 2000;
    struct Case
    {
        const char* text;
        BOOL matchCase;
        int level; // of the first hit in name order, -1 for none
    };
    // A hit needs the whole text inside a path. "/r/d1/" ends with a separator, which is first
    // there in "/r/d1/d2", so the level is 2; "d1999/" is never found, because the last level has
    // no child. The texts with "CODE" are split because 'C' is a hexadecimal digit and would be
    // read as part of the escape before it.
    const Case cases[] = {
        {"", FALSE, 0},
        {"/r/d1/", TRUE, 2}, // ends with the separator the child adds
        {"d5/d6", TRUE, 6},  // across a separator
        {"d10/d11/d12/d13/d14/d15/d16/d17/d18/d19/d20", TRUE, 20},
        {"D999/D1000", FALSE, 1000},
        {"D999/D1000", TRUE, -1},
        {"\xc3\xbcN\xc3\x8f"
         "CODE/d701",
         FALSE, 701},
        {"\xc3\xbcN\xc3\x8f"
         "CODE/d701",
         TRUE, -1},
        {"D1199/BAD\xff/d1201", FALSE, 1201},
        {"d1999", TRUE, 1999},
        {"d1999/", TRUE, -1},
    };
    CDirTable byName;
    byName.Assign(Chain(kLevels));
    // Each path is the beginning of the next deeper one and sorts before it, so in name order
    // position k is level k and nPos can be compared with the level.
    byName.SortByName();
    CDirTable inScanOrder;
    inScanOrder.Assign(Chain(kLevels));
    for (const Case& c : cases) {
        byName.BeginFind();
        EXPECT_EQ(byName.Find(c.text, c.matchCase).nPos, c.level) << c.text;
        inScanOrder.BeginFind();
        // In scan order position 0 is the deepest level. Its path contains all the others, so a
        // text found anywhere in the chain is found there first.
        EXPECT_EQ(inScanOrder.Find(c.text, c.matchCase).nPos, c.level < 0 ? -1 : 0) << c.text;
    }
    byName.BeginFind();
    byName.Find("d1998", TRUE);
    // The path of level 1999 still contains "d1998", so it is a second hit; after it there is no
    // line left.
    EXPECT_EQ(byName.FindNext().nPos, 1999) << "Find Next goes on below the last hit";
    EXPECT_FALSE(byName.FindNext().Found());
}

} // namespace

namespace {

TEST_F(DirTableScanTest, AnImportReplacesTheScansRecordsUnreadListCountsAndStop)
{
    m_tmp.makeDir("a");
    m_tmp.writeFile("a/f", "12345");
    CDirTable table;
    // Stops at the first call of the directory hook, so the table holds a partial scan that the
    // import has to replace.
    table.Scan({.afterDir = [&] { table.StopScan(); }});
    ASSERT_TRUE(table.IsIncomplete());

    TImportedScan scan;
    scan.dirs.Append(1, "q", 0);
    scan.dirs.Append(1, "s", 7);
    scan.dirs.Append(0, "/srv/r", 10);
    // A constant stands in the place of the errno value here, because an imported list has no
    // system error to give.
    scan.unread.push_back({"/srv/r/q", TUnread::kNotReadForExport});
    // The file count is passed along separately, since the records hold only sizes.
    scan.nFiles = 4;
    table.Import(std::move(scan));
    EXPECT_FALSE(table.IsIncomplete());
    ASSERT_EQ(table.GetDirCount(), 3);
    EXPECT_EQ(table.PathAt(0).str(), "/srv/r/q");
    EXPECT_EQ(table.PathAt(2).str(), "/srv/r");
    // 0 + 7 + 10, with nothing left of the 5 bytes scanned before.
    EXPECT_EQ(table.TotalBytes(), 17u);
    ASSERT_EQ(table.GetUnread().size(), 1u);
    EXPECT_EQ(table.GetUnread()[0].strPath, "/srv/r/q");
    // Progress must describe the import as if a scan had just ended: its counts, and the start as
    // the last directory.
    const TScanProgress counts = table.Progress();
    EXPECT_EQ(counts.nDirs, 3);
    EXPECT_EQ(counts.qwFiles, 4u);
    EXPECT_EQ(counts.qwBytes, 17u);
    EXPECT_EQ(counts.strDir, "/srv/r");
}

} // namespace
