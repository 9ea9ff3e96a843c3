// SPDX-License-Identifier: MIT
#include "setup/core/SetupScript.h"

#include "platform/base/FreeSpace.h"
#include "setup/core/ScriptFormat.h"
#include "setup/tests/FakeProgress.h"
#include "setup/tests/ScriptEntries.h"
#include "testsupport/IsolatedHome.h"
#include "testsupport/TempDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Exercises CSetupScript against real files in temporary directories: reading a script and
// splitting its entries, refusing bad input, keeping install records, checking free space and
// starting programs. WriteScript and Header produce the script files, and a CFakeProgress collects
// the messages a user would see, so tests can compare them exactly. The free space tests swap the
// process-wide query function of CFreeSpace and have to put the original back before they end.
void WriteScript(const std::string& path, const TScriptHeader& header,
                 const std::vector<TScriptEntry>& entries)
{
    std::ofstream(path, std::ios::binary) << CScriptFormat::Encode(header, entries);
}

// The paths carry backslashes on purpose, so that a test can see which fields ReadScript converts
// and which it leaves alone.
TScriptHeader Header(const char* product)
{
    TScriptHeader header;
    header.productName = product;
    header.version = "4.00";
    header.installDir = "C:\\PROG\\VIEWER\\";
    header.notesFile = ".\\NOTES.TXT";
    header.configCommand = "config\\ --x";
    return header;
}

// FakeFree is passed as a plain function pointer and can capture nothing, so the test hands it the
// free space through this variable.
std::uint64_t g_fakeFree = 0;

BOOL FakeFree(LPCTSTR, std::uint64_t& qwFree)
{
    qwFree = g_fakeFree;
    return TRUE;
}

// Leaves its output untouched, so a caller has only the FALSE to go by.
BOOL FailedQuery(LPCTSTR, std::uint64_t&)
{
    return FALSE;
}

} // namespace

TEST(CSetupScriptTest, ReadsTheScriptAndSplitsFilesFromProgramsInFileOrder)
{
    CTempDir tmp;
    std::vector<TScriptEntry> written;
    std::vector<std::string> files, programs;
    // Fifty entries are the most a script holds. The rule below makes 24 of them files and 26
    // programs, beginning F0, F1, P2, F3, P4, P5, F6.
    for (int i = 0; i < 50; ++i) {
        // An irregular interleaving: every third, and every fifth from 1.
        const bool isFile = i % 3 == 0 || i % 5 == 1;
        const std::string text = (isFile ? "F" : "P") + std::to_string(i) + (isFile ? " -> ." : "");
        // The bit 0x01 marks a file, also when 0x10 or 0x40 is set with it; 0x30 lacks that bit
        // and is a program.
        written.push_back(Entry(isFile ? (i % 2 ? 0x41 : 0x11) : 0x30, text));
        (isFile ? files : programs).push_back(text);
    }
    WriteScript(tmp / "Setup.Scr", Header("Viewer"), written);

    CFakeProgress prompt;
    CSetupScript script(prompt);
    ASSERT_TRUE(script.ReadScript((tmp / "Setup.Scr").c_str()));
    EXPECT_TRUE(prompt.m_messages.empty());
    ASSERT_EQ(script.m_nFiles, int(files.size()));
    ASSERT_EQ(script.m_nPrograms, int(programs.size()));
    ASSERT_EQ(script.m_pFiles.size(), files.size());
    ASSERT_EQ(script.m_pPrograms.size(), programs.size());
    for (std::size_t i = 0; i < files.size(); ++i)
        EXPECT_EQ(script.m_pFiles[i].text, files[i].c_str()) << i;
    for (std::size_t i = 0; i < programs.size(); ++i)
        EXPECT_EQ(script.m_pPrograms[i].text, programs[i].c_str()) << i;

    // Paths use "/"; command lines keep their quoting untouched.
    EXPECT_EQ(script.m_header.installDir, "C:/PROG/VIEWER/");
    EXPECT_EQ(script.m_header.notesFile, "./NOTES.TXT");
    EXPECT_EQ(script.m_header.configCommand, "config\\ --x");
}

