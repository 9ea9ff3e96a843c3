// SPDX-License-Identifier: MIT
#include "kelvo/tests/TSizeText.h"
#include "testsupport/AsNobody.h"
#include "testsupport/ChildProcess.h"
#include "testsupport/ChildProgram.h"
#include "testsupport/CurrentDirGuard.h"
#include "testsupport/DuComparisonTree.h"
#include "testsupport/DuRecords.h"
#include "testsupport/TempDir.h"
#include "testsupport/TmpfsMount.h"

#include <algorithm>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <pty.h>
#include <sstream>
#include <string>
#include <string_view>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace {

// Runs the built kelvo-report with args in directory cwd.
TChildOutput RunReport(const std::vector<std::string>& args, const std::string& cwd)
{
    std::vector<std::string> argv{KELVO_REPORT};
    argv.insert(argv.end(), args.begin(), args.end());
    // Tests that name their tree in full run in "/", so a path that was wrongly taken as relative
    // would show.
    return CChildProgram(argv).inDir(cwd).run();
}

// A tree whose scan order does not depend on the file system: one chain.
class KelvoReportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // 1000 bytes in A and 3000 beside it make a total of 4000, so the shares come out as an
        // even 25% and 75%.
        m_tmp.makeDir("A");
        m_tmp.writeFile("A/f", std::string(1000, 'a'));
        m_tmp.writeFile("g", std::string(3000, 'b'));
        m_a = m_tmp / "A";
    }

    CTempDir m_tmp;
    std::string m_a;
};

TEST_F(KelvoReportTest, ReportsInScanOrderWithCountsSharesAndTotal)
{
    const TChildOutput run = RunReport({m_tmp.path()}, "/");
    EXPECT_EQ(run.status, 0) << run.err;
    // A directory comes after those below it, so A is listed first. A row counts the files
    // directly in its directory: the top shows 3,000, not 4,000, and the rows add up to the total.
    EXPECT_EQ(run.out, "Directories found: 2\n"
                       "1,000 (25.00%)\t" +
                           m_a +
                           "\n"
                           "3,000 (75.00%)\t" +
                           m_tmp.path() +
                           "\n"
                           "Total bytes: 4,000\n");
    // Equal output also means that the default directory is reported by its full path, not as ".".
    EXPECT_EQ(RunReport({}, m_tmp.path()).out, run.out) << "the current directory by default";
}

// An export made by ncdu of the tree prints as the scan of it does, in
// every format and order; a file that is no export is refused.
TEST_F(KelvoReportTest, AnImportedExportReportsAsTheScanOfItsTree)
{
    m_tmp.makeDir("A/B");
    m_tmp.writeFile("A/B/h", std::string(70000, 'c'));
    // Outside the temporary directory, so that neither ncdu nor the scans count the export itself.
    // That is also why the test has to unlink it.
    const std::string exported = m_tmp / "../export.json";
    ASSERT_EQ(CChildProgram({"ncdu", "-0", "-o", exported, m_tmp.path()}).run().status, 0);
    // The list covers both kinds of size the export carries, length and disk usage, as well as
    // sorting, subtree totals and sizes with units.
    const std::vector<std::vector<std::string>> formats = {{},
                                                           {"--raw", "--sort=size-down"},
                                                           {"--format=json", "--totals"},
                                                           {"--format=csv", "-h"},
                                                           {"--disk-usage", "--raw"}};
    for (const std::vector<std::string>& format : formats) {
        // Both command lines grow from the same options, so the source of the tree is all that
        // differs between the two outputs.
        std::vector<std::string> imported = format;
        imported.push_back("--import=" + exported);
        std::vector<std::string> scanned = format;
        scanned.push_back(m_tmp.path());
        const TChildOutput fromExport = RunReport(imported, "/");
        EXPECT_EQ(fromExport.status, 0) << fromExport.err;
        EXPECT_EQ(fromExport.out, RunReport(scanned, "/").out) << format.size();
    }
    unlink(exported.c_str());

    struct Case
    {
        std::vector<std::string> args;
        int status;
        std::string err;
    };
    m_tmp.writeFile("notes.json", "[1,0,{},\n[{\"name\":\"/r\"},{]]");
    // The last two cases show that the arguments are checked before the file is opened: notes.json
    // is malformed, yet the message is about the PATH, and nothing is said about reading x.
    const Case cases[] = {
        {{"--import=" + m_tmp / "notes.json"},
         2,
         "kelvo-report: cannot import " + m_tmp / "notes.json" +
             ": line 2, byte 17: expected a string\n"},
        {{"--import=" + m_tmp / "none.json"},
         2,
         "kelvo-report: cannot import " + m_tmp / "none.json" + ": No such file or directory\n"},
        {{"--import=" + m_tmp / "notes.json", "/srv"},
         2,
         "kelvo-report: --import reports the tree of its FILE: give no PATH with it\n"},
        {{"--import=x", "--exclude=y"},
         2,
         "kelvo-report: --one-file-system, --exclude, "
         "--skip-hidden and --count-links-once choose what a "
         "scan reads: they do not go with --import\n"},
    };
    for (const Case& c : cases) {
        const TChildOutput run = RunReport(c.args, "/");
        EXPECT_EQ(run.status, c.status) << c.args[0];
        EXPECT_EQ(run.out, "");
        // Compared as a prefix, so a message may be followed by further text such as a hint.
        EXPECT_EQ(run.err.substr(0, c.err.size()), c.err) << run.err;
    }
}

TEST_F(KelvoReportTest, OptionsSortFilterAndRawAsTheCommandsWould)
{
    const std::string a = m_a;
    const std::string top = m_tmp.path();
    struct Case
    {
        std::vector<std::string> args;
        std::string out;
        int status = 0;
    };
    const Case cases[] = {
        {{"--raw"}, "1000\t" + a + "\n3000\t" + top + "\n"},
        {{"--raw", "--sort=size-down"}, "3000\t" + top + "\n1000\t" + a + "\n"},
        {{"--raw", "--sort=size-down", "--sort=name"}, "3000\t" + top + "\n1000\t" + a + "\n"},
        {{"--raw", "--sort=name", "--sort=size-up"}, "1000\t" + a + "\n3000\t" + top + "\n"},
        {{"--raw", "--min-k=2"}, "3000\t" + top + "\n"},
        {{"--min-k=2"}, "Directories found: 2\n3,000 (75.00%)\t" + top + "\nTotal bytes: 4,000\n"},
        {{"--raw", "--min-k=+2"}, "3000\t" + top + "\n"},
        {{"--raw", "--min-k=18014398509481983"}, ""},
        {{"--find=/a"}, "Text found on line 1\n"},
        {{"--find=/a", "--match-case"}, "Text not found\n", 1},
        {{"--sort=size-down", "--find=/A", "--match-case"}, "Text found on line 2\n"},
        {{"--find=nowhere"}, "Text not found\n", 1},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.push_back(top);
        const TChildOutput run = RunReport(args, "/");
        EXPECT_EQ(run.status, c.status) << c.args[0] << run.err;
        EXPECT_EQ(run.out, c.out) << c.args[0];
    }
}

