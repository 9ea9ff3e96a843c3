// SPDX-License-Identifier: MIT
// kelvo-report with the scan history: real runs of the program on real
// trees and real SQLite files.
#include "GrowingTree.h"
#include "SqlQuery.h"
#include "kelvo/history/HistoryTime.h"
#include "testsupport/AsNobody.h"
#include "testsupport/ChildProgram.h"
#include "testsupport/ReadAll.h"
#include "testsupport/TempDir.h"

#include <chrono>
#include <ctime>
#include <future>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Runs the program with the given arguments and returns its output and exit status. It starts in
// /, so a relative path would be resolved from there and not from wherever the tests were started.
TChildOutput RunReport(const std::vector<std::string>& args)
{
    std::vector<std::string> argv{KELVO_REPORT};
    argv.insert(argv.end(), args.begin(), args.end());
    return CChildProgram(argv).inDir("/").run();
}

// A tree t beside the store h.sqlite, saved once and then changed: A grows,
// A/B with its bytes is gone, C is new.
class ReportHistoryTest : public ::testing::Test
{
protected:
    // The store lies beside t and not in it, because a store inside the tree would be counted by
    // the next scan and change its figures.
    void SetUp() override
    {
        MakeGrowingTree(m_tmp);
        m_top = m_tmp / "t";
        m_store = "--history-file=" + m_tmp / "h.sqlite";
    }

    void Change() const { ChangeGrowingTree(m_tmp); }

    // Adds the store and the tree after the test's own arguments, on a copy of the list. Runs that
    // need another root, an import or no PATH call RunReport themselves and pass m_store.
    TChildOutput Report(std::vector<std::string> args) const
    {
        args.push_back(m_store);
        args.push_back(m_top);
        return RunReport(args);
    }

    CTempDir m_tmp;
    std::string m_top;
    // The complete option, not a bare path; queries on the store build its path from m_tmp again.
    std::string m_store;
};

