// SPDX-License-Identifier: MIT
#include "setup/core/InstallEngine.h"

#include "platform/base/FileCopy.h"
#include "platform/base/NewFile.h"
#include "setup/core/ScriptFormat.h"
#include "setup/tests/FakeProgress.h"
#include "setup/tests/ScriptEntries.h"
#include "testsupport/ChildProcess.h"
#include "testsupport/IsolatedHome.h"
#include "testsupport/ReadAll.h"
#include "testsupport/TempDir.h"

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The three status texts are compared in full, so they must match the engine's wording to the
// letter. This one is also the text that the copy page's template starts with.
const char kPleaseWait[] = "Please wait while Setup copies the files to your computer...";
const char kComplete[] = "Setup is complete!  Click on Finish to proceed to other options.";
const char kWithErrors[] =
    "Setup finished with errors: some files were not copied or some programs did not start.";

// Compares whole lines: "pos 5" does not match a logged "pos 50".
bool Contains(const std::vector<std::string>& log, const std::string& line)
{
    return std::find(log.begin(), log.end(), line) != log.end();
}

// A distribution directory (made current), an install target, a scratch
// system directory and an isolated settings home.
class CInstallEngineTest : public ::testing::Test
{
protected:
    // Entries name their sources relative to the current directory, and Setup.Scr is written there
    // too. The old directory is saved first so that TearDown can go back to it.
    void SetUp() override
    {
        m_saved = fs::current_path();
        m_tmp.makeDir("dist");
        fs::current_path(m_tmp / "dist");
    }
    // Runs before the fixture's members are destroyed, so the process has left the temporary
    // directory by the time m_tmp goes away.
    void TearDown() override { fs::current_path(m_saved); }

    // Gives the full path of a file in the distribution directory, for checks that should not
    // depend on the current directory.
    std::string Dist(const std::string& name) const { return m_tmp / ("dist/" + name); }
    // Without a name the result ends in a slash, which serves where the directory itself is meant.
    std::string Inst(const std::string& name = "") const { return m_tmp / ("inst/" + name); }
    // SetUp does not create this directory, so tests can see whether a run makes it.
    std::string Sys() const { return m_tmp / "sys"; }
    void Source(const std::string& name, const std::string& content)
    {
        m_tmp.writeFile("dist/" + name, content);
    }

    // Reads a script made of these entries, as the installer would.
    void Load(const std::vector<TScriptEntry>& entries, const std::string& installDir = "")
    {
        TScriptHeader header;
        header.productName = "Viewer";
        header.version = "2.0";
        // An empty argument selects the "inst" directory. Load does not create it: a test either
        // makes it beforehand or lets the engine ask.
        header.installDir = CString(installDir.empty() ? m_tmp / "inst" : installDir);
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before ReadScript opens it.
        std::ofstream("Setup.Scr", std::ios::binary) << CScriptFormat::Encode(header, entries);
        // An ASSERT macro returns from the function it stands in without a value, so Load has to
        // stay void.
        ASSERT_TRUE(m_script.ReadScript());
    }

    // Uses a new engine for each call and points its system directory into the temporary tree, so
    // entries with the system flag do not touch the real one. A test that needs state kept between
    // runs builds its own engine.
    CInstallEngine::EOutcome Run()
    {
        CInstallEngine engine(m_script, m_ui);
        engine.m_strSystemDir = CString(Sys());
        return engine.Run();
    }

    // Joins both halves of the record into one text, such as "/opt/viewer 2.0", or gives "none"
    // when there is no record. One comparison then covers the directory and the version.
    CString RecordedDir()
    {
        CString dir, version;
        return m_script.ReadInstallRecord(dir, version) ? dir + " " + version : CString("none");
    }

    // Members are built in this order and destroyed in reverse. The isolated home therefore exists
    // before the script and outlives it, and m_ui must stay above m_script, which is constructed
    // with it.
    CIsolatedHome m_home;
    CTempDir m_tmp;
    fs::path m_saved;
    CFakeProgress m_ui;
    CSetupScript m_script{m_ui};
};

} // namespace

