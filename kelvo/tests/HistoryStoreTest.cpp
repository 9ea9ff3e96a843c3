// SPDX-License-Identifier: MIT
#include "kelvo/history/HistoryStore.h"

#include "SqlQuery.h"
#include "kelvo/history/HistoryTime.h"
#include "kelvo/history/ReportChange.h"
#include "kelvo/history/ScanHistory.h"
#include "testsupport/ReadAll.h"
#include "testsupport/TempDir.h"
#include "testsupport/TmpfsMount.h"

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct TNode
{
    int depth;
    std::string name;
    std::uint64_t bytes;
};

CDirList Tree(const std::vector<TNode>& nodes)
{
    CDirList dirs;
    for (const TNode& node : nodes)
        dirs.Append(node.depth, node.name, node.bytes);
    return dirs;
}

THistoryScan ScanOf(const CDirList& dirs, const std::string& started)
{
    THistoryScan scan;
    scan.strRoot = std::string(dirs[dirs.GetCount() - 1].Name());
    scan.strStarted = started;
    scan.nDirs = static_cast<std::uint64_t>(dirs.GetCount());
    scan.qwTotal = dirs[dirs.GetCount() - 1].qwTotal;
    scan.strVersion = "test";
    return scan;
}

// Names a scan must keep exactly: a newline, bytes that are not UTF-8, and
// a path of 4,000 bytes.
const std::string kOdd = "new\nline";
const std::string kBinary = "\xff\xfe-not-utf8";
const std::string kLong(3990, 'l');

CDirList Before()
{
    return Tree({{2, kLong, 5}, {1, kOdd, 10}, {1, kBinary, 20}, {1, "gone", 30}, {0, "/t", 40}});
}

CDirList After()
{
    return Tree({{2, kLong, 7}, {1, kOdd, 10}, {1, kBinary, 25}, {1, "new", 1}, {0, "/t", 40}});
}

TEST(HistoryStoreTest, OddNamesAreStoredAndComparedExactly)
{
    CTempDir tmp;
    CHistoryStore store;
    ASSERT_TRUE(store.Open(tmp / "h.sqlite")) << store.LastError();
    const CDirList before = Before();
    const std::int64_t nId = store.Save(ScanOf(before, "2026-12-01T10:00:00Z"), before);
    ASSERT_NE(nId, 0) << store.LastError();

    const CDirList after = After();
    std::vector<TDirChange> changes, gone;
    ASSERT_TRUE(store.Compare(nId, after, changes, gone)) << store.LastError();
    ASSERT_EQ(changes.size(), 5u);
    struct TCase
    {
        TDirChange::EStatus eStatus;
        std::uint64_t qwOldBytes, qwOldTotal;
    };
    const TCase expected[] = {{TDirChange::kSamePath, 5, 5},
                              {TDirChange::kSamePath, 10, 15},
                              {TDirChange::kSamePath, 20, 20},
                              {TDirChange::kNew, 0, 0},
                              {TDirChange::kSamePath, 40, 105}};
    for (std::size_t i = 0; i < changes.size(); ++i) {
        EXPECT_EQ(changes[i].eStatus, expected[i].eStatus) << after.PathOf(static_cast<int>(i));
        EXPECT_EQ(changes[i].qwOldBytes, expected[i].qwOldBytes) << i;
        EXPECT_EQ(changes[i].qwOldTotal, expected[i].qwOldTotal) << i;
    }
    ASSERT_EQ(gone.size(), 1u);
    EXPECT_EQ(gone[0].strPath, "/t/gone");
    EXPECT_EQ(gone[0].qwOldTotal, 30u);

    // Plain SQL sees the same full paths, byte for byte.
    const std::string rows = SqlQuery(tmp / "h.sqlite", "SELECT hex(path), bytes, total FROM "
                                                        "scan_rows ORDER BY path");
    for (int i = 0; i < before.GetCount(); ++i) {
        std::string path;
        before.PathOf(i, path);
        std::string hex;
        for (unsigned char c : path) {
            static const char kDigits[] = "0123456789ABCDEF";
            hex += kDigits[c >> 4];
            hex += kDigits[c & 15];
        }
        EXPECT_NE(rows.find(hex + "|" + std::to_string(before[i].dwSize) + "|" +
                            std::to_string(before[i].qwTotal) + "\n"),
                  std::string::npos)
            << path.size() << " bytes: " << path.substr(0, 40);
    }
}