TEST_F(ReportHistoryTest, EveryFormatGainsTheChangeAndListsWhatIsGoneLast)
{
    // This run knows nothing of the store, so it shows what the report looks like without --save.
    const TChildOutput plain = RunReport({m_top});
    const TChildOutput saved = Report({"--save"});
    ASSERT_EQ(saved.status, 0) << saved.err;
    EXPECT_EQ(saved.out, plain.out) << "saving leaves the report as it is";
    const std::string started = SqlQuery(m_tmp / "h.sqlite", "SELECT started FROM scan");
    // A time such as 2026-12-20T08:00:00Z has 20 characters, and the query result ends with a
    // newline.
    ASSERT_EQ(started.size(), 21u) << started;
    const std::string time = started.substr(0, 20);
    // The tree may change only after the save, so that the store holds the old figures: 3000 bytes
    // in t, 1000 in A and 2000 in A/B, 6000 together.
    Change();
    const std::string t = m_top;
    struct TCase
    {
        std::vector<std::string> args;
        std::string out;
    };
    // Without --totals a change concerns a directory's own bytes: A goes from 1000 to 1500, +500.
    // With --totals it concerns the whole subtree: A had 1000 + 2000 and now has 1500, so -1500.
    // A/B stands last even when sorted by name, where it would otherwise come before C. The -h
    // figures are rounded up to one decimal: 3000 / 1024 is 2.93 and prints as 3.0K.
    const TCase cases[] = {
        {{"--raw", "--sort=name", "--compare"},
         "3000\t0\t" + t + "\n1500\t+500\t" + t + "/A\n5000\t+5000\t" + t + "/C\n0\t-2000\t" + t +
             "/A/B\n"},
        {{"--raw", "--totals", "--sort=name", "--compare"},
         "9500\t+3500\t" + t + "\n1500\t-1500\t" + t + "/A\n5000\t+5000\t" + t + "/C\n0\t-2000\t" +
             t + "/A/B\n"},
        {{"-h", "--sort=name", "--sort=growth", "--compare"},
         "Directories found: 3\n4.9K (52.63%)\tnew\t" + t + "/C\n1.5K (15.79%)\t+500\t" + t +
             "/A\n3.0K (31.58%)\t0\t" + t + "\n0 (0.00%)\tgone\t" + t +
             "/A/B\nTotal bytes: 9.3K\nChange since " + time + ": +3.5K\n"},
        {{"--sort=name", "--compare"},
         "Directories found: 3\n3,000 (31.58%)\t0\t" + t + "\n1,500 (15.79%)\t+500\t" + t +
             "/A\n5,000 (52.63%)\t+5000\t" + t + "/C\n0 (0.00%)\t-2000\t" + t +
             "/A/B\nTotal bytes: 9,500\nChange since " + time + ": +3500\n"},
        {{"--format=csv", "--totals", "--sort=name", "--compare"},
         "bytes,total,change,total_change,path\r\n3000,9500,0,+3500," + t +
             "\r\n1500,1500,+500,-1500," + t + "/A\r\n5000,5000,+5000,+5000," + t +
             "/C\r\n0,0,-2000,-2000," + t + "/A/B\r\n"},
        {{"--format=csv", "--sort=name", "--compare"},
         "bytes,total,change,path\r\n3000,9500,0," + t + "\r\n1500,1500,+500," + t +
             "/A\r\n5000,5000,+5000," + t + "/C\r\n0,0,-2000," + t + "/A/B\r\n"},
        {{"--format=json", "--sort=name", "--compare=1"},
         "{\"root\":\"" + t + "\",\"baseline\":{\"id\":1,\"time\":\"" + time +
             "\",\"total\":6000},\"directories\":[\n"
             "{\"path\":\"" +
             t +
             "\",\"bytes\":3000,\"total\":9500,\"change\":0,\"total_change\":3500,"
             "\"status\":\"same-path\"},\n"
             "{\"path\":\"" +
             t +
             "/A\",\"bytes\":1500,\"total\":1500,\"change\":500,\"total_change\":-1500,"
             "\"status\":\"same-path\"},\n"
             "{\"path\":\"" +
             t +
             "/C\",\"bytes\":5000,\"total\":5000,\"change\":5000,\"total_change\":5000,"
             "\"status\":\"new\"},\n"
             "{\"path\":\"" +
             t +
             "/A/B\",\"bytes\":0,\"total\":0,\"change\":-2000,\"total_change\":-2000,"
             "\"status\":\"gone\"}\n"
             "],\"not_read\":[\n],\"stopped\":false}\n"},
        // Gone directories obey the depth and the size filter by their old figures.
        {{"--raw", "--sort=name", "--compare", "--max-depth=1"},
         "3000\t0\t" + t + "\n1500\t+500\t" + t + "/A\n5000\t+5000\t" + t + "/C\n"},
        {{"--raw", "--sort=name", "--compare", "--min-k=2"},
         "3000\t0\t" + t + "\n5000\t+5000\t" + t + "/C\n"},
    };
    for (const TCase& c : cases) {
        // None of the cases saves, so scan 1 stays the only baseline and the cases do not depend
        // on their order.
        const TChildOutput run = Report(c.args);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, c.out) << ::testing::PrintToString(c.args);
        EXPECT_EQ(run.err, "");
    }
}

TEST_F(ReportHistoryTest, SaveAndCompareInOneRunComparesWithTheScanBefore)
{
    ASSERT_EQ(Report({"--save"}).status, 0);
    Change();
    const std::string t = m_top;
    // The baseline must be the scan from before this run. Were it the one this run saves, each
    // change would be 0.
    const TChildOutput first = Report({"--save", "--compare", "--raw", "--sort=name"});
    EXPECT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, "3000\t0\t" + t + "\n1500\t+500\t" + t + "/A\n5000\t+5000\t" + t +
                             "/C\n0\t-2000\t" + t + "/A/B\n");
    // Now scan 2 is the baseline and nothing has changed since. A/B is missing from both scans, so
    // it is no longer listed as gone.
    const TChildOutput second = Report({"--save", "--compare", "--raw", "--sort=name"});
    EXPECT_EQ(second.out, "3000\t0\t" + t + "\n1500\t0\t" + t + "/A\n5000\t0\t" + t + "/C\n");
    EXPECT_EQ(SqlQuery(m_tmp / "h.sqlite", "SELECT id, total FROM scan ORDER BY id"),
              "1|6000\n2|9500\n3|9500\n");
}