// Checks the whole conversation with the page, call by call. The sizes add up to 250 + 1000 + 4 =
// 1254 bytes, and at 100 bytes a unit the range is 1254 / 100 = 12.
TEST_F(CInstallEngineTest, CopiesIntoNestedDestinationsWithProgressAndRecordsTheRun)
{
    Source("APP", std::string(250, 'a'));
    Source("DOC.HLP", std::string(1000, 'd'));
    Source("deep.txt", "deep");
    // The last part of a destination is not used as the file name: "./a/b/c/ignored-name" only
    // supplies the directory a/b/c. The 0x10 bit, which marks a program to run before the copy,
    // starts nothing on a file entry such as DOC.HLP.
    Load({Entry(0x01, "APP -> .\\APP"), Entry(0x11, "DOC.HLP -> .\\HELP\\DOC.HLP"),
          Entry(0x01, "deep.txt -> ./a/b/c/ignored-name")});
    // With the directory in place the engine has no reason to ask, so the expected log holds no
    // "ask" line.
    m_tmp.makeDir("inst");

    EXPECT_EQ(Run(), CInstallEngine::EOutcome::kComplete);
    EXPECT_EQ(ReadAll(Inst("APP")), std::string(250, 'a'));
    EXPECT_EQ(ReadAll(Inst("HELP/DOC.HLP")), std::string(1000, 'd'));
    EXPECT_EQ(ReadAll(Inst("a/b/c/deep.txt")), "deep");
    EXPECT_TRUE(m_ui.m_messages.empty());

    // Positions are running byte totals divided by the unit, rounded down: 250 gives 2, 1250 gives
    // 12, and 1254 still gives 12. The file name comes before its copy, and the position and the
    // message drain come after it.
    const std::vector<std::string> expected = {
        "busy",       "buttons 5", std::string("status ") + kPleaseWait,
        "range 0 12", "pos 0",     "file APP",
        "pos 2",      "drain",     "file DOC.HLP",
        "pos 12",     "drain",     "file deep.txt",
        "pos 12",     "drain",     std::string("status ") + kComplete,
        "idle",
    };
    EXPECT_EQ(m_ui.m_log, expected);
    EXPECT_EQ(RecordedDir(), (m_tmp / "inst") + " 2.0");
}

// 0x41 is a file entry (0x01) with the system flag (0x40). Its destination text is ignored
// altogether, so neither X/Y nor OTHER.so appears anywhere.
TEST_F(CInstallEngineTest, SystemDirectoryEntriesGoThereUnderTheirSourceName)
{
    Source("LIB.so", "library");
    Load({Entry(0x41, "LIB.so -> X\\Y\\OTHER.so")});
    m_tmp.makeDir("inst");
    // Makes sure that the directory found after the run was created by the run.
    ASSERT_FALSE(fs::exists(Sys()));

    EXPECT_EQ(Run(), CInstallEngine::EOutcome::kComplete);
    EXPECT_EQ(ReadAll(Sys() + "/LIB.so"), "library");
    EXPECT_FALSE(fs::exists(Inst("X")));
    EXPECT_TRUE(fs::is_empty(Inst()));
}

// The old file is longer than the new one, so a copy that wrote over it without cutting it off
// would leave a tail and fail the comparison.
TEST_F(CInstallEngineTest, ReplacesInstalledFilesKeepingTheSourceMode)
{
    Source("tool", "#!/bin/sh\necho new\n");
    // Set explicitly, because the mode of a newly written file depends on the umask.
    ASSERT_EQ(chmod(Dist("tool").c_str(), 0755), 0);
    m_tmp.makeDir("inst");
    m_tmp.writeFile("inst/tool", "old version, longer than the new one");
    Load({Entry(0x01, "tool -> .\\tool")});

    EXPECT_EQ(Run(), CInstallEngine::EOutcome::kComplete);
    EXPECT_EQ(ReadAll(Inst("tool")), "#!/bin/sh\necho new\n");
    struct stat st
    {
    };
    ASSERT_EQ(stat(Inst("tool").c_str(), &st), 0);
    // The mask drops the file type bits and leaves the permissions.
    EXPECT_EQ(st.st_mode & 0777, 0755u);
}