// Names read ahead of a save are taken only while no other program saved
// since; stale ones would give new directories ids already in use.
TEST(HistoryStoreTest, NamesReadAheadAreTakenOnlyWhenNothingChangedSince)
{
    CTempDir tmp;
    const std::string path = tmp / "h.sqlite";
    CHistoryStore store;
    CHistoryStore other;
    ASSERT_TRUE(store.Open(path) && other.Open(path)) << store.LastError();
    const CDirList first = Tree({{1, "a", 1}, {0, "/t", 2}});
    const CDirList grown = Tree({{2, "c", 4}, {1, "a", 1}, {1, "b", 3}, {0, "/t", 2}});
    ASSERT_NE(store.Save(ScanOf(first, "2026-12-01T00:00:00Z"), first), 0);
    EXPECT_EQ(store.ReadNamesAhead("/elsewhere"), nullptr) << "a root with no names";
    for (const bool bOtherSaves : {false, true}) {
        // A directory new to the store each time, which needs an id.
        const std::string name = bOtherSaves ? "e" : "d";
        const CDirList mine = Tree({{1, name, 5}, {1, "a", 1}, {0, "/t", 2}});
        const auto ahead = store.ReadNamesAhead("/t");
        ASSERT_NE(ahead, nullptr);
        if (bOtherSaves) {
            ASSERT_NE(other.Save(ScanOf(grown, "2026-12-02T00:00:00Z"), grown), 0);
        }
        const std::int64_t nId =
            store.Save(ScanOf(mine, "2026-12-03T00:00:00Z"), mine, {}, ahead.get());
        ASSERT_NE(nId, 0) << store.LastError();
        EXPECT_EQ(SqlQuery(path, "SELECT CAST(path AS TEXT), total FROM scan_rows WHERE scan = " +
                                     std::to_string(nId) + " ORDER BY path"),
                  "/t|8\n/t/a|1\n/t/" + name + "|5\n")
            << bOtherSaves;
    }
    EXPECT_EQ(SqlQuery(path,
                       "SELECT count(*), count(DISTINCT ifnull(parent, 0) || '/' || hex(name)) "
                       "FROM dir"),
              "6|6\n")
        << "each name stored once";
    EXPECT_EQ(SqlQuery(path, "PRAGMA integrity_check"), "ok\n");
}

// New names get the ids after their root's last, whether another root's
// ids follow them in the table or not, and each scan reads back as saved.
TEST(HistoryStoreTest, NewNamesOfEachRootKeepToItsOwnIds)
{
    CTempDir tmp;
    const std::string path = tmp / "h.sqlite";
    CHistoryStore store;
    ASSERT_TRUE(store.Open(path)) << store.LastError();
    struct TCase
    {
        CDirList dirs;
        const char* rows; // the scan's paths and totals, as plain SQL reads them
    };
    TCase cases[] = {
        {Tree({{1, "a", 1}, {0, "/t", 2}}), "/t|3\n/t/a|1\n"},
        {Tree({{1, "b", 4}, {0, "/u", 8}}), "/u|12\n/u/b|4\n"},
        // Between /t's ids and /u's, then after /u's.
        {Tree({{2, "d", 5}, {1, "c", 6}, {1, "a", 1}, {0, "/t", 2}}),
         "/t|14\n/t/a|1\n/t/c|11\n/t/c/d|5\n"},
        {Tree({{1, "b", 4}, {2, "f", 3}, {1, "e", 7}, {0, "/u", 8}}),
         "/u|22\n/u/b|4\n/u/e|10\n/u/e/f|3\n"},
    };
    std::vector<std::int64_t> ids;
    for (TCase& c : cases) {
        ids.push_back(store.Save(
            ScanOf(c.dirs, "2026-12-0" + std::to_string(ids.size() + 1) + "T00:00:00Z"), c.dirs));
        ASSERT_NE(ids.back(), 0) << store.LastError();
    }
    for (std::size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(SqlQuery(path, "SELECT CAST(path AS TEXT), total FROM scan_rows WHERE scan = " +
                                     std::to_string(ids[i]) + " ORDER BY path"),
                  cases[i].rows)
            << i;
    }
    // A root's own ids are one stretch from its row on.
    EXPECT_EQ(SqlQuery(path, "SELECT CAST(r.name AS TEXT), count(*) FROM dir r JOIN dir d ON "
                             "d.id > r.id AND d.id < r.id + 4294967296 WHERE r.parent IS NULL "
                             "GROUP BY r.id ORDER BY r.id"),
              "/t|3\n/u|3\n");
    EXPECT_EQ(SqlQuery(path, "PRAGMA integrity_check"), "ok\n");
}