TEST(CSetupScriptTest, TheDefaultScriptIsSetupScrInTheCurrentDirectory)
{
    CTempDir tmp;
    WriteScript(tmp / "Setup.Scr", Header("Viewer"), {Entry(0x11, "A -> B")});
    const auto saved = std::filesystem::current_path();
    std::filesystem::current_path(tmp.path());
    CFakeProgress prompt;
    CSetupScript script(prompt);
    const BOOL ok = script.ReadScript();
    // Restored before the ASSERT, which would return from the test and leave the whole process in
    // a directory that is about to be removed.
    std::filesystem::current_path(saved);
    ASSERT_TRUE(ok);
    EXPECT_EQ(script.m_nFiles, 1);
    EXPECT_EQ(script.m_nPrograms, 0);
}

TEST(CSetupScriptTest, AnUnreadableOrRefusedScriptSaysSoAndKeepsWhatWasRead)
{
    CTempDir tmp;
    WriteScript(tmp / "good", Header("Viewer"), {Entry(0x01, "A -> B"), Entry(0x20, "p")});
    // The flags say file, but the text has no " -> " to part source from destination.
    WriteScript(tmp / "no-arrow", Header("Other"), {Entry(0x01, "A B")});
    tmp.makeDir("a-directory");
    std::filesystem::copy_file(tmp / "good", tmp / "cut-short");
    // One byte less than a valid script is enough to have it refused.
    std::filesystem::resize_file(tmp / "cut-short", std::filesystem::file_size(tmp / "good") - 1);
    // Opening a FIFO for reading normally blocks until a writer comes, so a careless reader would
    // hang here instead of failing.
    ASSERT_EQ(mkfifo((tmp / "fifo").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", tmp / "zero");
    // 4 GiB is 2^32 bytes, a size whose low 32 bits are all zero.
    tmp.makeSparseFile("4G-of-zeros", 4LL << 30);
    std::vector<TScriptEntry> fifty;
    fifty.reserve(50);
    for (int i = 0; i < 50; ++i)
        fifty.push_back(Entry(0x20, "p" + std::to_string(i)));
    WriteScript(tmp / "script-then-zeros", Header("Long"), fifty);
    // Begins with a complete script of 50 entries and goes on with zeros up to 4 GiB; the valid
    // beginning must not get it accepted.
    std::filesystem::resize_file(tmp / "script-then-zeros", 4LL << 30);
    TScriptHeader noVersion = Header("Other");
    noVersion.version = "";
    WriteScript(tmp / "no-version", noVersion, {});
    CFakeProgress prompt;
    CSetupScript script(prompt);
    // Gives the object a state to lose: product Viewer, one file and one program. Each refused
    // script below must leave exactly that behind.
    ASSERT_TRUE(script.ReadScript((tmp / "good").c_str()));
    for (const char* name : {"missing", "no-arrow", "a-directory", "cut-short", "fifo", "zero",
                             "4G-of-zeros", "script-then-zeros", "no-version"}) {
        // Cleared for each file, so that the comparison below proves one message per attempt, not
        // just one in total.
        prompt.m_messages.clear();
        EXPECT_FALSE(script.ReadScript((tmp / name).c_str())) << name;
        EXPECT_EQ(prompt.m_messages, std::vector<std::string>{"Cannot read script file!"}) << name;
        EXPECT_EQ(script.m_header.productName, "Viewer") << name;
        EXPECT_EQ(script.m_nFiles, 1) << name;
        EXPECT_EQ(script.m_nPrograms, 1) << name;
    }
}

TEST(CSetupScriptTest, TheInstallRecordIsWrittenAndReadBack)
{
    CIsolatedHome home;
    CFakeProgress prompt;
    CSetupScript script(prompt);
    script.m_header.productName = "Viewer";
    CString dir = "unchanged", version = "unchanged";
    // With no record stored, the call fails and must not touch its output arguments.
    EXPECT_FALSE(script.ReadInstallRecord(dir, version));
    EXPECT_EQ(dir, "unchanged");
    EXPECT_EQ(version, "unchanged");
    EXPECT_FALSE(std::filesystem::exists(home.configDir())) << "reading creates nothing";

    ASSERT_TRUE(script.WriteInstallRecord("/opt/viewer", "4.00"));
    EXPECT_TRUE(std::filesystem::exists(home.configDir() + "/Quillan/Viewer.conf"));
    ASSERT_TRUE(script.ReadInstallRecord(dir, version));
    EXPECT_EQ(dir, "/opt/viewer");
    EXPECT_EQ(version, "4.00");

    // Another product has its own record.
    CSetupScript other(prompt);
    // The product name becomes part of a file name, so "." is stored as %2E and "/" as %2F. The
    // record then stays in the Quillan directory instead of landing one level up.
    other.m_header.productName = "../Viewer";
    EXPECT_FALSE(other.ReadInstallRecord(dir, version));
    ASSERT_TRUE(other.WriteInstallRecord("/elsewhere", "1"));
    EXPECT_TRUE(std::filesystem::exists(home.configDir() + "/Quillan/%2E%2E%2FViewer.conf"));
    // Read again after the other product was written, to show that its record did not replace this
    // one.
    ASSERT_TRUE(script.ReadInstallRecord(dir, version));
    EXPECT_EQ(dir, "/opt/viewer");
}

TEST(CSetupScriptTest, RoomIsCheckedInSixtyFourBits)
{
    CFakeProgress prompt;
    CSetupScript script(prompt);
    // Returns the function it replaces, which is kept for restoring at the end. The checks in
    // between are EXPECTs, which do not leave the test early.
    const CFreeSpace::QueryFunction original = CFreeSpace::SetQueryFunction(&FakeFree);
    struct Case
    {
        DWORD required;
        std::uint64_t free;
        bool room;
    };
    // Exactly enough is enough: 1000 free bytes hold 1000, 999 do not. Both multiples of 2^32 have
    // low halves of zero, so a comparison cut to 32 bits would refuse them.
    const Case kCases[] = {
        {0, 0, true},
        {1000, 999, false},
        {1000, 1000, true},
        {0xFFFFFFFF, 0xFFFFFFFEull, false},
        {0xFFFFFFFF, 5ull << 32, true}, // more than 4 GB free
        {1, 1ull << 32, true},          // would read as 0 in 32 bits
    };
    for (const Case& c : kCases) {
        script.m_header.requiredSpace = c.required;
        g_fakeFree = c.free;
        EXPECT_EQ(bool(script.HasRoomFor("/opt/x")), c.room) << c.required << " " << c.free;
    }
    CFreeSpace::SetQueryFunction(&FailedQuery);
    // Zero bytes fit anywhere, as the first case shows, so a refusal here can only come from the
    // failed query.
    script.m_header.requiredSpace = 0;
    EXPECT_FALSE(script.HasRoomFor("/opt/x")) << "a failed query refuses the directory";
    CFreeSpace::SetQueryFunction(original);
}

TEST(CSetupScriptTest, RunProgramReportsWhatCannotStart)
{
    CFakeProgress prompt;
    EXPECT_TRUE(CSetupScript::RunProgram("true", prompt));
    EXPECT_TRUE(prompt.m_messages.empty());
    // The message quotes the whole command line, arguments included, not just the program's name.
    EXPECT_FALSE(CSetupScript::RunProgram("kelvo-no-such-program --flag", prompt));
    EXPECT_EQ(
        prompt.m_messages,
        std::vector<std::string>{"Error running application: \"kelvo-no-such-program --flag\""});
}