// A source that does not exist adds nothing to the total. Only GOOD's 500 bytes count, so after it
// the position is 500 / 100 = 5.
TEST_F(CInstallEngineTest, AFailingCopyIsReportedAndTheRunGoesOn)
{
    Source("GOOD", std::string(500, 'g'));
    Load({Entry(0x01, "MISSING -> .\\MISSING"), Entry(0x01, "GOOD -> .\\GOOD")});
    m_tmp.makeDir("inst");

    EXPECT_EQ(Run(), CInstallEngine::EOutcome::kCompleteWithErrors);
    // The message names the source as the script has it, the full target path and the system's
    // error, here ENOENT.
    EXPECT_EQ(m_ui.m_messages,
              std::vector<std::string>{"Copy failed: MISSING " + Inst("MISSING") +
                                       "\n(Error: 2 (No such file or directory))"});
    EXPECT_EQ(ReadAll(Inst("GOOD")), std::string(500, 'g'));
    EXPECT_TRUE(Contains(m_ui.m_log, "pos 5"));
    EXPECT_EQ(m_ui.m_strStatus, kWithErrors);
    EXPECT_EQ(RecordedDir(), (m_tmp / "inst") + " 2.0") << "the record is written after any run";
}

// 0x10 runs a program before the copy, 0x20 after it, 0x30 both times and 0x00 not at all. The
// first and third programs record whether APP was installed when they ran, which proves the order.
TEST_F(CInstallEngineTest, ProgramsRunBeforeAndAfterTheCopyAsFlagged)
{
    Source("APP", "app");
    // The path is relative to the distribution directory, where the programs run. This keeps the
    // command short however long the temporary directory's name is.
    const std::string app = "../inst/APP"; // texts hold at most 79 bytes
    Load({
        Entry(0x10, "sh -c 'test -e " + app + " && echo copied >> before || echo none >> before'"),
        Entry(0x01, "APP -> .\\APP"),
        Entry(0x20, "sh -c 'test -e " + app + " && echo copied >> after || echo none >> after'"),
        Entry(0x30, "sh -c 'echo run >> twice'"), Entry(0x00, "sh -c 'echo run >> never'"),
        Entry(0x50, "sh -c 'echo run >> sysflag'"), // SE_SYSTEM_DIR means nothing here
    });
    m_tmp.makeDir("inst");

    EXPECT_EQ(Run(), CInstallEngine::EOutcome::kComplete);
    EXPECT_EQ(ReadAll(Dist("before")), "none\n");
    EXPECT_EQ(ReadAll(Dist("after")), "copied\n");
    // The script appends with ">>", so the number of lines is the number of runs.
    EXPECT_EQ(ReadAll(Dist("twice")), "run\nrun\n");
    EXPECT_EQ(ReadAll(Dist("sysflag")), "run\n");
    EXPECT_FALSE(fs::exists(Dist("never")));
}

// The command is a program that does not exist. The error message quotes the whole command with
// its arguments, and the later program still runs.
TEST_F(CInstallEngineTest, AProgramThatCannotStartIsReportedAndTheRunGoesOn)
{
    Load({Entry(0x10, "kelvo-no-such-installer-step --now"),
          Entry(0x20, "sh -c 'echo ok > after'")});
    m_tmp.makeDir("inst");

    EXPECT_EQ(Run(), CInstallEngine::EOutcome::kCompleteWithErrors);
    EXPECT_EQ(m_ui.m_messages,
              std::vector<std::string>{
                  "Error running application: \"kelvo-no-such-installer-step --now\""});
    EXPECT_EQ(ReadAll(Dist("after")), "ok\n");
    EXPECT_EQ(m_ui.m_strStatus, kWithErrors);
}