TEST(ScanHistoryTest, TheBaselineReadBesideTheScanIsTheOneComparedWith)
{
    CTempDir tmp;
    const std::string path = tmp / "h.sqlite";
    const CDirList before = Before();
    const CDirList after = After();
    std::int64_t nBefore = 0;
    {
        CHistoryStore store;
        ASSERT_TRUE(store.Open(path));
        nBefore = store.Save(ScanOf(before, "2026-12-01T00:00:00Z"), before);
        ASSERT_NE(nBefore, 0);
    }
    THistoryOptions options;
    options.strHistoryFile = path;
    options.bCompare = true;
    CScanHistory history(options);
    const THistoryScan scan = ScanOf(after, "2026-12-02T00:00:00Z");
    history.OpenAndBeginReading(scan);
    ASSERT_TRUE(history.IsOpen()) << history.Error();
    // Another program forgets the baseline once it was read: the comparison
    // keeps to what was read, and reads nothing again.
    {
        CHistoryStore other;
        ASSERT_TRUE(other.Open(path));
        ASSERT_TRUE(other.Forget(nBefore));
    }
    ASSERT_TRUE(history.Compare(scan, after)) << history.Error();
    ASSERT_TRUE(history.Baseline());
    EXPECT_EQ(history.Baseline()->nId, nBefore);
    ASSERT_EQ(history.Gone().size(), 1U);
    EXPECT_EQ(history.Gone()[0].strPath, "/t/gone");
    EXPECT_EQ(history.Changes()[1].eStatus, TDirChange::kSamePath);
    // The next comparison reads again, and finds the baseline gone.
    EXPECT_FALSE(history.Compare(scan, after));
    EXPECT_FALSE(history.Baseline());
}

TEST(HistoryStoreTest, TheBaselineIsTheNewestCompleteComparableScan)
{
    CTempDir tmp;
    CHistoryStore store;
    ASSERT_TRUE(store.Open(tmp / "h.sqlite"));
    const CDirList dirs = Before();
    const auto save = [&](const std::string& started, auto change) {
        THistoryScan scan = ScanOf(dirs, started);
        change(scan);
        return store.Save(scan, dirs);
    };
    const std::int64_t nOld = save("2026-11-01T00:00:00Z", [](THistoryScan&) {});
    const std::int64_t nComplete = save("2026-12-01T00:00:00Z", [](THistoryScan&) {});
    save("2026-12-02T00:00:00Z", [](THistoryScan& s) { s.bStopped = true; });
    save("2026-12-03T00:00:00Z", [](THistoryScan& s) { s.nUnread = 2; });
    save("2026-12-04T00:00:00Z", [](THistoryScan& s) { s.bAllocated = true; });
    save("2026-12-05T00:00:00Z", [](THistoryScan& s) { s.strExcludes = "*.o\n"; });
    const CDirList other = Tree({{0, "/other", 1}});
    store.Save(ScanOf(other, "2026-12-06T00:00:00Z"), other);
    THistoryScan current = ScanOf(dirs, "2026-12-25T00:00:00Z");
    struct TCase
    {
        const char* until;
        std::int64_t nExpected; // 0: none
    };
    for (const TCase& c : {TCase{"", nComplete}, TCase{"2026-11-30T23:59:59Z", nOld},
                           TCase{"2026-10-01T00:00:00Z", 0}}) {
        const std::optional<THistoryScan> baseline = store.Baseline(current, c.until);
        EXPECT_EQ(baseline ? baseline->nId : 0, c.nExpected) << c.until;
    }
    ASSERT_EQ(store.Scans().size(), 7u);
    EXPECT_EQ(store.Scans(std::string("/other")).size(), 1u);
    EXPECT_TRUE(store.Scans()[2].bStopped);
    EXPECT_EQ(store.Scans()[5].strExcludes, "*.o\n");
}

