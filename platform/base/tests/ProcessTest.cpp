// SPDX-License-Identifier: MIT
#include "platform/base/Process.h"

#include "testsupport/ReadAll.h"
#include "testsupport/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void WriteScript(const std::string& path, const std::string& body)
{
    // The stream is a temporary, closed at the end of this statement. The script is therefore
    // complete before anything runs it; Linux refuses to execute a file that is still open for
    // writing.
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    ASSERT_EQ(chmod(path.c_str(), 0755), 0);
}

// Runs the test inside a scratch directory, with PATH and the current
// directory restored afterwards.
class CProcessTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_savedDir = std::filesystem::current_path();
        // Copied into a string, because a later setenv may invalidate the pointer getenv returned.
        m_savedPath = std::getenv("PATH");
        ASSERT_EQ(chdir(m_tmp.path().c_str()), 0);
    }
    void TearDown() override
    {
        // Runs before the members are destroyed, so the process has left the scratch directory by
        // the time m_tmp goes.
        ASSERT_EQ(chdir(m_savedDir.c_str()), 0);
        setenv("PATH", m_savedPath.c_str(), 1);
        // The probe lies outside the scratch directory. Left behind, it would win the lookup of
        // that name in a later run.
        if (!m_ownDirProbe.empty())
            unlink(m_ownDirProbe.c_str());
    }

    CTempDir m_tmp;
    std::filesystem::path m_savedDir;
    std::string m_savedPath;
    std::string m_ownDirProbe; // a program placed beside the test binary
};

} // namespace

TEST_F(CProcessTest, SplitsByShellQuotingWithoutExpansion)
{
    // Records its arguments; run directly, so no shell sees the command line.
    WriteScript(m_tmp / "args", "for a in \"$@\"; do printf '%s|' \"$a\"; done > out");
    // Gives the variable a value, so an expansion would show as "expanded" where the table expects
    // the literal text.
    setenv("KELVO_PROBE", "expanded", 1);
    struct Case
    {
        const char* command;
        const char* arguments;
    };
    // The script ends each argument with "|", which makes the boundaries visible: two spaces still
    // separate just "a" and "b", and the adjacent quoted pieces 'it''s' join into "its".
    const Case kCases[] = {
        {"./args a  b", "a|b|"},
        {"./args 'one word' \"two words\"", "one word|two words|"},
        {"./args back\\ slash \"q\\\"uote\" 'it''s'", "back slash|q\"uote|its|"},
        {"./args $KELVO_PROBE '*' ~ `id`", "$KELVO_PROBE|*|~|`id`|"},
        {"./args a;b > file", "a;b|>|file|"},
        // "#" is an ordinary character, never the start of a comment.
        {"./args #1 a#b # '#q' \"#d\" \\#e", "#1|a#b|#|#q|#d|#e|"},
    };
    for (const Case& c : kCases) {
        ASSERT_TRUE(CProcess::Run(c.command)) << c.command;
        EXPECT_EQ(ReadAll(m_tmp / "out"), c.arguments) << c.command;
    }
}

TEST_F(CProcessTest, InheritsDirectoryAndEnvironmentAndReadsTheNullDevice)
{
    setenv("KELVO_PROBE", "inherited", 1);
    // cat would wait for ever on a terminal or an open pipe.
    ASSERT_TRUE(CProcess::Run("sh -c 'pwd > where; echo $KELVO_PROBE >> where; cat > input'"));
    // The child shell expands the variable, so "inherited" shows that the environment reached it.
    // canonical() resolves symbolic links to match the physical directory that pwd prints.
    EXPECT_EQ(ReadAll(m_tmp / "where"),
              std::filesystem::canonical(m_tmp.path()).string() + "\ninherited\n");
    EXPECT_EQ(ReadAll(m_tmp / "input"), "");
}

TEST_F(CProcessTest, BlocksUntilTheProgramEnds)
{
    // The delay makes a Run that returned early read "late" before it is written.
    ASSERT_TRUE(CProcess::Run("sh -c 'sleep 0.3; echo done > late'"));
    EXPECT_EQ(ReadAll(m_tmp / "late"), "done\n");
}

// Works from the lowest priority to the highest: each step adds a copy that must win while the
// earlier ones stay in place, and the word in "who" tells which copy ran.
TEST_F(CProcessTest, LooksUpOwnDirectoryThenCurrentDirectoryThenPath)
{
    m_tmp.makeDir("bin");
    WriteScript(m_tmp / "bin/kelvo-probe-tool", "echo path > who");
    setenv("PATH", (m_tmp / "bin").c_str(), 1);
    ASSERT_TRUE(CProcess::Run("kelvo-probe-tool"));
    EXPECT_EQ(ReadAll(m_tmp / "who"), "path\n");

    WriteScript(m_tmp / "kelvo-probe-tool", "echo current > who");
    ASSERT_TRUE(CProcess::Run("kelvo-probe-tool"));
    EXPECT_EQ(ReadAll(m_tmp / "who"), "current\n");

    const std::filesystem::path own = std::filesystem::read_symlink("/proc/self/exe");
    // Recorded before the script is written, so TearDown removes it even when a later assertion
    // ends the test.
    m_ownDirProbe = (own.parent_path() / "kelvo-probe-tool").string();
    WriteScript(m_ownDirProbe, "echo own > who");
    ASSERT_TRUE(CProcess::Run("kelvo-probe-tool"));
    EXPECT_EQ(ReadAll(m_tmp / "who"), "own\n");
}

TEST_F(CProcessTest, ReportsWhatCannotStart)
{
    m_tmp.writeFile("not-executable", "#!/bin/sh\n");
    m_tmp.makeDir("a-directory");
    m_tmp.writeFile("bad-interpreter", "#!/no/such/interpreter\n");
    // With the execute bit set, this file fails only when the kernel looks for its interpreter, so
    // Run has to report a failure of the exec itself.
    ASSERT_EQ(chmod((m_tmp / "bad-interpreter").c_str(), 0755), 0);
    const char* kCommands[] = {
        "",
        "   ",
        "kelvo-no-such-program-anywhere",
        "./not-executable",
        "not-executable",
        "./a-directory",
        "./bad-interpreter",
        "'unterminated quote",
        "/no/such/dir/program",
    };
    for (const char* command : kCommands)
        EXPECT_FALSE(CProcess::Run(command)) << '"' << command << '"';
    EXPECT_FALSE(CProcess::Run(nullptr));
    // A program that runs and fails still started.
    EXPECT_TRUE(CProcess::Run("false"));
}