// The refused entries come first and the accepted ones last, so the test also shows that a refusal
// does not stop the run.
TEST_F(CInstallEngineTest, DestinationsOutsideTheirDirectoryAreRefused)
{
    m_tmp.makeDir("dist/sub");
    Source("sub/evil", "evil");
    Source("ok", "fine");
    // One leading dot and then one separator are dropped from a destination. That turns "...\..\x"
    // into "..\..\x", which climbs out, and "\\abs\x" into "/abs/x", which is still absolute.
    const char* kRefused[] = {
        "../dist/ok -> .\\x",  // the source text climbs out
        "ok -> ...\\..\\x",    // the destination part climbs out
        "ok -> \\\\abs\\x",    // an absolute destination
        "sub/../../x -> .\\x", // climbs after going down
        "/etc/hostname -> x",  // an absolute source with no directory part
    };
    std::vector<TScriptEntry> entries;
    for (const char* text : kRefused)
        entries.push_back(Entry(0x01, text));
    // For a system entry the source text itself is the path below the system directory, so ".." in
    // it climbs out of there.
    entries.push_back(Entry(0x41, "../escape -> X"));
    entries.push_back(Entry(0x01, "ok -> ./inside/x"));
    entries.push_back(Entry(0x01, "sub/evil -> ./a/../b/x")); // stays inside
    Load(entries);
    m_tmp.makeDir("inst");

    EXPECT_EQ(Run(), CInstallEngine::EOutcome::kCompleteWithErrors);
    // Messages come in the order of the entries, so the expected list is built in the same order.
    std::vector<std::string> expected;
    for (const char* text : kRefused)
        expected.push_back(std::string("Refused to install \"") + text +
                           "\": its destination lies outside the install directory.");
    expected.push_back("Refused to install \"../escape -> X\": its destination lies outside the "
                       "install directory.");
    EXPECT_EQ(m_ui.m_messages, expected);
    EXPECT_EQ(ReadAll(Inst("inside/ok")), "fine");
    // The system resolves "a/.." only if a exists, so this read also shows that the run created
    // the directory a.
    EXPECT_EQ(ReadAll(Inst("a/../b/sub/evil")), "evil");
    // Lists the whole temporary directory. "sys" is missing because the one system entry was
    // refused, so nothing needed that directory. The names are sorted because a directory iterator
    // gives no fixed order.
    std::vector<std::string> top;
    for (const auto& e : fs::directory_iterator(m_tmp.path()))
        top.push_back(e.path().filename().string());
    std::sort(top.begin(), top.end());
    EXPECT_EQ(top, (std::vector<std::string>{"dist", "inst"})) << "nothing written outside";
}

// The question comes before any program or copy, so after a No even the program flagged to run
// first has not started.
TEST_F(CInstallEngineTest, DecliningToCreateTheInstallDirectoryEndsTheRun)
{
    Source("APP", "app");
    Load({Entry(0x10, "sh -c 'echo run > before'"), Entry(0x01, "APP -> .\\APP")});
    m_ui.m_bAnswerYes = FALSE;

    EXPECT_EQ(Run(), CInstallEngine::EOutcome::kDeclined);
    EXPECT_TRUE(Contains(m_ui.m_log, "ask Specified install directory doesn't exist.\nCreate it?"));
    // The status stays at the opening text, since neither of the two closing texts applies to a
    // run that was declined.
    EXPECT_EQ(m_ui.m_strStatus, kPleaseWait);
    // The page must be released from its busy state on this way out as well.
    EXPECT_EQ(m_ui.m_log.back(), "idle");
    EXPECT_FALSE(fs::exists(Inst()));
    EXPECT_FALSE(fs::exists(Dist("before")));
    EXPECT_EQ(RecordedDir(), "none");
}

// The fake answers Yes by default. Three levels are missing, so creating just the last one would
// not be enough.
TEST_F(CInstallEngineTest, AgreeingCreatesTheInstallDirectoryWithItsParents)
{
    Source("APP", "app");
    // The trailing slash is deliberate: the record is expected without it.
    const std::string target = m_tmp / "new/levels/inst/";
    Load({Entry(0x01, "APP -> .\\APP")}, target);

    EXPECT_EQ(Run(), CInstallEngine::EOutcome::kComplete);
    EXPECT_EQ(ReadAll(target + "APP"), "app");
    EXPECT_EQ(RecordedDir(), (m_tmp / "new/levels/inst") + " 2.0")
        << "one trailing separator is dropped";
}