TEST(HistoryStoreTest, PruningKeepsTheNewestCompleteScansAndGivesSpaceBack)
{
    CTempDir tmp;
    const std::string path = tmp / "h.sqlite";
    CHistoryStore store;
    ASSERT_TRUE(store.Open(path));
    CDirList big;
    for (int i = 0; i < 20000; ++i)
        big.Append(1, "directory-" + std::to_string(i), 1);
    big.Append(0, "/big", 0);
    std::vector<std::int64_t> ids;
    for (int day = 1; day <= 5; ++day) {
        THistoryScan scan = ScanOf(big, "2026-12-0" + std::to_string(day) + "T00:00:00Z");
        scan.bStopped = day == 4;
        ids.push_back(store.Save(scan, big));
    }
    ASSERT_TRUE(store.Prune("/big", 2));
    std::vector<std::int64_t> kept;
    for (const THistoryScan& scan : store.Scans())
        kept.push_back(scan.nId);
    // Days 5 and 3 are the two newest complete; the stopped day 4 lies between.
    EXPECT_EQ(kept, (std::vector<std::int64_t>{ids[2], ids[3], ids[4]}));

    struct stat before = {}, after = {};
    ASSERT_TRUE(store.Forget(ids[2]));
    EXPECT_FALSE(store.Forget(ids[2])) << "forgotten once";
    EXPECT_EQ(store.Scans().size(), 2u);
    SqlQuery(path, "PRAGMA wal_checkpoint(TRUNCATE)");
    stat(path.c_str(), &before);
    ASSERT_TRUE(store.Clear());
    EXPECT_TRUE(store.Scans().empty());
    SqlQuery(path, "PRAGMA wal_checkpoint(TRUNCATE)");
    stat(path.c_str(), &after);
    EXPECT_LT(after.st_size, before.st_size / 2) << "the pages are given back";
    EXPECT_EQ(SqlQuery(path, "SELECT count(*) FROM dir"), "0\n");
}

TEST(HistoryStoreTest, ANewStoreIsPrivateAndLivesWhereXdgSays)
{
    CTempDir tmp;
    setenv("XDG_DATA_HOME", (tmp / "data").c_str(), 1);
    EXPECT_EQ(CHistoryStore::DefaultPath(), tmp / "data/kelvo/history.sqlite");
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", tmp.path().c_str(), 1);
    EXPECT_EQ(CHistoryStore::DefaultPath(), tmp / ".local/share/kelvo/history.sqlite");

    CHistoryStore store;
    ASSERT_TRUE(store.Open(CHistoryStore::DefaultPath())) << store.LastError();
    struct stat dir = {}, file = {};
    ASSERT_EQ(stat((tmp / ".local/share/kelvo").c_str(), &dir), 0);
    ASSERT_EQ(stat(CHistoryStore::DefaultPath().c_str(), &file), 0);
    EXPECT_EQ(dir.st_mode & 07777, 0700u);
    EXPECT_EQ(file.st_mode & 07777, 0600u);
    EXPECT_EQ(SqlQuery(CHistoryStore::DefaultPath(), "PRAGMA journal_mode"), "wal\n");

    // Reading a store that is not there makes none.
    CHistoryStore reader;
    ASSERT_TRUE(reader.Open(tmp / "none/history.sqlite", false)) << reader.LastError();
    EXPECT_TRUE(reader.Scans().empty());
    EXPECT_NE(access((tmp / "none").c_str(), F_OK), 0);
    EXPECT_EQ(SqlQuery(CHistoryStore::DefaultPath(), "PRAGMA user_version"),
              std::to_string(CHistoryStore::kSchemaVersion) + "\n");
}