// An export of the same tree compares with a scan of ours, and is saved as
// the scan its maker made, at the export's time.
TEST_F(ReportHistoryTest, AnImportIsComparedAndSavedLikeAScan)
{
    ASSERT_EQ(Report({"--save"}).status, 0);
    Change();
    const std::string exported = m_tmp / "t.json";
    // This test needs the ncdu program installed. -o writes the export to a file, and -0 keeps it
    // quiet while it scans.
    const TChildOutput ncdu = CChildProgram({"ncdu", "-0", "-o", exported, m_top}).run();
    ASSERT_EQ(ncdu.status, 0) << ncdu.err;
    // No PATH is given: the root comes from the export, and it has to be the same as m_top for
    // scan 1 to serve as the baseline.
    const TChildOutput imported =
        RunReport({"--import=" + exported, "--save", "--compare", "--raw", "--sort=name", m_store});
    EXPECT_EQ(imported.status, 0) << imported.err;
    const std::string t = m_top;
    EXPECT_EQ(imported.out, "3000\t0\t" + t + "\n1500\t+500\t" + t + "/A\n5000\t+5000\t" + t +
                                "/C\n0\t-2000\t" + t + "/A/B\n");
    // The last column is 1 only for the import, whose version names ncdu as the maker.
    EXPECT_EQ(SqlQuery(m_tmp / "h.sqlite",
                       "SELECT id, total, files, version LIKE 'ncdu %' FROM scan ORDER BY id"),
              "1|6000|3|0\n2|9500|3|1\n");
    // The newest scan is now the imported one, so the zeros show that an import also serves as a
    // baseline for a scan of the program's own.
    const TChildOutput again = Report({"--compare", "--raw", "--sort=name"});
    EXPECT_EQ(again.out, "3000\t0\t" + t + "\n1500\t0\t" + t + "/A\n5000\t0\t" + t + "/C\n");
}

// What a saved scan records, and which scan each WHEN picks.
TEST_F(ReportHistoryTest, CompareWhenPicksByIdDateOrAge)
{
    // Three scans, dated back to one, eight and forty days ago.
    for (int i = 0; i < 3; ++i) {
        // The options differ from the defaults so that the query on the scan table below can tell
        // a recorded option from an unset column.
        ASSERT_EQ(Report({"--save", "--disk-usage", "-x", "--exclude=*.o"}).status, 0);
        // Each file is written after a save, so scan 1 has none of them and still counts 3 files.
        m_tmp.writeFile("t/g" + std::to_string(i),
                        std::string(100 * static_cast<std::size_t>(i + 1), 'n'));
    }
    const std::string store = m_tmp / "h.sqlite";
    // The time is read once, so that the dates put into the store and the date asked for below
    // agree even if midnight passes during the test.
    const std::time_t tNow = std::time(nullptr);
    constexpr std::time_t kDay = 86400;
    const std::time_t days[] = {40, 8, 1};
    // Scan 1 becomes 40 days old, scan 2 becomes 8 and scan 3 becomes 1. The higher id stays the
    // newer scan.
    for (int i = 0; i < 3; ++i)
        SqlQuery(store, "UPDATE scan SET started = '" + CHistoryTime::Utc(tNow - days[i] * kDay) +
                            "' WHERE id = " + std::to_string(i + 1));
    // --disk-usage and -x give the two ones among the four flags. The excludes are stored with a
    // newline after the pattern, which is why the expected row runs over two lines.
    EXPECT_EQ(SqlQuery(store, "SELECT root_path, allocated, links_once, skip_hidden, "
                              "one_file_system, excludes, directories, files, unread, stopped, "
                              "version != '', duration_ms >= 0 FROM scan WHERE id = 1"),
              m_top + "|1|0|0|1|*.o\n|3|3|0|0|1|1\n");
    const std::string date8 = CHistoryTime::Utc(tNow - 8 * kDay).substr(0, 10);
    struct TCase
    {
        std::string when;
        std::string baseline; // the id, or "" for none
    };
    // A bare --compare takes the newest scan and a plain number is an id. An age picks the newest
    // scan that is at least that old: 2d passes over scan 3, one day old, and takes scan 2, while
    // 30d leaves only scan 1. The last five find nothing: a date before the first scan, an unknown
    // id, an unknown unit and a day that is not in the calendar are among them.
    const TCase cases[] = {
        {"", "3"},    {"=3", "3"},   {"=2", "2"},         {"=30d", "1"},
        {"=2d", "2"}, {"=12h", "3"}, {"=" + date8, "2"},  {"=2020-01-01", ""},
        {"=99", ""},  {"=7x", ""},   {"=2026-02-30", ""},
    };
    for (const TCase& c : cases) {
        // The options of the saves are repeated because a scan made with other options is refused
        // as a baseline.
        const TChildOutput run =
            Report({"--format=json", "--disk-usage", "-x", "--exclude=*.o", "--compare" + c.when});
        const std::string name = "--compare" + c.when;
        // Without a baseline the report is still printed, with null in its place; only the exit
        // status and the message tell of the failure.
        if (c.baseline.empty()) {
            EXPECT_EQ(run.status, 1) << name;
            EXPECT_NE(run.out.find("\"baseline\":null"), std::string::npos) << name << run.out;
            EXPECT_NE(run.err.find("kelvo-report: cannot compare: "), std::string::npos) << run.err;
        } else {
            EXPECT_EQ(run.status, 0) << name << run.err;
            // The comma after the id keeps 1 from matching an id such as 10.
            EXPECT_NE(run.out.find("\"baseline\":{\"id\":" + c.baseline + ","), std::string::npos)
                << name << run.out;
        }
    }
    // The last scan is the baseline only for a scan with the same options.
    const TChildOutput other = Report({"--raw", "--compare"});
    EXPECT_EQ(other.status, 1);
    EXPECT_NE(other.err.find("no complete scan of this directory with the same options"),
              std::string::npos)
        << other.err;
    // Naming the scan by its id does not get round the rule about equal options.
    EXPECT_EQ(Report({"--raw", "--compare=1"}).status, 1) << "another scan's options";
}