// A regular file stands where a parent directory is needed, so creation fails whatever rights the
// user running the test has. The outcome is the same as for a refusal, and the message tells the
// two apart.
TEST_F(CInstallEngineTest, AnInstallDirectoryThatCannotBeMadeEndsTheRun)
{
    m_tmp.writeFile("blocker", "a file where a directory should go");
    Load({Entry(0x20, "sh -c 'echo run > after'")}, m_tmp / "blocker/inst");

    EXPECT_EQ(Run(), CInstallEngine::EOutcome::kDeclined);
    EXPECT_EQ(m_ui.m_messages,
              std::vector<std::string>{"Setup could not create the install directory."});
    EXPECT_FALSE(fs::exists(Dist("after")));
    EXPECT_EQ(RecordedDir(), "none");
}

// The root directory exists, so no question is asked, and without file entries nothing is written
// there. The total is 0, which gives the range "0 0".
TEST_F(CInstallEngineTest, AScriptWithoutFilesStillRunsProgramsAndRecords)
{
    Load({Entry(0x20, "sh -c 'echo run > after'")}, "/");

    EXPECT_EQ(Run(), CInstallEngine::EOutcome::kComplete);
    EXPECT_TRUE(Contains(m_ui.m_log, "range 0 0"));
    EXPECT_EQ(ReadAll(Dist("after")), "run\n");
    EXPECT_EQ(RecordedDir(), "/ 2.0") << "the root stays the root";
}

// One engine goes through three runs: declined, then installed, then installed again over the
// first result. Anything left over from an earlier run would show up in a later one.
TEST_F(CInstallEngineTest, EveryActivationRepeatsTheWholeInstallation)
{
    Source("APP", "first");
    Load({Entry(0x01, "APP -> .\\APP"), Entry(0x20, "sh -c 'echo run >> after'")});
    CInstallEngine engine(m_script, m_ui);
    engine.m_strSystemDir = CString(Sys());
    m_ui.m_bAnswerYes = FALSE;
    EXPECT_EQ(engine.Run(), CInstallEngine::EOutcome::kDeclined);
    EXPECT_FALSE(m_ui.m_bBusy);
    m_ui.m_bAnswerYes = TRUE;
    EXPECT_EQ(engine.Run(), CInstallEngine::EOutcome::kComplete);
    Source("APP", "second");
    EXPECT_EQ(engine.Run(), CInstallEngine::EOutcome::kComplete);

    EXPECT_EQ(ReadAll(Inst("APP")), "second");
    // Two lines for three runs, because the declined run started no program.
    EXPECT_EQ(ReadAll(Dist("after")), "run\nrun\n");
    EXPECT_EQ(std::count(m_ui.m_log.begin(), m_ui.m_log.end(),
                         "ask Specified install directory doesn't exist.\nCreate it?"),
              2)
        << "asked again after declining, not once the directory exists";
    EXPECT_TRUE(engine.m_pItems.empty()) << "the copy list lives only during a run";
}

// A link inside the install directory or the system directory must not
// carry a copy out of it, however deep it lies in the destination.
TEST_F(CInstallEngineTest, ALinkInsideTheTargetDirectoryCarriesNothingOut)
{
    Source("ok", "fine");
    m_tmp.makeDir("elsewhere");
    m_tmp.makeDir("inst/real");
    m_tmp.makeDir("sys");
    // Both links lie inside a target directory and point outside it. The refused destinations stay
    // inside when read as text, so the links have to be found on disk.
    fs::create_directory_symlink(m_tmp / "elsewhere", Inst("sub"));
    fs::create_directory_symlink(m_tmp / "elsewhere", Sys() + "/lib");
    m_tmp.makeDir("dist/lib");
    Source("lib/ok", "lib");
    // The link is the last directory, then one with a further level below it, then one reached
    // after stepping into a real directory and back out.
    const char* kRefused[] = {"ok -> .\\sub\\ok", "ok -> .\\sub\\deeper\\ok",
                              "ok -> .\\real\\..\\sub\\ok"};
    std::vector<TScriptEntry> entries;
    for (const char* text : kRefused)
        entries.push_back(Entry(0x01, text));
    entries.push_back(Entry(0x41, "lib/ok -> X"));
    // An ordinary subdirectory must still be accepted, so the check cannot simply refuse
    // subdirectories.
    entries.push_back(Entry(0x01, "ok -> .\\real\\ok"));
    Load(entries);

    EXPECT_EQ(Run(), CInstallEngine::EOutcome::kCompleteWithErrors);
    std::vector<std::string> expected;
    for (const char* text : kRefused)
        expected.push_back(std::string("Refused to install \"") + text +
                           "\": its destination lies outside the install directory.");
    expected.push_back("Refused to install \"lib/ok -> X\": its destination lies outside the "
                       "install directory.");
    EXPECT_EQ(m_ui.m_messages, expected);
    EXPECT_TRUE(fs::is_empty(m_tmp / "elsewhere")) << "nothing written through the links";
    EXPECT_EQ(ReadAll(Inst("real/ok")), "fine");
}