TEST(HistoryStoreTest, AStoreOfTheFirstSchemaIsBroughtUpToDateAndRead)
{
    CTempDir tmp;
    const std::string path = tmp / "old.sqlite";
    // The first schema, as its programs made it, with one scan of /t.
    SqlQuery(path, "");
    sqlite3* pDb = nullptr;
    sqlite3_open(path.c_str(), &pDb);
    sqlite3_exec(pDb, R"(
        PRAGMA auto_vacuum = INCREMENTAL;
        CREATE TABLE dir(id INTEGER PRIMARY KEY, parent INTEGER, name BLOB NOT NULL);
        CREATE TABLE scan(id INTEGER PRIMARY KEY, root INTEGER NOT NULL, root_path BLOB NOT NULL,
            started TEXT NOT NULL, duration_ms INTEGER NOT NULL, allocated INTEGER NOT NULL,
            links_once INTEGER NOT NULL, skip_hidden INTEGER NOT NULL,
            one_file_system INTEGER NOT NULL, excludes BLOB NOT NULL,
            directories INTEGER NOT NULL, files INTEGER NOT NULL, total INTEGER NOT NULL,
            unread INTEGER NOT NULL, stopped INTEGER NOT NULL);
        CREATE INDEX scan_by_root ON scan(root_path, started);
        CREATE TABLE scan_dir(scan INTEGER NOT NULL, dir INTEGER NOT NULL, bytes INTEGER NOT NULL,
            total INTEGER NOT NULL, PRIMARY KEY (scan, dir)) WITHOUT ROWID;
        INSERT INTO dir VALUES (4294967296, NULL, CAST('/t' AS BLOB)),
            (4294967297, 4294967296, CAST('a' AS BLOB));
        INSERT INTO scan VALUES (1, 4294967296, CAST('/t' AS BLOB), '2026-01-01T00:00:00Z', 5, 0, 0,
            0, 0, x'', 2, 3, 30, 0, 0);
        INSERT INTO scan_dir VALUES (1, 0, 10, 30), (1, 1, 20, 20);
        PRAGMA user_version = 1;)",
                 nullptr, nullptr, nullptr);
    sqlite3_close(pDb);

    CHistoryStore store;
    ASSERT_TRUE(store.Open(path)) << store.LastError();
    const std::vector<THistoryScan> scans = store.Scans();
    ASSERT_EQ(scans.size(), 1u);
    EXPECT_EQ(scans[0].strRoot, "/t");
    EXPECT_EQ(scans[0].qwTotal, 30u);
    EXPECT_EQ(scans[0].strVersion, "");
    EXPECT_EQ(SqlQuery(path, "SELECT path, total FROM scan_rows ORDER BY path"),
              "/t|30\n/t/a|20\n");
    const CDirList now = Tree({{1, "a", 25}, {0, "/t", 10}});
    std::vector<TDirChange> changes, gone;
    ASSERT_TRUE(store.Compare(1, now, changes, gone));
    EXPECT_EQ(changes[0].eStatus, TDirChange::kSamePath);
    EXPECT_EQ(changes[0].qwOldBytes, 20u);
    EXPECT_NE(store.Save(ScanOf(now, "2026-02-01T00:00:00Z"), now), 0) << store.LastError();
}