TEST_F(KelvoReportTest, HiddenDirectoriesAreReportedUnlessSkipped)
{
    m_tmp.makeDir(".git");
    m_tmp.writeFile(".git/config", "12");
    const std::string a = m_a;
    const std::string top = m_tmp.path();
    const std::string git = m_tmp / ".git";
    struct Case
    {
        std::vector<std::string> args;
        std::string out;
    };
    // "." sorts before "A", so .git comes between the two. Skipping it drops its 2 bytes
    // altogether: the top stays at 3000, since a hidden directory's files are not added to its
    // parent.
    const Case cases[] = {
        {{"--raw", "--sort=name"}, "3000\t" + top + "\n2\t" + git + "\n1000\t" + a + "\n"},
        {{"--raw", "--sort=name", "--skip-hidden"}, "3000\t" + top + "\n1000\t" + a + "\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.push_back(top);
        const TChildOutput run = RunReport(args, "/");
        EXPECT_EQ(run.status, 0) << c.args.back() << run.err;
        EXPECT_EQ(run.out, c.out) << c.args.back();
    }
}

TEST_F(KelvoReportTest, ThreadsGiveTheSameReportAsOne)
{
    // Twelve siblings with files of 0 to 77 bytes: enough branches to share among threads, with
    // sizes that differ so that a swapped row would show.
    for (int i = 0; i < 12; ++i) {
        const std::string dir = "A/d" + std::to_string(i);
        m_tmp.makeDir(dir);
        m_tmp.makeDir(dir + "/e");
        m_tmp.writeFile(dir + "/e/f", std::string(static_cast<std::size_t>(i) * 7, 'x'));
    }
    // One thread gives the reference. The order of the siblings comes from the file system, so the
    // test compares runs over the same tree and does not write the order down.
    const TChildOutput serial = RunReport({"--jobs=1", m_tmp.path()}, "/");
    ASSERT_EQ(serial.status, 0) << serial.err;
    for (const char* jobs : {"--jobs=3", "--jobs=8"})
        EXPECT_EQ(RunReport({jobs, m_tmp.path()}, "/").out, serial.out) << jobs;
    EXPECT_EQ(RunReport({m_tmp.path()}, "/").out, serial.out) << "the default threads";
}

TEST_F(KelvoReportTest, PathsAreWrittenAsTheirRawBytes)
{
    const std::string bad = "bad-\xff\xfe";
    m_tmp.makeDir(bad);
    m_tmp.writeFile(bad + "/f", "1");
    const TChildOutput run = RunReport({"--raw", "--sort=size-up", m_tmp / bad}, "/");
    // Into a pipe the raw format leaves the bytes alone, even though ff fe is not valid UTF-8.
    EXPECT_EQ(run.out, "1\t" + (m_tmp / bad) + "\n");
}

// Paths tens of kilobytes long come out whole, each in its place among the
// short ones, on every walk, and a failed write of one is named.
TEST_F(KelvoReportTest, PathsLongerThanAWriteBufferComeOutWholeAndInOrder)
{
    // 100 levels of 250-byte names, each level with a file of as many bytes
    // as it is deep: paths of up to 25 KB, made relative to their parents.
    const std::string name(250, 'n');
    // Collected from the top down, while the report lists the deepest directory first, so the
    // expected text is built from the end of this list.
    std::vector<std::string> lines{"1000\t" + m_a};
    std::string path = m_a;
    // The tree is built through directory descriptors because its full paths grow past PATH_MAX,
    // the longest path a system call takes. 100 levels of 251 bytes make 25,100 bytes, against a
    // limit of 4096.
    int fd = open(m_a.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (int nLevel = 1; nLevel <= 100 && fd >= 0; ++nLevel) {
        ASSERT_EQ(mkdirat(fd, name.c_str(), 0755), 0);
        const int below = openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        // Closing the parent once its child is open keeps one directory descriptor at a time. If
        // openat failed, fd is now negative, the loop stops, and the check after it reports that.
        close(fd);
        fd = below;
        const int file = openat(fd, "f", O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        // As many bytes as the level is deep, so each of these rows has a figure of its own and a
        // row paired with another's path would be noticed.
        ASSERT_EQ(write(file, std::string(static_cast<std::size_t>(nLevel), 'x').data(),
                        static_cast<std::size_t>(nLevel)),
                  nLevel);
        close(file);
        path += "/" + name;
        lines.push_back(std::to_string(nLevel) + "\t" + path);
    }
    ASSERT_GE(fd, 0);
    close(fd);
    std::string expected;
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        expected += *it + "\n";
    for (const char* jobs : {"--jobs=1", "--jobs=4"}) {
        const TChildOutput run = RunReport({"--raw", jobs, m_a}, "/");
        EXPECT_EQ(run.status, 0) << run.err;
        // EXPECT_TRUE on the comparison and not EXPECT_EQ, which would print both texts on
        // failure, more than a megabyte each. The sizes are given instead.
        EXPECT_TRUE(run.out == expected)
            << jobs << ": " << run.out.size() << " bytes, expected " << expected.size();
    }
    // The word after the script becomes $0 and the rest $@, so paths need no quoting. exec puts
    // the program in the shell's place, so the status is its own. Writes to /dev/full fail with
    // "No space left on device".
    const TChildOutput full =
        CChildProgram({"sh", "-c", "exec \"$0\" \"$@\" > /dev/full", KELVO_REPORT, "--raw", m_a})
            .run();
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.err, "kelvo-report: write error: No space left on device\n");
}

TEST_F(KelvoReportTest, BadArgumentsAndPathsGiveStatusTwoAndAMessage)
{
    m_tmp.writeFile("plain", "");
    // Covers an unknown sort order and option, --match-case without --find, two PATHs, a PATH that
    // is missing or is a file, and thread counts that are zero, have a tail or are empty.
    const std::vector<std::string> cases[] = {
        {"--sort=random"}, {"--bogus"},  {"--match-case"}, {m_tmp.path(), m_a}, {m_tmp / "missing"},
        {m_tmp / "plain"}, {"--jobs=0"}, {"--jobs=2x"},    {"--jobs="},
    };
    for (const std::vector<std::string>& args : cases) {
        const TChildOutput run = RunReport(args, m_tmp.path());
        EXPECT_EQ(run.status, 2) << args[0];
        EXPECT_TRUE(run.out.empty()) << args[0];
        // Just the program's name is looked for here; a later test compares the messages word for
        // word.
        EXPECT_NE(run.err.find("kelvo-report: "), std::string::npos) << args[0];
    }
}

// A start directory removed while current can still be entered as "." but
// has no path left; it is refused as any start that cannot be entered.
TEST_F(KelvoReportTest, ARemovedStartDirectoryIsRefused)
{
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, {"--format=json"}, {"--raw", "."}}) {
        // Made anew in every round, since the shell command removes it.
        m_tmp.makeDir("gone");
        // The shell enters the directory before removing it through its parent, and the report
        // then starts in the removed place. With &&, a failed step keeps the program from running
        // and the status check fails.
        std::vector<std::string> argv{"sh", "-c", "cd gone && rmdir ../gone && exec \"$0\" \"$@\"",
                                      KELVO_REPORT};
        argv.insert(argv.end(), args.begin(), args.end());
        const TChildOutput run = CChildProgram(argv).inDir(m_tmp.path()).run();
        const std::string name = ::testing::PrintToString(args);
        EXPECT_EQ(run.status, 2) << name;
        EXPECT_EQ(run.out, "") << name;
        EXPECT_EQ(run.err, "kelvo-report: cannot enter '.': the directory was removed\n") << name;
    }
}