// A FIFO would block the copy for good and /dev/zero would fill the disk:
// the child gives up after a few seconds and may write 1 MiB at most, so a
// hang or a runaway copy shows as a failure rather than harming the machine.
TEST_F(CInstallEngineTest, ASourceThatIsNotARegularFileIsAFailedCopy)
{
    ASSERT_EQ(mkfifo(Dist("fifo").c_str(), 0600), 0);
    // The link is followed to a character device, so the type that counts is that of the link's
    // target.
    fs::create_symlink("/dev/zero", Dist("zero"));
    Source("good", "good");
    Load({Entry(0x01, "fifo -> .\\fifo"), Entry(0x01, "zero -> .\\zero"),
          Entry(0x01, "good -> .\\good")});
    m_tmp.makeDir("inst");
    // The child works on its own copy of the fixture, so what it adds to m_ui is lost to the
    // parent. The messages therefore travel back through the pipe, joined with "|".
    const TChildOutput child = RunForked([this](int out, int /*err*/) {
        // Without a handler SIGALRM ends the process, so a copy that blocks on the FIFO is cut off
        // after ten seconds.
        alarm(10);
        const rlimit limit{1 << 20, 1 << 20};
        setrlimit(RLIMIT_FSIZE, &limit);
        // With the signal ignored, a write beyond the limit fails with an error instead of killing
        // the child.
        signal(SIGXFSZ, SIG_IGN);
        Run();
        std::string seen;
        for (const std::string& message : m_ui.m_messages)
            seen += message + "|";
        // _exit skips the destructors. The child's copy of the fixture must not clean up the
        // directories that the parent still uses. The exit code is 0 only if the whole text was
        // written.
        _exit(write(out, seen.data(), seen.size()) == ssize_t(seen.size()) ? 0 : 1);
    });
    ASSERT_EQ(child.status, 0) << "the copy hung or failed: " << child.err;
    EXPECT_EQ(child.out, "Copy failed: fifo " + Inst("fifo") +
                             "\n(Error: 22 (Invalid argument))|Copy failed: zero " + Inst("zero") +
                             "\n(Error: 22 (Invalid argument))|");
    EXPECT_EQ(ReadAll(Inst("good")), "good");
    EXPECT_FALSE(fs::exists(Inst("fifo")));
    EXPECT_FALSE(fs::exists(Inst("zero")));
}

// The installer killed once a file's contents are written but before it has
// its name: the file it replaces stays as it was and nothing else is left.
TEST_F(CInstallEngineTest, AnInstallKilledMidCopyLeavesNoStrayFile)
{
    Source("APP", std::string(100000, 'n'));
    Load({Entry(0x01, "APP -> .\\APP")});
    m_tmp.makeDir("inst");
    m_tmp.writeFile("inst/APP", "old");
    const TChildOutput child = RunForked([this](int /*out*/, int /*err*/) {
        // Set in the child after the fork, so the hook does not exist in the parent or in later
        // tests.
        CFileCopy::s_pfnBeforeNaming = [] { raise(SIGKILL); };
        Run();
        _exit(0);
    });
    EXPECT_EQ(child.status, -1) << "killed at the seam";
    // Collects hidden names too, so a leftover temporary file would show up here.
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(Inst()))
        names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"APP"});
    EXPECT_EQ(ReadAll(Inst("APP")), "old");
}