// As root every directory can be read, so this runs as nobody.
TEST_F(ReportHistoryTest, AScanWithUnreadDirectoriesIsNoBaseline)
{
    // The user nobody must be able to create the store in the temporary directory and the locked
    // directory in the tree.
    ASSERT_EQ(chmod(m_tmp.path().c_str(), 0777), 0);
    ASSERT_EQ(chmod(m_top.c_str(), 0777), 0);
    const std::string text = RunAsNobody([&] {
        // Only the messages of the first save are kept. They should be empty, so the text begins
        // with the separator and the status of the second save.
        std::string out = Report({"--save"}).err;
        // With mode 0 not even the owner can read the directory, so the second scan is incomplete.
        mkdir((m_tmp / "t/locked").c_str(), 0);
        const TChildOutput unread = Report({"--save"});
        // The directory is opened again before the comparison, so that the only incomplete scan is
        // the saved one.
        chmod((m_tmp / "t/locked").c_str(), 0700);
        out +=
            '|' + std::to_string(unread.status) + '|' + Report({"--format=json", "--compare"}).out;
        return out + '|' + Report({"--history", "--raw"}).out;
    });
    EXPECT_EQ(text.substr(0, 3), "|1|") << "the second scan missed a directory: " << text;
    // Scan 2 is newer, yet the baseline is scan 1, because scan 2 missed a directory.
    EXPECT_NE(text.find("\"baseline\":{\"id\":1,"), std::string::npos) << text;
    EXPECT_NE(text.find("\t-\t" + m_top + "\n2\t"), std::string::npos) << text;
    // The incomplete scan is stored and listed all the same, marked unread.
    EXPECT_NE(text.find("\tunread\t" + m_top + "\n"), std::string::npos) << text;
}