// Path -> figure of each "bytes TAB path" line of a --raw report.
TDuRecords RawRecords(const std::string& out)
{
    TDuRecords records;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        const std::size_t tab = line.find('\t');
        // Splits at the first tab, so "1000 TAB /t/A" gives records["/t/A"] = 1000. A tab inside a
        // path is kept, but a path with a line end would be read as two lines.
        records[line.substr(tab + 1)] = std::stoull(line.substr(0, tab));
    }
    return records;
}

// A walk that counts what the report counts, for the options du has no
// match for: every entry that is not a directory by its length, hidden
// directories neither entered nor reported.
const char* const kSkipHiddenWalk = R"(
import os, sys
def walk(d):
    own = 0
    for e in os.scandir(d):
        if e.is_dir(follow_symlinks=False):
            if not e.name.startswith('.'):
                walk(e.path)
        else:
            own += e.stat(follow_symlinks=False).st_size
    print(f"{own}\t{d}")
walk(sys.argv[1])
)";

// A tree where every walk option changes the figures: hidden, excluded and
// deep directories, a sparse file, hard links inside one directory and
// across two, a symbolic link.
class KelvoReportOptionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MakeDuComparisonTree(m_tmp);
        // Three levels below the top, so that a depth limit of 1 has something to leave out, and a
        // place from which other tests name their paths with "../..".
        m_tmp.makeDir("sub/deep/deeper");
        m_tmp.writeFile("sub/deep/deeper/z", std::string(70, 'z'));
    }

    CTempDir m_tmp;
};

TEST_F(KelvoReportOptionsTest, EachOptionCountsAsDuOrAWalkDoes)
{
    const std::string root = m_tmp.path();
    // The pattern file lives in a directory of its own; inside the tree it would add to the
    // figures being compared.
    CTempDir other;
    const std::string patterns = other / "patterns";
    // The empty line must count as no pattern, as it does for du. The stream is a temporary, so
    // the file is written and closed by the end of this statement.
    std::ofstream(patterns) << "skipme\n\n*.tmp\n";
    const auto du = [&](const std::vector<std::string>& args, bool bAllocated = false,
                        bool bSubtrees = false) {
        // Returns a function so that du runs when its case is reached. It copies the arguments, as
        // the temporaries they come from are gone by then.
        return [=] { return DuRecords(root, args, bAllocated, bSubtrees); };
    };
    const auto walk = [&] {
        return RawRecords(CChildProgram({"python3", "-c", kSkipHiddenWalk, root}).run().out);
    };
    // The report counts every hard link by default, which is du's -l, so the cases with
    // --count-links-once leave -l out. Disk usage is compared with -B1, allocated space in bytes,
    // and lengths with -b.
    const struct
    {
        std::vector<std::string> args;
        std::function<TDuRecords()> expected;
    } cases[] = {
        {{}, du({"-b", "--apparent-size", "-l"})},
        {{"--jobs", "1"}, du({"-b", "--apparent-size", "-l"})},
        {{"-j3"}, du({"-b", "--apparent-size", "-l"})},
        {{"--count-links-once"}, du({"-b", "--apparent-size"})},
        {{"--disk-usage"}, du({"-B1", "-l"}, true)},
        {{"--disk-usage", "--count-links-once"}, du({"-B1"}, true)},
        {{"--exclude=skipme", "--exclude", "*.tmp"},
         du({"-b", "--apparent-size", "-l", "--exclude=skipme", "--exclude=*.tmp"})},
        {{"-X", patterns}, du({"-b", "--apparent-size", "-l", "--exclude-from=" + patterns})},
        {{"--exclude-from=" + patterns},
         du({"-b", "--apparent-size", "-l", "--exclude-from=" + patterns})},
        {{"-d", "1"}, du({"-b", "--apparent-size", "-l", "-d", "1"})},
        {{"--max-d=0"}, du({"-b", "--apparent-size", "-l", "-d", "0"})},
        {{"--totals"}, du({"-b", "-l"}, false, true)},
        {{"--totals", "-d1", "--disk-usage"}, du({"-B1", "-l", "-d", "1"}, true, true)},
        {{"--skip-hidden"}, walk},
        {{"-x"}, du({"-x", "-b", "--apparent-size", "-l"})},
    };
    const TDuRecords defaults = cases[0].expected();
    // Guards against a du that failed or a tree that changed: two empty sets of records would
    // compare equal.
    ASSERT_EQ(defaults.size(), 12u);
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--raw", root});
        const TChildOutput run = RunReport(args, "/");
        const std::string name = ::testing::PrintToString(c.args);
        EXPECT_EQ(run.status, 0) << name << run.err;
        const TDuRecords expected = c.expected();
        EXPECT_EQ(RawRecords(run.out), expected) << name;
        // These options leave the figures as they are: the number of threads must not matter, and
        // -x has no other file system to leave out in this tree.
        const bool bLikeDefaults =
            c.args.empty() || c.args[0] == "--jobs" || c.args[0] == "-j3" || c.args[0] == "-x";
        if (!bLikeDefaults) {
            // Without this a case could pass although its option did nothing, because the tree had
            // nothing for it to act on.
            EXPECT_NE(expected, defaults) << name << ": the tree shows what the option does";
        }
    }
}

// What `du -S -b -l ARGS... PATH` reports when run in directory cwd, by full
// path, for comparing relative names with the report's full paths.
TDuRecords DuRecordsIn(const std::string& cwd, const std::string& path,
                       const std::vector<std::string>& args)
{
    // Made before chdir, so that it holds the directory to go back to, also when the function
    // leaves by an exception.
    const CCurrentDirGuard guard;
    if (chdir(cwd.c_str()) != 0)
        throw std::runtime_error("cannot enter " + cwd);
    TDuRecords records;
    // canonical() resolves a relative name against the current directory, so this has to happen
    // before the guard takes the process back. It turns "../logs", named from sub, into the full
    // path the report prints.
    for (const auto& [named, bytes] : DuRecords(path, args, false))
        records[std::filesystem::canonical(named).string()] = bytes;
    return records;
}