// Killed while a file replaces the one installed before: the old file stays
// whole, and the next run, which replaces it, leaves nothing hidden behind,
// neither that run's private directory nor a finished file that an earlier
// version linked under a hidden name before its rename.
TEST_F(CInstallEngineTest, TheNextRunClearsWhatAKilledRunLeft)
{
    Source("APP", std::string(100000, 'n'));
    Source("DOC", "doc");
    Load({Entry(0x01, "APP -> .\\APP"), Entry(0x01, "DOC -> .\\HELP\\DOC")});
    m_tmp.makeDir("inst");
    m_tmp.writeFile("inst/APP", "old");
    const TChildOutput child = RunForked([this](int /*out*/, int /*err*/) {
        // This hook comes at another point than the one in the test above: the new file is
        // finished and is about to take the old one's place.
        CNewFile::s_pfnBeforeReplacing = [] { raise(SIGKILL); };
        Run();
        _exit(0);
    });
    EXPECT_EQ(child.status, -1) << "killed at the seam";
    EXPECT_EQ(ReadAll(Inst("APP")), "old");
    int hidden = 0;
    // rfind with position 0 can match only at the start of the name, so this counts the names that
    // begin with the prefix.
    for (const auto& e : fs::directory_iterator(Inst()))
        hidden += e.path().filename().string().rfind(".setup-copy-", 0) == 0;
    EXPECT_EQ(hidden, 1) << "the killed run left its private directory";
    // Plants a finished leftover by hand in the second directory. DOC is installed into HELP, so
    // the next run writes to both directories and has to clear both.
    m_tmp.makeDir("inst/HELP");
    m_tmp.writeFile("inst/HELP/.setup-copy-4242-3", "doc");

    // The hook was set only in the child, so this run goes through to the end.
    EXPECT_EQ(Run(), CInstallEngine::EOutcome::kComplete);
    std::vector<std::string> names;
    // Walks the tree recursively, since the planted leftover lies one level down.
    for (const auto& e : fs::recursive_directory_iterator(Inst()))
        names.push_back(fs::relative(e.path(), Inst()).string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"APP", "HELP", "HELP/DOC"}));
    EXPECT_EQ(ReadAll(Inst("APP")), std::string(100000, 'n'));
}

// When the settings file cannot be written, neither half of the record is
// and the final status says so instead of claiming success.
TEST_F(CInstallEngineTest, ARecordThatCannotBeWrittenIsReported)
{
    Source("APP", "app");
    Load({Entry(0x01, "APP -> .\\APP")});
    m_tmp.makeDir("inst");
    // Puts a directory where the settings file belongs, so the file cannot be opened for writing.
    // Its name contains the product name that Load sets.
    fs::create_directories(m_home.configDir() + "/Quillan/Viewer.conf");

    EXPECT_EQ(Run(), CInstallEngine::EOutcome::kCompleteWithErrors);
    EXPECT_EQ(ReadAll(Inst("APP")), "app");
    EXPECT_EQ(m_ui.m_strStatus, "Setup finished, but the installation could not be recorded.");
    // The problem is told through the final status alone, without a message to confirm.
    EXPECT_TRUE(m_ui.m_messages.empty());
    EXPECT_EQ(RecordedDir(), "none");
}