TEST_F(ReportHistoryTest, HistoryListsTheSavedScansInEveryFormatAndForgetRemovesOne)
{
    ASSERT_EQ(Report({"--save"}).status, 0);
    ASSERT_EQ(Report({"--save", "--skip-hidden", "--count-links-once"}).status, 0);
    const std::string other = m_tmp / "t/A";
    // A scan of A alone goes into the same store under its own root. It counts 1000 + 2000 bytes
    // in two directories.
    ASSERT_EQ(RunReport({"--save", m_store, other}).status, 0);
    const std::string t = m_top;
    // One time for all, whatever second each run started in.
    const std::string time = "2026-12-20T08:00:00Z";
    SqlQuery(m_tmp / "h.sqlite", "UPDATE scan SET started = '" + time + "'");
    struct TCase
    {
        std::vector<std::string> args;
        std::string out;
    };
    // The order matters, since the --forget cases change the store for those after them. With
    // --forget=2 and --history in one run the scan is removed first, so only scan 1 is listed. A
    // root without saved scans gives an empty list and status 0, not an error. In CSV the two
    // flags are quoted because of the comma between them.
    const TCase cases[] = {
        {{"--history", m_store},
         "Saved scans: 3\n1\t" + time + "\t6,000\t3\t-\t" + t + "\n2\t" + time +
             "\t6,000\t3\tlinks-once,skip-hidden\t" + t + "\n3\t" + time + "\t3,000\t2\t-\t" +
             other + "\n"},
        {{"--history", "-h", m_store, other},
         "Saved scans: 1\n3\t" + time + "\t3.0K\t2\t-\t" + other + "\n"},
        {{"--history", "--null", m_store, other},
         std::string("3\t") + time + "\t3000\t2\t-\t" + other + '\0'},
        {{"--history", "--format=csv", m_store, t},
         "id,time,root,total,directories,flags\r\n1," + time + "," + t + ",6000,3,\r\n2," + time +
             "," + t + ",6000,3,\"links-once,skip-hidden\"\r\n"},
        {{"--history", "--format=json", m_store, other},
         "{\"scans\":[\n{\"id\":3,\"time\":\"" + time + "\",\"root\":\"" + other +
             "\",\"total\":3000,\"directories\":2,\"flags\":[]}\n]}\n"},
        {{"--history", "--format=json", m_store, "/no/such/dir"}, "{\"scans\":[\n]}\n"},
        {{"--forget=2", "--history", "--raw", m_store, t},
         "1\t" + time + "\t6000\t3\t-\t" + t + "\n"},
        {{"--forget=1", m_store}, ""},
        {{"--history", "--raw", m_store}, "3\t" + time + "\t3000\t2\t-\t" + other + "\n"},
    };
    for (const TCase& c : cases) {
        const TChildOutput run = RunReport(c.args);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, c.out) << ::testing::PrintToString(c.args);
    }
    // Scan 1 was removed by a case above, so forgetting it again must fail and not pass silently.
    const TChildOutput again = RunReport({"--forget=1", m_store});
    EXPECT_EQ(again.status, 1);
    EXPECT_EQ(again.err,
              "kelvo-report: cannot forget: " + m_tmp / "h.sqlite" + ": no saved scan 1\n");
    // 4294967296 is 2 to the power of 32. The names of t have ids below twice that, and none may
    // be left now that scans 1 and 2 are gone, while scan 3 of the other root stays.
    EXPECT_EQ(SqlQuery(m_tmp / "h.sqlite", "SELECT count(*) FROM dir WHERE id < 2 * 4294967296"),
              "0\n")
        << "the names of a root go with its last scan";
}

TEST_F(ReportHistoryTest, KeepPrunesTheOldestCompleteScansOfTheRoot)
{
    // The new scan counts among those kept: the third save removes scan 1 and the fourth removes
    // scan 2.
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(Report({"--save", "--keep=2"}).status, 0);
    EXPECT_EQ(SqlQuery(m_tmp / "h.sqlite", "SELECT group_concat(id) FROM scan"), "3,4\n");
}