// Patterns are matched against the paths as the command line spells them,
// below a PATH given relative (as du matches them) and besides the full path.
TEST_F(KelvoReportOptionsTest, ExcludesMatchPathsAsNamedBelowPathAsDuDoes)
{
    // The same directory is spelled in several ways on purpose. A pattern such as "../logs"
    // matches when PATH was given as "..", since the names below it then begin with "../".
    const struct
    {
        std::string cwd;  // below the tree
        std::string path; // as given; "" for none
        std::string pattern;
    } cases[] = {
        {"", "", "./skipme"},
        {"", ".", "./sub/deep"},
        {"", ".", "./*/inner"},
        {"", ".", "./logs/*.tmp"},
        {"sub", "..", "../logs"},
        {"sub", "../", "../links/a"},
        {"sub", "..//", "../links/b"},
        {"sub/deep", "../../sub", "../../sub/deep/deeper"},
        {"sub/deep", "../..", "../../*/deeper"},
        {"data", "../logs", "../logs/b.txt"},
        {"", ".", "deep/deeper"},
        {"", ".", "."},
        {"sub", "..", ".."},
        {"", m_tmp.path(), "./skipme"},
    };
    // Filled by the one case that gives the tree's full path, and compared after the loop.
    TDuRecords unchanged;
    for (const auto& c : cases) {
        const std::string cwd = c.cwd.empty() ? m_tmp.path() : m_tmp / c.cwd;
        std::vector<std::string> args{"--raw", "--exclude=" + c.pattern};
        if (!c.path.empty())
            args.push_back(c.path);
        const TChildOutput run = RunReport(args, cwd);
        const std::string name = c.cwd + " " + c.path + " " + c.pattern;
        EXPECT_EQ(run.status, 0) << name << run.err;
        // With no PATH the report reads the current directory, which du is given as ".".
        EXPECT_EQ(RawRecords(run.out), DuRecordsIn(cwd, c.path.empty() ? "." : c.path,
                                                   {"-b", "-l", "--exclude=" + c.pattern}))
            << name;
        if (c.path == m_tmp.path())
            unchanged = RawRecords(run.out);
    }
    // Below a full PATH no name starts with "./", so the pattern "./skipme" must leave out
    // nothing, and the result equals du without an exclude.
    EXPECT_EQ(unchanged, DuRecordsIn(m_tmp.path(), ".", {"-b", "-l"}))
        << "a full PATH is not spelled with ./";
}

TEST_F(KelvoReportOptionsTest, OneFileSystemLeavesOutWhatIsMountedBelow)
{
    m_tmp.makeDir("mnt");
    const CTmpfsMount mounted(m_tmp / "mnt");
    // Mounting needs privileges that a test run may lack, which is no failure of the report.
    if (!mounted.IsMounted())
        GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(mounted.Errno());
    // Written after the mount, so the file lies on the mounted file system and not in the
    // directory underneath.
    m_tmp.writeFile("mnt/inside", std::string(100, 'i'));
    const TDuRecords oneFs = DuRecords(m_tmp.path(), {"-x", "-b", "--apparent-size", "-l"}, false);
    // Checks du's answer first: with -x the mount point itself has no record, and not just its
    // contents. The last line shows that the report does list it without the option.
    EXPECT_EQ(oneFs.count(m_tmp / "mnt"), 0u);
    for (const char* option : {"-x", "--one-file-system"}) {
        const TChildOutput run = RunReport({option, "--raw", m_tmp.path()}, "/");
        EXPECT_EQ(RawRecords(run.out), oneFs) << option;
    }
    EXPECT_EQ(RawRecords(RunReport({"--raw", m_tmp.path()}, "/").out).count(m_tmp / "mnt"), 1u);
}