// Calls MakeCopyItem directly, so the rules are checked on texts alone and none of the named files
// has to exist.
TEST(CInstallEngineCopyList, FollowsTheFormatsRules)
{
    struct Case
    {
        DWORD flags;
        const char* text;
        const char* source;
        const char* destination;
        bool refused;
    };
    // The target is the destination's directory part followed by the source text. The character
    // before the arrow is taken for a blank and dropped, hence "APP.EX". A refused item still gets
    // its destination worked out, as in "/sys/lib" + "/" + "/abs".
    const Case kCases[] = {
        {0x01, "APP.EXE -> .\\APP.EXE", "APP.EXE", "APP.EXE", false},
        {0x01, "DOC.HLP -> .\\HELP\\DOC.HLP", "DOC.HLP", "HELP/DOC.HLP", false},
        {0x41, "LIB.DLL -> X", "LIB.DLL", "/sys/lib/LIB.DLL", false},
        {0x41, "LIB.DLL -> .\\HELP\\X", "LIB.DLL", "/sys/lib/LIB.DLL", false},
        {0x01, "A -> HELP/OTHER", "A", "HELP/A", false},       // "/" accepted
        {0x01, "A -> \\HELP\\B", "A", "HELP/A", false},        // leading separator dropped
        {0x01, "A -> HELP\\SUB\\B", "A", "HELP/SUB/A", false}, // no dot to drop
        {0x01, "A -> B", "A", "A", false},                     // no directory part
        {0x01, "A -> ", "A", "A", false},                      // empty destination
        {0x01, "APP.EXE->X", "APP.EX", "APP.EX", false},       // the blank is assumed
        {0x01, "A -> B -> C\\D", "A", "B -> C/A", false},      // the first arrow counts
        {0x01, "../A -> .\\X", "../A", "../A", true},
        {0x01, "A -> \\\\ROOT\\X", "A", "/ROOT/A", true},
        {0x41, "/abs -> X", "/abs", "/sys/lib//abs", true},
    };
    for (const Case& c : kCases) {
        const TCopyItem item = CInstallEngine::MakeCopyItem(Entry(c.flags, c.text), "/sys/lib");
        EXPECT_EQ(item.source, c.source) << c.text;
        EXPECT_EQ(item.destination, c.destination) << c.text;
        EXPECT_EQ(item.refused, c.refused) << c.text;
        // MakeCopyItem leaves the size at 0. The sizes are filled in by BuildCopyList, as the next
        // test shows.
        EXPECT_EQ(item.size, 0) << c.text;
    }
}

// The 5 GiB file exceeds what 32 bits can hold, so a size or total cut to 32 bits would be caught.
TEST(CInstallEngineCopyList, SizesAreSixtyFourBitAndTheProgressScaleFitsSixteenBits)
{
    CTempDir tmp;
    const auto saved = fs::current_path();
    fs::current_path(tmp.path());
    std::ofstream("small") << "12345";
    std::ofstream("big").close();
    fs::resize_file("big", 5ull << 30); // sparse: 5 GiB without the disk space
    CFakeProgress ui;
    CSetupScript script(ui);
    // Fills the script's list and count directly instead of reading a file, so the two must be
    // kept in step by hand.
    script.m_pFiles = {Entry(0x01, "small -> ./small"), Entry(0x01, "big -> ./big")};
    script.m_nFiles = 2;
    CInstallEngine engine(script, ui);
    engine.BuildCopyList();
    // Goes back before the first ASSERT, which may leave the function early, and before the
    // temporary directory is removed.
    fs::current_path(saved);
    ASSERT_EQ(engine.m_pItems.size(), 2u);
    EXPECT_EQ(engine.m_pItems[0].size, 5);
    EXPECT_EQ(engine.m_pItems[1].size, std::int64_t(5) << 30);
    EXPECT_EQ(engine.m_nTotal, (std::int64_t(5) << 30) + 5);

    struct Case
    {
        std::int64_t total;
        std::int64_t unit;
    };
    // The unit is total / 65535 rounded up, but at least 100, which also keeps it from being 0 for
    // an empty total. For 6553600 the quotient is just above 100, so the unit becomes 101.
    const Case kCases[] = {
        {0, 100},
        {99, 100},
        {6553599, 100},           // 65535 units of 100 bytes
        {6553600, 101},           // one unit more would not fit
        {engine.m_nTotal, 81922}, // ceil(total / 65535)
        {INT64_C(1) << 50, 17180131333},
    };
    for (const Case& c : kCases) {
        const std::int64_t unit = CInstallEngine::ProgressUnit(c.total);
        EXPECT_EQ(unit, c.unit) << c.total;
        // The total expressed in units is the upper end of the progress range and must fit in
        // sixteen bits.
        EXPECT_LE(c.total / unit, 0xFFFF) << c.total;
    }
}