// A store that cannot be used: the report is printed all the same, the
// message names the file and why, and the file stays as it was.
TEST_F(ReportHistoryTest, ABadStoreIsNamedAndNeverChanged)
{
    const std::string plain = RunReport({"--raw", m_top}).out;
    m_tmp.makeDir("bad");
    m_tmp.writeFile("bad/text.sqlite", "these are someone's notes\n");
    m_tmp.makeDir("bad/directory.sqlite");
    // Opening a fifo to read waits for a writer, and reading /dev/zero never ends. A program that
    // did not look at the file type first would hang here.
    ASSERT_EQ(mkfifo((m_tmp / "bad/fifo.sqlite").c_str(), 0600), 0);
    ASSERT_EQ(symlink("/dev/zero", (m_tmp / "bad/zero.sqlite").c_str()), 0);
    {
        const std::string good = m_tmp / "bad/good.sqlite";
        ASSERT_EQ(RunReport({"--save", "--history-file=" + good, m_top}).status, 0);
        // Moves what is still in the write-ahead log into the main file, so that reading this one
        // file gives the complete database to copy.
        SqlQuery(good, "PRAGMA wal_checkpoint(TRUNCATE)");
        const std::string whole = ReadAll(good);
        // Half of the file keeps the database header but lacks pages that the header counts.
        m_tmp.writeFile("bad/truncated.sqlite", whole.substr(0, whole.size() / 2));
        m_tmp.writeFile("bad/newer.sqlite", whole);
        SqlQuery(m_tmp / "bad/newer.sqlite", "PRAGMA user_version = 99");
    }
    struct TCase
    {
        const char* name;
        const char* reason;
    };
    const TCase cases[] = {
        {"text.sqlite", "file is not a database"},
        {"truncated.sqlite", "the database is truncated"},
        {"directory.sqlite", "not a regular file"},
        {"fifo.sqlite", "not a regular file"},
        {"zero.sqlite", "not a regular file"},
        {"newer.sqlite", "written by a newer version (schema 99"},
    };
    // The four uses cover both writing and reading, since each has to refuse a bad store by
    // itself.
    const std::vector<std::vector<std::string>> uses = {
        {"--save", "--raw"}, {"--compare", "--raw"}, {"--history"}, {"--forget=1"}};
    for (const TCase& c : cases) {
        const std::string path = m_tmp / ("bad/" + std::string(c.name));
        struct stat before = {};
        // lstat looks at the link zero.sqlite itself and not at the device behind it.
        lstat(path.c_str(), &before);
        // Only a regular file is read, because ReadAll on the fifo or the directory could not give
        // contents to compare.
        const std::string contents = S_ISREG(before.st_mode) ? ReadAll(path) : std::string();
        for (std::vector<std::string> args : uses) {
            const std::string name = std::string(c.name) + " " + args[0];
            args.push_back("--history-file=" + path);
            // --forget alone takes no PATH and would be refused as a bad command line before the
            // store is touched.
            if (args[0] != "--forget=1")
                args.push_back(m_top);
            const TChildOutput run = RunReport(args);
            EXPECT_EQ(run.status, 1) << name;
            // rfind from position 0 matches only at the start, so the message must begin with this
            // text; what follows the reason is left open.
            EXPECT_EQ(run.err.rfind(
                          "kelvo-report: cannot use the scan history " + path + ": " + c.reason, 0),
                      0u)
                << name << ": " << run.err;
            // One newline means one message: the failure must not be reported a second time.
            EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
            if (args[0] == "--save") {
                EXPECT_EQ(run.out, plain) << name;
            } else if (args[0] == "--compare") {
                // The top directory must still be reported. The listing is not compared with
                // plain, since --compare may add a column.
                EXPECT_NE(run.out.find("\t" + m_top + "\n"), std::string::npos) << name;
            }
        }
        struct stat after = {};
        lstat(path.c_str(), &after);
        EXPECT_EQ(after.st_mode, before.st_mode) << c.name;
        EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec) << c.name;
        EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec) << c.name;
        if (S_ISREG(before.st_mode)) {
            EXPECT_EQ(ReadAll(path), contents) << c.name << " was changed";
        }
        // SQLite keeps its write-ahead log beside the database under this name, and a refused
        // store must not gain one.
        EXPECT_NE(access((path + "-wal").c_str(), F_OK), 0) << c.name;
    }
}