TEST_F(KelvoReportOptionsTest, SizesWithUnitsAsDuWritesThem)
{
    const std::string data = m_tmp / "data";
    // data holds 5000 bytes. 5000 / 1024 is 4.88, rounded up to 4.9K; 5000 / 1000 is 5.0k. The raw
    // format stays at plain bytes even with -h.
    const struct
    {
        std::vector<std::string> args;
        std::string out;
    } cases[] = {
        {{"-h"}, "Directories found: 1\n4.9K (100.00%)\t" + data + "\nTotal bytes: 4.9K\n"},
        {{"--human-readable", "--format=csv"}, "bytes,total,path\r\n4.9K,4.9K," + data + "\r\n"},
        {{"--si", "--format", "csv"}, "bytes,total,path\r\n5.0k,5.0k," + data + "\r\n"},
        {{"-h", "--raw"}, "5000\t" + data + "\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        args.push_back(data);
        EXPECT_EQ(RunReport(args, "/").out, c.out) << c.args[0];
    }
}

std::string Joined(std::initializer_list<std::string_view> parts)
{
    std::string text;
    for (const std::string_view part : parts)
        text += part;
    return text;
}

// Sizes no disk holds come in through an export: the text report groups
// every three digits, the formats for other programs keep bare numbers.
TEST_F(KelvoReportTest, EverySizeIsGroupedInTextAndBareInRawCsvAndJson)
{
    // Each size gets a directory v0, v1 and so on with one file of that length. A directory closes
    // its own bracket, and the "]]" written at the end closes /r and the document.
    std::string exported = "[1,0,{\"progname\":\"ncdu\"},\n[{\"name\":\"/r\"}";
    for (std::size_t i = 0; i < std::size(kSizeTexts); ++i)
        exported += ",\n[{\"name\":\"v" + std::to_string(i) +
                    "\"},{\"name\":\"f\",\"asize\":" + std::to_string(kSizeTexts[i].qwBytes) + "}]";
    m_tmp.writeFile("sizes.json", exported + "]]\n");
    const std::string import = "--import=" + m_tmp / "sizes.json";
    const std::string text = RunReport({import}, "/").out;
    const std::string raw = RunReport({import, "--raw"}, "/").out;
    const std::string csv = RunReport({import, "--format=csv"}, "/").out;
    const std::string json = RunReport({import, "--format=json"}, "/").out;
    for (std::size_t i = 0; i < std::size(kSizeTexts); ++i) {
        const TSizeText& c = kSizeTexts[i];
        const std::string path = "/r/v" + std::to_string(i);
        const std::string bare = std::to_string(c.qwBytes);
        // Size and path are looked for separately because the share between them depends on the
        // sum of the whole table.
        EXPECT_NE(text.find("\n" + std::string(c.pszGrouped) + " ("), std::string::npos) << text;
        EXPECT_NE(text.find(")\t" + path + "\n"), std::string::npos) << path;
        const std::string rawRecord = Joined({"\n", bare, "\t", path, "\n"});
        // The raw report has no heading, so a line end is put in front to let the first record
        // match like the others.
        EXPECT_NE(("\n" + raw).find(rawRecord), std::string::npos) << raw;
        // The figure stands twice because these directories have nothing below them: own bytes and
        // subtree total are the same.
        const std::string csvRecord = Joined({"\n", bare, ",", bare, ",", path, "\r\n"});
        EXPECT_NE(csv.find(csvRecord), std::string::npos) << csv;
        const std::string jsonFigures = Joined({"\"bytes\":", bare, ",\"total\":", bare, "}"});
        EXPECT_NE(json.find(jsonFigures), std::string::npos) << json;
    }
    // The total is 2^64 - 1, the largest number an unsigned 64-bit count can hold.
    EXPECT_NE(text.find("\nTotal bytes: 18,446,744,073,709,551,615\n"), std::string::npos) << text;
}

TChildOutput RunAs(const std::function<TChildOutput()>& body)
{
    TChildOutput result;
    // RunAsNobody hands back one string, so the three results travel in it with NUL bytes between
    // them: status, output, errors. The '\0' is added as a char, because a "\0" literal would
    // append nothing.
    const std::string text = RunAsNobody([&] {
        const TChildOutput run = body();
        return std::to_string(run.status) + '\0' + run.out + '\0' + run.err;
    });
    // The first two NULs are the separators. Standard output must therefore hold no NUL itself,
    // which rules out reports made with --null.
    const std::size_t a = text.find('\0');
    const std::size_t b = text.find('\0', a + 1);
    result.status = std::stoi(text.substr(0, a));
    result.out = text.substr(a + 1, b - a - 1);
    result.err = text.substr(b + 1);
    return result;
}

// As root every directory can be read, so these run as nobody.
TEST_F(KelvoReportTest, DirectoriesNotReadAreNamedAndGiveStatusOne)
{
    m_tmp.makeDir("locked/below");
    m_tmp.makeDir("unlisted");
    m_tmp.writeFile("unlisted/f", "1");
    // Nobody needs to get through these two, whatever mode they were created with, or the scan
    // would stop before it reached the directories under test.
    ASSERT_EQ(chmod(m_tmp.path().c_str(), 0755), 0);
    ASSERT_EQ(chmod(m_a.c_str(), 0755), 0);
    ASSERT_EQ(chmod((m_tmp / "locked").c_str(), 0), 0);
    // 0311 lets others enter the directory but not list it, while mode 0 on locked lets them do
    // neither.
    ASSERT_EQ(chmod((m_tmp / "unlisted").c_str(), 0311), 0);
    const std::string locked = m_tmp / "locked";
    const std::string unlisted = m_tmp / "unlisted";
    const std::string messages = "kelvo-report: cannot read directory '" + locked +
                                 "': Permission denied\n"
                                 "kelvo-report: cannot read directory '" +
                                 unlisted + "': Permission denied\n";
    const TChildOutput raw = RunAs([&] {
        return RunReport({"--raw", "--sort=name"}, m_tmp.path());
    });
    EXPECT_EQ(raw.status, 1);
    EXPECT_EQ(raw.err, messages);
    // The directory that can be entered but not listed has a row with 0 bytes; the one that cannot
    // be entered has no row. Both are named on standard error.
    EXPECT_EQ(raw.out, "3000\t" + m_tmp.path() + "\n1000\t" + m_a + "\n0\t" + unlisted + "\n");
    const TChildOutput json = RunAs([&] {
        // Depth 0 limits the rows, not the walk: the total still includes A's 1000 bytes, and
        // unread directories deeper down are still named.
        return RunReport({"--format=json", "-d0"}, m_tmp.path());
    });
    EXPECT_EQ(json.status, 1);
    EXPECT_EQ(json.err, messages);
    EXPECT_EQ(json.out,
              "{\"root\":\"" + m_tmp.path() + "\",\"directories\":[\n{\"path\":\"" + m_tmp.path() +
                  "\",\"bytes\":3000,\"total\":4000}\n],\"not_read\":[\n{\"path\":\"" + locked +
                  "\",\"error\":\"Permission denied\"},\n{\"path\":\"" + unlisted +
                  "\",\"error\":\"Permission denied\"}\n],\"stopped\":false}\n");
    // A start that cannot be entered leaves nothing to report, so it gives status 2 and no output,
    // unlike an unreadable directory met on the way.
    const TChildOutput enter = RunAs([&] { return RunReport({locked}, "/"); });
    EXPECT_EQ(enter.status, 2);
    EXPECT_EQ(enter.out, "");
    EXPECT_EQ(enter.err, "kelvo-report: cannot enter '" + locked + "': Permission denied\n");
}

// The tree mounted again inside itself, as du meets it: each directory is
// counted once and the way back up is named, on every number of threads.
TEST_F(KelvoReportTest, ADirectoryCycleIsCountedOnceNamedAndGivesStatusOne)
{
    m_tmp.makeDir("A/loop");
    const std::string loop = m_tmp / "A/loop";
    // The bind mount makes A/loop the very directory the scan starts from, which a walk without a
    // check would go down again and again. It needs privileges, so the test is skipped where it is
    // refused.
    if (mount(m_tmp.path().c_str(), loop.c_str(), nullptr, MS_BIND, nullptr) != 0)
        GTEST_SKIP() << "cannot bind-mount here: " << std::strerror(errno);
    for (const char* jobs : {"--jobs=1", "--jobs=4"}) {
        const TChildOutput json = RunReport({jobs, "--format=json", "-d0"}, m_tmp.path());
        EXPECT_EQ(json.status, 1) << jobs;
        EXPECT_EQ(json.err, "kelvo-report: cannot read directory '" + loop + "': directory cycle\n")
            << jobs;
        EXPECT_EQ(json.out, "{\"root\":\"" + m_tmp.path() + "\",\"directories\":[\n{\"path\":\"" +
                                m_tmp.path() +
                                "\",\"bytes\":3000,\"total\":4000}\n],\"not_read\":[\n{"
                                "\"path\":\"" +
                                loop +
                                "\",\"error\":\"directory cycle\"}\n],"
                                "\"stopped\":false}\n")
            << jobs;
    }
    // Detached before the fixture removes its tree, or the removal would meet the mount. The
    // checks in the loop are EXPECTs, which do not leave the test, so this line is reached even
    // when they fail.
    umount2(loop.c_str(), MNT_DETACH);
}

TEST_F(KelvoReportTest, StatusesAndMessagesOfTheCommandLine)
{
    const std::string top = m_tmp.path();
    // The second line is one byte over the limit of 4096, and the first is good, so the message
    // has to count lines to name the right one.
    m_tmp.writeFile("long", "A\n" + std::string(4097, 'x') + "\n");
    const std::string tryHelp = "Try 'kelvo-report --help' for more information.\n";
    const auto badMinK = [&](const std::string& value) {
        return "kelvo-report: invalid --min-k '" + value +
               "' (a whole number of kilobytes, 0 to 18014398509481983)\n" + tryHelp;
    };
    // An option may be shortened while it stays unambiguous: --fin and --mat pass, --s does not.
    // 18014398509481984 is 2^54, and times 1024 that is 2^64, one more than 64 bits hold. "-0" is
    // refused although 0 is allowed. An error after --help still counts, so the whole line is read
    // before help is printed.
    const struct
    {
        std::vector<std::string> args;
        int status;
        std::string err;
    } cases[] = {
        {{"--find=nowhere", top}, 1, ""},
        {{"--fin", "/A", "--mat", top}, 0, ""},
        {{top, "--raw", "--"}, 0, ""},
        {{m_tmp / "missing"},
         2,
         "kelvo-report: cannot enter '" + (m_tmp / "missing") + "': No such file or directory\n"},
        {{""},
         2,
         "kelvo-report: the PATH given is empty: name a directory, or give none for the current "
         "one\n" +
             tryHelp},
        {{"--min-k=ten"}, 2, badMinK("ten")},
        {{"--min-k=-1"}, 2, badMinK("-1")},
        {{"--min-k", "-0"}, 2, badMinK("-0")},
        {{"--min-k=18014398509481984"}, 2, badMinK("18014398509481984")},
        {{"--jobs=-1"},
         2,
         "kelvo-report: invalid --jobs '-1' (a number from 1 to 1024)\n" + tryHelp},
        {{"--min-k"}, 2, "kelvo-report: option '--min-k' requires an argument\n" + tryHelp},
        {{"--bogus"}, 2, "kelvo-report: unrecognized option '--bogus'\n" + tryHelp},
        {{"-q"}, 2, "kelvo-report: invalid option -- 'q'\n" + tryHelp},
        {{"--s"},
         2,
         "kelvo-report: option '--s' is ambiguous; possibilities: '--si' '--skip-hidden' "
         "'--sort' '--save'\n" +
             tryHelp},
        {{"--format=xml"},
         2,
         "kelvo-report: unknown format 'xml' (text, raw, csv or json)\n" + tryHelp},
        {{"-0", "--format=csv"},
         2,
         "kelvo-report: --null goes with the raw format only\n" + tryHelp},
        {{"-d", "-1"},
         2,
         "kelvo-report: invalid maximum depth '-1' (a whole number, 0 or more)\n" + tryHelp},
        {{"-X", m_tmp / "none"},
         2,
         "kelvo-report: cannot read '" + (m_tmp / "none") + "': No such file or directory\n" +
             tryHelp},
        {{"-X", top}, 2, "kelvo-report: cannot read '" + top + "': Is a directory\n" + tryHelp},
        {{"--exclude-from=/dev/zero"},
         2,
         "kelvo-report: cannot read '/dev/zero': more than 16 MiB of patterns\n" + tryHelp},
        {{"-X", m_tmp / "long"},
         2,
         "kelvo-report: cannot read '" + (m_tmp / "long") +
             "': line 2 is longer than 4096 bytes\n" + tryHelp},
        {{"--help", "--bogus-after"},
         2,
         "kelvo-report: unrecognized option '--bogus-after'\n" + tryHelp},
    };
    for (const auto& c : cases) {
        // Run in the small tree, so that a case that names no PATH and is wrongly accepted scans
        // little.
        const TChildOutput run = RunReport(c.args, top);
        const std::string name = ::testing::PrintToString(c.args);
        EXPECT_EQ(run.status, c.status) << name;
        EXPECT_EQ(run.err, c.err) << name;
        // Limited to status 2 because the other cases do write: a report, or that the text was not
        // found.
        if (c.status == 2) {
            EXPECT_EQ(run.out, "") << name;
        }
    }
    const TChildOutput help = RunReport({"--he"}, top);
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Usage: kelvo-report [OPTION]... [PATH]\n", 0), 0u) << help.out;
}

// Patterns come from a pipe as well as from a file, read to the writer's end.
TEST_F(KelvoReportTest, ExcludeFromReadsAFifoAndStandardInput)
{
    CTempDir patterns;
    patterns.writeFile("list", "\nA\n");
    ASSERT_EQ(mkfifo((patterns / "fifo").c_str(), 0600), 0);
    const std::string expected = "3000\t" + m_tmp.path() + "\n";
    // Opening a FIFO for writing waits for a reader, so cat has to run in the background; in the
    // foreground the shell would wait there and not start the report. The patterns end when cat
    // closes its side.
    const TChildOutput fifo =
        CChildProgram({"sh", "-c", "cat list > fifo & exec \"$0\" \"$@\"", KELVO_REPORT, "--raw",
                       "--exclude-from=fifo", m_tmp.path()})
            .inDir(patterns.path())
            .run();
    EXPECT_EQ(fifo.status, 0) << fifo.err;
    EXPECT_EQ(fifo.out, expected);
    // A pattern file named "-" means standard input. The same list gives the same report: A is
    // left out and its 1000 bytes with it.
    const TChildOutput input = CChildProgram({KELVO_REPORT, "--raw", "-X", "-", m_tmp.path()})
                                   .withInput(patterns / "list")
                                   .run();
    EXPECT_EQ(input.status, 0) << input.err;
    EXPECT_EQ(input.out, expected);
}

TEST_F(KelvoReportTest, AWriteErrorIsNamedWithStatusOne)
{
    // Help and version are included because a write that fails is an error for them as well, not
    // just for a report.
    for (const char* format : {"--format=text", "--format=json", "--help", "--version"}) {
        const TChildOutput run = CChildProgram({"sh", "-c", "exec \"$0\" \"$@\" > /dev/full",
                                                KELVO_REPORT, format, m_tmp.path()})
                                     .run();
        EXPECT_EQ(run.status, 1) << format;
        EXPECT_EQ(run.err, "kelvo-report: write error: No space left on device\n") << format;
    }
}

// Runs the built kelvo-report with standard output and standard error on
// a terminal in raw mode (no newline translation) and returns what it wrote.
std::string RunOnTerminal(const std::vector<std::string>& args)
{
    std::vector<std::string> texts{KELVO_REPORT};
    texts.insert(texts.end(), args.begin(), args.end());
    std::vector<char*> argv;
    argv.reserve(texts.size() + 1);
    // argv points into the strings of texts, which must not change from here on. execv wants the
    // list to end with a null pointer.
    for (std::string& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);
    int master = -1;
    int slave = -1;
    EXPECT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    termios mode{};
    tcgetattr(slave, &mode);
    // A terminal normally turns a line end into CR LF on output, and the texts looked for would
    // not match. It is set before the fork, so it applies from the first byte.
    cfmakeraw(&mode);
    tcsetattr(slave, TCSANOW, &mode);
    const pid_t pid = fork();
    if (pid == 0) {
        setsid();
        dup2(slave, STDOUT_FILENO);
        dup2(slave, STDERR_FILENO);
        close(master);
        close(slave);
        execv(argv[0], argv.data());
        // Reached when execv failed. _exit ends the child at once, so it does not run on as a
        // second copy of the test program.
        _exit(127);
    }
    // While the parent held this side open, the terminal would still have a writer and the read
    // loop would not end with the program.
    close(slave);
    std::string out;
    char buffer[4096];
    // Once the last slave descriptor is closed, Linux makes this read fail with EIO where a pipe
    // would give 0; the test for > 0 ends the loop in both cases. Reading comes before waitpid
    // because a program with much to say would block on a full terminal.
    for (ssize_t n = 0; (n = read(master, buffer, sizeof buffer)) > 0;)
        out.append(buffer, static_cast<std::size_t>(n));
    close(master);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
    return out;
}

class KelvoReportNamesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The files have 10, 20 and so on up to 60 bytes, so sorting by size gives the order of
        // kNames, whatever the names are.
        std::size_t nBytes = 0;
        for (const std::string& name : kNames) {
            m_tmp.makeDir(name);
            m_tmp.writeFile(name + "/f", std::string(nBytes += 10, 'n'));
        }
    }

    const std::vector<std::string> kNames = {"new\nline",   "tab\there", "esc\033[31mred",
                                             "back\\slash", "a,b \"q\"", "bad-\xff\xfe"};
    CTempDir m_tmp;
};