TEST(HistoryStoreTest, FilesThatAreNoStoreAreNamedAndLeftAsTheyWere)
{
    CTempDir tmp;
    // A real store, then cut in half.
    {
        CHistoryStore store;
        ASSERT_TRUE(store.Open(tmp / "whole.sqlite"));
        CDirList big;
        for (int i = 0; i < 5000; ++i)
            big.Append(1, "d" + std::to_string(i), 1);
        big.Append(0, "/big", 0);
        store.Save(ScanOf(big, "2026-12-01T00:00:00Z"), big);
    }
    SqlQuery(tmp / "whole.sqlite", "PRAGMA wal_checkpoint(TRUNCATE)");
    const std::string whole = ReadAll(tmp / "whole.sqlite");
    tmp.writeFile("truncated.sqlite", whole.substr(0, whole.size() / 2));
    tmp.writeFile("text.sqlite", "these are someone's notes\n");
    tmp.makeDir("directory.sqlite");
    ASSERT_EQ(mkfifo((tmp / "fifo.sqlite").c_str(), 0600), 0);
    ASSERT_EQ(symlink("/dev/zero", (tmp / "zero.sqlite").c_str()), 0);
    SqlQuery(tmp / "newer.sqlite", "");
    {
        sqlite3* pDb = nullptr;
        sqlite3_open((tmp / "newer.sqlite").c_str(), &pDb);
        sqlite3_exec(pDb, "CREATE TABLE future(x); PRAGMA user_version = 99", nullptr, nullptr,
                     nullptr);
        sqlite3_exec(pDb, "CREATE TABLE t(x)", nullptr, nullptr, nullptr);
        sqlite3_close(pDb);
        sqlite3_open((tmp / "foreign.sqlite").c_str(), &pDb);
        sqlite3_exec(pDb, "CREATE TABLE contacts(name)", nullptr, nullptr, nullptr);
        sqlite3_close(pDb);
    }
    struct TCase
    {
        const char* name;
        const char* reason;
    };
    const TCase cases[] = {
        {"truncated.sqlite", "truncated"},          {"text.sqlite", "not a database"},
        {"directory.sqlite", "not a regular file"}, {"fifo.sqlite", "not a regular file"},
        {"zero.sqlite", "not a regular file"},      {"newer.sqlite", "newer version (schema 99"},
        {"foreign.sqlite", "not a scan history"},
    };
    for (const TCase& c : cases) {
        const std::string path = tmp / c.name;
        struct stat st = {};
        lstat(path.c_str(), &st);
        const std::string contents = S_ISREG(st.st_mode) ? ReadAll(path) : std::string();
        CHistoryStore store;
        EXPECT_FALSE(store.Open(path)) << c.name;
        EXPECT_NE(store.LastError().find(path + ": "), std::string::npos) << store.LastError();
        EXPECT_NE(store.LastError().find(c.reason), std::string::npos) << store.LastError();
        EXPECT_EQ(store.Save(ScanOf(Before(), "x"), Before()), 0);
        if (S_ISREG(st.st_mode)) {
            EXPECT_EQ(ReadAll(path), contents) << c.name << " was changed";
        }
        EXPECT_NE(access((path + "-wal").c_str(), F_OK), 0) << c.name;
    }
}

// Forks a child that opens the store at path and runs body with it.
pid_t InChild(const std::string& path, const std::function<int(CHistoryStore&)>& body)
{
    const pid_t pid = fork();
    if (pid == 0) {
        CHistoryStore store;
        _exit(store.Open(path) ? body(store) : 90);
    }
    return pid;
}