// Four saves at once while another program holds the store's write lock:
// each waits its turn and all four are stored, in a sound file.
TEST_F(ReportHistoryTest, SavesAtTheSameTimeAsALockHolderAllGetIn)
{
    ASSERT_EQ(Report({"--save"}).status, 0);
    const std::string store = m_tmp / "h.sqlite";
    sqlite3* pLock = nullptr;
    ASSERT_EQ(sqlite3_open(store.c_str(), &pLock), SQLITE_OK);
    // IMMEDIATE takes the write lock at once; a plain BEGIN would wait for the first write, and
    // nothing would be held.
    ASSERT_EQ(sqlite3_exec(pLock, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::vector<std::future<TChildOutput>> runs(4);
    // launch::async gives each save its own thread. A deferred call would start only at get(),
    // after the lock is released, and nothing would compete.
    for (std::future<TChildOutput>& run : runs)
        run = std::async(std::launch::async, [&] { return Report({"--save"}); });
    // Gives the four programs time to reach the lock while it is still held.
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    EXPECT_EQ(sqlite3_exec(pLock, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(pLock);
    for (std::future<TChildOutput>& run : runs) {
        const TChildOutput done = run.get();
        EXPECT_EQ(done.status, 0) << done.err;
    }
    // One save before the lock and four during it make five, each with its own id.
    EXPECT_EQ(SqlQuery(store, "SELECT count(*), count(DISTINCT id) FROM scan"), "5|5\n");
    // Five scans of three directories each: a save that was cut short or mixed with another would
    // change the number.
    EXPECT_EQ(SqlQuery(store, "SELECT count(*) FROM scan_dir"), "15\n");
    EXPECT_EQ(SqlQuery(store, "PRAGMA integrity_check"), "ok\n");
}

// Names with a newline or bytes that are not UTF-8, and a path of 4,000
// bytes: each compared with its own earlier figures, none mixed up.
TEST_F(ReportHistoryTest, OddAndLongPathsCompareExactly)
{
    // The name before the newline is also a directory of its own, so a store or report that cut
    // names at a newline would confuse the two.
    m_tmp.makeDir("t/line\nbreak");
    m_tmp.writeFile("t/line\nbreak/f", std::string(10, 'a'));
    m_tmp.makeDir("t/line");
    m_tmp.makeDir("t/\xff\xfe");
    m_tmp.writeFile("t/\xff\xfe/f", std::string(20, 'b'));
    // This name is valid UTF-8, unlike the one above, and stays empty, so its figures must remain
    // 0.
    m_tmp.makeDir("t/\xc3\xbe");
    std::string deep = "t";
    const std::string name(240, 'n');
    // Adds names of 240 bytes, short enough for common file systems, while there is room for
    // another one.
    while (deep.size() + m_tmp.path().size() < 4000 - 1 - name.size()) {
        deep += "/" + name;
        m_tmp.makeDir(deep);
    }
    // The last name fills the path up to exactly 4000 bytes. The 2 stands for the slashes after
    // the temporary directory and before this name.
    deep += "/" + std::string(4000 - 2 - deep.size() - m_tmp.path().size(), 'z');
    m_tmp.makeDir(deep);
    const std::string deepPath = m_tmp / deep;
    ASSERT_EQ(deepPath.size(), 4000u);
    m_tmp.writeFile(deep + "/f", std::string(30, 'c'));
    ASSERT_EQ(Report({"--save"}).status, 0);
    // The three files grow by 1, 2 and 3 bytes, so figures given to the wrong path would show.
    m_tmp.writeFile("t/line\nbreak/f", std::string(11, 'a'));
    m_tmp.writeFile("t/\xff\xfe/f", std::string(22, 'b'));
    m_tmp.writeFile(deep + "/f", std::string(33, 'c'));
    // With --null a record ends in a zero byte, which no path can contain, so the newline in a
    // name stays as it is.
    const TChildOutput run = Report({"--compare", "--null"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string t = m_top;
    for (const std::string& record :
         {"11\t+1\t" + t + "/line\nbreak", "22\t+2\t" + t + "/\xff\xfe", "33\t+3\t" + deepPath,
          "0\t0\t" + t + "/line", "0\t0\t" + t + "/\xc3\xbe"}) {
        const std::string whole = record + '\0';
        // The zero bytes on both sides make the match a complete record and not the tail of a
        // longer one. It also means that none of these can be the first record, which has no zero
        // byte before it.
        EXPECT_NE(run.out.find(std::string(1, '\0') + whole), std::string::npos)
            << ::testing::PrintToString(record);
    }
}

} // namespace