TEST_F(KelvoReportNamesTest, NullRecordsAndPipesKeepEveryByte)
{
    // The top holds no file of its own, so with 0 bytes it comes first under size-up.
    std::string expected = "0\t" + m_tmp.path() + '\0';
    std::size_t nBytes = 0;
    for (const std::string& name : kNames)
        expected += std::to_string(nBytes += 10) + "\t" + (m_tmp / name) + '\0';
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--raw", "--null"}, {"-0"}, {"--format=raw", "-0"}}) {
        std::vector<std::string> sorted = args;
        sorted.insert(sorted.end(), {"--sort=size-up", m_tmp.path()});
        const TChildOutput run = RunReport(sorted, "/");
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, expected) << args[0];
    }
    // Text into a pipe is not escaped either: the name with a line end really does spread its row
    // over two lines.
    const TChildOutput text = RunReport({m_tmp.path()}, "/");
    for (const std::string& name : kNames)
        EXPECT_NE(text.out.find("\t" + (m_tmp / name) + "\n"), std::string::npos) << name;
}

TEST_F(KelvoReportNamesTest, ATerminalSeesControlCharactersEscaped)
{
    const std::string out = RunOnTerminal({"--sort=name", m_tmp.path()});
    // The slash before and the line end after make each a whole name. A backslash is doubled, so
    // it cannot be taken for the start of an escape; comma and quotes need nothing.
    for (const char* shown : {"/new\\nline\n", "/tab\\there\n", "/esc\\e[31mred\n",
                              "/back\\\\slash\n", "/a,b \"q\"\n", "/bad-\\xff\\xfe\n"})
        EXPECT_NE(out.find(shown), std::string::npos) << shown << "\n" << out;
    // No progress was asked for, so an escape character here could come from a name alone.
    EXPECT_EQ(out.find('\033'), std::string::npos);
    EXPECT_EQ(out.find('\t' + m_tmp.path() + "/tab\t"), std::string::npos);
}