int ExitStatus(pid_t pid)
{
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(HistoryStoreTest, SavesAtTheSameTimeWaitForEachOtherAndAllLand)
{
    CTempDir tmp;
    const std::string path = tmp / "h.sqlite";
    ASSERT_TRUE(CHistoryStore().Open(path));
    CDirList big;
    for (int i = 0; i < 30000; ++i)
        big.Append(1, "d" + std::to_string(i), static_cast<std::uint64_t>(i));
    big.Append(0, "/big", 0);
    std::vector<pid_t> children;
    children.reserve(5);
    for (int i = 0; i < 5; ++i) {
        children.push_back(InChild(path, [&](CHistoryStore& store) {
            return store.Save(ScanOf(big, "2026-12-0" + std::to_string(i + 1) + "T00:00:00Z"),
                              big) != 0
                       ? 0
                       : 1;
        }));
    }
    for (pid_t pid : children)
        EXPECT_EQ(ExitStatus(pid), 0);
    EXPECT_EQ(SqlQuery(path, "SELECT count(*) FROM scan"), "5\n");
    EXPECT_EQ(SqlQuery(path, "SELECT count(*) FROM scan_dir"), "150005\n");
    EXPECT_EQ(SqlQuery(path, "SELECT count(*) FROM dir"), "30001\n") << "names stored once";
    EXPECT_EQ(SqlQuery(path, "PRAGMA integrity_check"), "ok\n");
}

TEST(HistoryStoreTest, AKilledSaveLeavesTheEarlierScansIntact)
{
    CTempDir tmp;
    const std::string path = tmp / "h.sqlite";
    const CDirList small = Before();
    {
        CHistoryStore store;
        ASSERT_TRUE(store.Open(path));
        ASSERT_NE(store.Save(ScanOf(small, "2026-12-01T00:00:00Z"), small), 0);
    }
    CDirList big;
    for (int i = 0; i < 50000; ++i)
        big.Append(1, "d" + std::to_string(i), 1);
    big.Append(0, "/t", 0);
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t pid = InChild(path, [&](CHistoryStore& store) {
        store.Save(ScanOf(big, "2026-12-02T00:00:00Z"), big, [&](int nRows) {
            if (nRows == 20000) {
                const char c = 'x';
                (void)!write(pipeFds[1], &c, 1);
                pause();
            }
        });
        return 0;
    });
    char c = 0;
    ASSERT_EQ(read(pipeFds[0], &c, 1), 1);
    kill(pid, SIGKILL);
    EXPECT_EQ(ExitStatus(pid), 128 + SIGKILL);
    close(pipeFds[0]);
    close(pipeFds[1]);

    CHistoryStore store;
    ASSERT_TRUE(store.Open(path)) << store.LastError();
    ASSERT_EQ(store.Scans().size(), 1u);
    std::vector<TDirChange> changes, gone;
    ASSERT_TRUE(store.Compare(store.Scans()[0].nId, small, changes, gone));
    EXPECT_TRUE(gone.empty());
    EXPECT_EQ(SqlQuery(path, "PRAGMA integrity_check"), "ok\n");
}

TEST(HistoryStoreTest, AFullDiskRollsTheSaveBackAndSaysSo)
{
    CTempDir tmp;
    tmp.makeDir("small");
    CTmpfsMount mount(tmp / "small");
    if (!mount.IsMounted())
        GTEST_SKIP() << "cannot mount a tmpfs here (errno " << mount.Errno() << ")";
    const std::string path = tmp / "small/h.sqlite";
    CHistoryStore store;
    ASSERT_TRUE(store.Open(path));
    const CDirList small = Before();
    ASSERT_NE(store.Save(ScanOf(small, "2026-12-01T00:00:00Z"), small), 0);
    CDirList big;
    for (int i = 0; i < 100000; ++i)
        big.Append(1, "a-long-directory-name-" + std::to_string(i), 1);
    big.Append(0, "/t", 0);
    EXPECT_EQ(store.Save(ScanOf(big, "2026-12-02T00:00:00Z"), big), 0);
    EXPECT_NE(store.LastError().find("full"), std::string::npos) << store.LastError();
    EXPECT_NE(store.LastError().find("scans saved before are kept"), std::string::npos);
    ASSERT_EQ(store.Scans().size(), 1u);
    EXPECT_EQ(SqlQuery(path, "PRAGMA integrity_check"), "ok\n");
}

} // namespace