TEST_F(KelvoReportNamesTest, CsvAndJsonGiveBackEveryNameExactly)
{
    // Each reader prints "bytes TAB path NUL" for every directory, then the
    // same with the subtree's bytes, as --raw --null and --raw --null --totals do.
    const char* const kCsvReader = R"(
import csv, io, sys
text = sys.stdin.buffer.read().decode('utf-8', 'surrogateescape')
rows = list(csv.reader(io.StringIO(text, newline=''), strict=True))
assert rows[0] == ['bytes', 'total', 'path'], rows[0]
for column in (0, 1):
    for row in rows[1:]:
        sys.stdout.buffer.write(row[column].encode() + b'\t' +
                                row[2].encode('utf-8', 'surrogateescape') + b'\0')
)";
    // JSON text cannot carry bytes that are not UTF-8, so such a path comes in base64 under a key
    // ending in _bytes. The reader takes that key where there is one.
    const char* const kJsonReader = R"(
import base64, json, sys
doc = json.load(sys.stdin)
assert doc['not_read'] == [] and doc['stopped'] is False, doc
def name(d, key):
    return base64.b64decode(d[key + '_bytes']) if key + '_bytes' in d else d[key].encode()
assert name(doc, 'root') == sys.argv[1].encode('utf-8', 'surrogateescape')
for key in ('bytes', 'total'):
    for d in doc['directories']:
        sys.stdout.buffer.write(str(d[key]).encode() + b'\t' + name(d, 'path') + b'\0')
)";
    CTempDir outputs;
    const std::string root = m_tmp / "bad-\xff\xfe";
    // Puts a directory with a line end in its name below one that is not UTF-8. The second round
    // starts at that parent, so its root is unreadable as text too.
    m_tmp.makeDir("bad-\xff\xfe/inner\ndir");
    for (const std::string& path : {m_tmp.path(), root}) {
        // Two reports in a row, own bytes and then subtree totals, to match the two passes each
        // reader makes over its rows.
        const std::string expected = RunReport({"-0", "--sort=name", path}, "/").out +
                                     RunReport({"-0", "--sort=name", "--totals", path}, "/").out;
        const struct
        {
            const char* format;
            const char* reader;
        } cases[] = {{"--format=csv", kCsvReader}, {"--format=json", kJsonReader}};
        for (const auto& c : cases) {
            const TChildOutput run = RunReport({c.format, "--sort=name", path}, "/");
            ASSERT_EQ(run.status, 0) << run.err;
            const std::string file = outputs / "report";
            std::ofstream(file, std::ios::binary) << run.out;
            const TChildOutput read =
                CChildProgram({"python3", "-c", c.reader, path}).withInput(file).run();
            EXPECT_EQ(read.err, "") << c.format;
            EXPECT_EQ(read.out, expected) << c.format << " of " << path;
        }
    }
}

TEST_F(KelvoReportTest, ProgressIsOneLineOnATerminalWipedBeforeTheReport)
{
    // One thread makes the first progress line certain: it comes after A with its one file of 1000
    // bytes.
    const std::string out = RunOnTerminal({"--progress", "--jobs=1", m_tmp.path()});
    const std::string wipe = "\r\033[K";
    EXPECT_EQ(out.rfind(wipe + "1 directories, 1 files, 1000: /", 0), 0u) << out;
    // The last wipe ends where the report begins, so nothing of the progress line is left in front
    // of it.
    EXPECT_EQ(out.rfind(wipe) + wipe.size(), out.find("Directories found: 2\n")) << out;
    // "Directories found: 2" is 20 characters, so the first line end of the whole output is the
    // one that closes this heading.
    EXPECT_EQ(out.find('\n'), out.find("Directories found: 2\n") + 20) << "no line of its own";
    const TChildOutput piped = RunReport({"--progress", "--jobs=1", m_tmp.path()}, "/");
    EXPECT_EQ(piped.err, "") << "standard error is not a terminal";
    EXPECT_EQ(piped.out, RunReport({m_tmp.path()}, "/").out);
}

// An interrupt already waiting when the scan starts stops it at its first
// directory, which makes the stop certain; what was listed by then is kept.
TEST_F(KelvoReportTest, AnInterruptedScanStillWritesItsReport)
{
    // The arguments are made before the fork, so the child has little to do but set up its signal
    // and exec.
    const std::string args[] = {KELVO_REPORT, "--format=json", "--jobs=1", m_tmp.path()};
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    const TChildOutput run = RunForked([&](int out, int err) {
        sigset_t set;
        sigemptyset(&set);
        sigaddset(&set, SIGINT);
        // A blocked signal that is raised stays pending, and both the block and the pending signal
        // survive execv. It has to be raised in the child, because fork does not pass on pending
        // signals.
        sigprocmask(SIG_BLOCK, &set, nullptr);
        raise(SIGINT);
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        execv(argv[0], argv.data());
        _exit(127);
    });
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "kelvo-report: interrupted: the report holds only what was read before\n");
    // Both directories are still there with their figures, and the document is whole: not_read is
    // empty and stopped is true.
    EXPECT_EQ(run.out, "{\"root\":\"" + m_tmp.path() + "\",\"directories\":[\n{\"path\":\"" + m_a +
                           "\",\"bytes\":1000,\"total\":1000},\n{\"path\":\"" + m_tmp.path() +
                           "\",\"bytes\":3000,\"total\":4000}\n],\"not_read\":[\n],"
                           "\"stopped\":true}\n");
}

// Whether the signal sent to pid is no longer pending, that is, was taken
// by the program (or the program has ended).
bool IsDelivered(pid_t pid, int nSignal)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    // /proc gives pending signals as a hexadecimal mask with signal n at bit n - 1: SIGINT is 2,
    // so its mask is 2.
    const unsigned long long bit = 1ULL << (nSignal - 1);
    std::string line;
    while (std::getline(status, line)) {
        // A zombie has ended and will take no more signals, so waiting for it would go on until
        // the timeout.
        if (line.rfind("State:", 0) == 0 && line.find('Z') != std::string::npos)
            return true;
        // SigPnd holds what is pending for the thread, ShdPnd what is pending for the whole
        // process, which is where kill() puts it. The number starts after the 7 characters of the
        // label.
        if (line.rfind("ShdPnd:", 0) == 0 || line.rfind("SigPnd:", 0) == 0) {
            if ((std::stoull(line.substr(7), nullptr, 16) & bit) != 0)
                return false;
        }
    }
    // Also the answer when the file could not be opened, as for a process that is gone.
    return true;
}

// A report of a wide tree into a pipe that holds one page and is not read
// until the interrupts were sent: the program is surely writing when they
// come, whatever the machine's speed.
class KelvoReportOutputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (int i = 0; i < kDirs; ++i)
            m_tmp.makeDir(std::string(200, 'd') + std::to_string(i));
    }

    // Starts the report with its output into a small pipe; waits until the
    // first bytes came, so that the scan is over.
    void Start(const char* pszFormat = "--format=json")
    {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        // One page, so the program soon fills the pipe and blocks in its write while hundreds of
        // rows are still to come.
        fcntl(fds[0], F_SETPIPE_SZ, 4096);
        m_pid = fork();
        if (m_pid == 0) {
            dup2(fds[1], STDOUT_FILENO);
            close(fds[0]);
            close(fds[1]);
            execl(KELVO_REPORT, KELVO_REPORT, pszFormat, m_tmp.path().c_str(), nullptr);
            _exit(127);
        }
        // The parent must give up its copy of the writing end, or Finish would not see the end of
        // the output.
        close(fds[1]);
        m_out = fds[0];
        // Looks without reading, so that the pipe stays full. 60000 waits of a millisecond make
        // about a minute.
        for (int nWaiting = 0; Unread() == 0; ++nWaiting) {
            ASSERT_LT(nWaiting, 60000) << "no output after a minute";
            usleep(1000);
        }
    }

    int Unread() const
    {
        // Stays 0 if the ioctl fails, which the waiting loop takes as no output yet.
        int n = 0;
        ioctl(m_out, FIONREAD, &n);
        return n;
    }

    void Interrupt() const
    {
        ASSERT_EQ(kill(m_pid, SIGINT), 0);
        // Waits until the signal was taken, because a second SIGINT sent while one is pending
        // would merge with it and the program would see a single interrupt.
        for (int nWaiting = 0; !IsDelivered(m_pid, SIGINT); ++nWaiting) {
            ASSERT_LT(nWaiting, 60000) << "the interrupt was not taken";
            usleep(1000);
        }
    }

    // Reads the rest of the output and waits for the program.
    int Finish(std::string& out)
    {
        char buffer[4096];
        // The output is drained before waitpid: the program is blocked on the full pipe and could
        // not end otherwise. What is returned is the raw wait status, to be read with WIFEXITED
        // and its kind.
        for (ssize_t n = 0; (n = read(m_out, buffer, sizeof buffer)) > 0;)
            out.append(buffer, static_cast<std::size_t>(n));
        close(m_out);
        int status = 0;
        waitpid(m_pid, &status, 0);
        return status;
    }

    static constexpr int kDirs = 800; // 190 kB of rows, far beyond the pipe and one write
    CTempDir m_tmp;
    pid_t m_pid = -1;
    int m_out = -1;
};

TEST_F(KelvoReportOutputTest, AnInterruptWhileWritingClosesTheDocument)
{
    Start();
    Interrupt();
    std::string out;
    const int status = Finish(out);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    CTempDir parsed;
    parsed.writeFile("report.json", out);
    // That a JSON reader takes the text is the proof that the document was closed. It prints three
    // words such as "True 20 []", which are then read back one by one.
    const TChildOutput reader =
        CChildProgram({"python3", "-c",
                       "import json, sys\n"
                       "d = json.load(sys.stdin)\n"
                       "print(d['stopped'], len(d['directories']), d['not_read'])\n"})
            .withInput(parsed / "report.json")
            .run();
    ASSERT_EQ(reader.status, 0) << reader.err
                                << out.substr(out.size() - std::min<std::size_t>(out.size(), 200));
    std::istringstream fields(reader.out);
    std::string stopped;
    int nRows = 0;
    std::string notRead;
    fields >> stopped >> nRows >> notRead;
    EXPECT_EQ(stopped, "True");
    EXPECT_GT(nRows, 0);
    // A complete report has kDirs + 1 rows, the directories and the top.
    EXPECT_LT(nRows, kDirs + 1) << "the rows stop early";
    EXPECT_EQ(notRead, "[]");
}

TEST_F(KelvoReportOutputTest, AnInterruptedTextReportEndsWithItsTotal)
{
    Start("--format=text");
    Interrupt();
    std::string out;
    const int status = Finish(out);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    const std::string total = "\nTotal bytes: 0\n";
    ASSERT_GE(out.size(), total.size());
    // The tree holds no files, so the total is 0 however many rows were written.
    EXPECT_EQ(out.substr(out.size() - total.size()), total);
    const auto nLines = std::count(out.begin(), out.end(), '\n');
    // A complete report has 803 lines: 801 rows, the heading and the total.
    EXPECT_LT(nLines, kDirs + 2) << "the rows stop early";
    // The heading still counts every directory, because the scan was over before the first byte
    // was written.
    EXPECT_EQ(out.rfind("Directories found: " + std::to_string(kDirs + 1) + "\n", 0), 0u);
}

TEST_F(KelvoReportOutputTest, ASecondInterruptEndsAtOnce)
{
    Start();
    Interrupt();
    // The pipe is full and nobody reads it, so the program cannot finish its report in the
    // ordinary way; the second signal has to end it.
    ASSERT_EQ(kill(m_pid, SIGINT), 0);
    int status = 0;
    // The reading end stays open until the program is gone. Closing it first would make the write
    // fail, and that could end the program in place of the signal.
    ASSERT_EQ(waitpid(m_pid, &status, 0), m_pid) << "without a reader of its output";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT) << status;
    close(m_out);
}

TEST(KelvoReportLargeTreeTest, EightThreadsWriteWhatOneWrites)
{
    CTempDir tmp;
    int nFile = 0;
    // 20 times 10 times 15 makes 3000 leaves, and with the 200 and 20 directories above them and
    // the top there are 3221 rows.
    for (int a = 0; a < 20; ++a) {
        for (int b = 0; b < 10; ++b) {
            const std::string mid = "a" + std::to_string(a) + "/b" + std::to_string(b);
            tmp.makeDir(mid);
            for (int c = 0; c < 15; ++c) {
                const std::string leaf = mid + "/c" + std::to_string(c);
                tmp.makeDir(leaf);
                // Sizes run through 1 to 96 and 0 and start again, so neighbouring rows differ and
                // an exchange of two would be seen.
                tmp.writeFile(leaf + "/f",
                              std::string(static_cast<std::size_t>(++nFile % 97), 'x'));
            }
        }
    }
    for (const char* format : {"--format=text", "--format=raw", "--format=csv", "--format=json"}) {
        const TChildOutput one = RunReport({format, "--jobs=1", tmp.path()}, "/");
        ASSERT_EQ(one.status, 0) << one.err;
        // More than 3200 rows of at least 20 bytes: makes sure that a large report is compared and
        // not a short or empty one.
        ASSERT_GT(one.out.size(), 3200u * 20);
        const TChildOutput eight = RunReport({format, "--jobs=8", tmp.path()}, "/");
        EXPECT_EQ(eight.status, 0) << eight.err;
        EXPECT_TRUE(eight.out == one.out) << format << ": the outputs differ";
    }
}

} // namespace