namespace {

// Dates and ages as a baseline's latest start time; whatever else is refused.
TEST(HistoryTimeTest, DatesAndAgesGiveTheLatestStartTime)
{
    const std::time_t tNow = 1798235220; // 2026-12-25T21:47:00Z
    EXPECT_EQ(CHistoryTime::Utc(tNow), "2026-12-25T21:47:00Z");
    struct TCase
    {
        const char* when;
        std::optional<std::string> until;
    };
    const TCase cases[] = {
        {"2026-12-01", "2026-12-01T23:59:59Z"},
        {"2024-02-29", "2024-02-29T23:59:59Z"},
        {"7d", "2026-12-18T21:47:00Z"},
        {"12h", "2026-12-25T09:47:00Z"},
        {"0h", "2026-12-25T21:47:00Z"},
        {"2026-02-29", std::nullopt},
        {"2026-13-01", std::nullopt},
        {"2026-12-1", std::nullopt},
        {"2026-12-00", std::nullopt},
        {"d", std::nullopt},
        {"7", std::nullopt},
        {"7w", std::nullopt},
        {"-7d", std::nullopt},
        {"123456d", std::nullopt},
        {"", std::nullopt},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(CHistoryTime::Until(c.when, tNow), c.until) << c.when;
}

// A stored time in the window's local time; a text that is none stays as it is.
TEST(HistoryTimeTest, StoredTimesAreShownInLocalTime)
{
    const char* pszOld = std::getenv("TZ");
    const std::string old = pszOld ? pszOld : "";
    struct TCase
    {
        const char* tz;
        const char* utc;
        const char* local;
    };
    const TCase cases[] = {
        {"UTC0", "2026-12-25T21:47:00Z", "2026-12-25 21:47"},
        {"CET-1", "2026-12-25T23:30:59Z", "2026-12-26 00:30"},
        {"EST5", "2027-01-01T02:00:00Z", "2026-12-31 21:00"},
        {"UTC0", "2026-12-25 21:47", "2026-12-25 21:47"},
        {"UTC0", "2026-12-25T21:47:00", "2026-12-25T21:47:00"},
        {"UTC0", "", ""},
    };
    for (const TCase& c : cases) {
        setenv("TZ", c.tz, 1);
        tzset();
        EXPECT_EQ(CHistoryTime::Local(c.utc), c.local) << c.tz << " " << c.utc;
    }
    if (pszOld)
        setenv("TZ", old.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

// The window's change figures: signed, in its size style, "new" for a
// directory only in the newer scan.
TEST(ReportChangeTest, TheWindowsFiguresFollowItsSizeStyle)
{
    using E = CReportTexts::ESizeStyle;
    const TDirChange same{
        .eStatus = TDirChange::kSamePath, .qwOldBytes = 0, .qwOldTotal = 0, .strPath = {}};
    const TDirChange added{
        .eStatus = TDirChange::kNew, .qwOldBytes = 0, .qwOldTotal = 0, .strPath = {}};
    struct TCase
    {
        const TDirChange& change;
        std::uint64_t qwNow, qwThen;
        E style;
        const char* text;
    };
    const TCase cases[] = {
        {same, 1500, 1000, E::kGrouped, "+500"},
        {same, 1000, 1000, E::kGrouped, "0"},
        {same, 1000, 1001234, E::kGrouped, "-1,000,234"},
        {same, 1500, 1000, E::kHuman, "+500 B"},
        {same, 0, 2000, E::kHuman, "-2.0 KB"},
        {same, UINT64_MAX, 0, E::kGrouped, "+18,446,744,073,709,551,615"},
        {same, 0, UINT64_MAX, E::kGrouped, "-18,446,744,073,709,551,615"},
        {added, 5000, 0, E::kGrouped, "new"},
        {added, 5000, 0, E::kHuman, "new"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(CReportChange::Shown(c.change, c.qwNow, c.qwThen, c.style), c.text)
            << c.qwNow << " " << c.qwThen;
}

} // namespace
