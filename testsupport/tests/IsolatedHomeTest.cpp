// SPDX-License-Identifier: MIT
#include "testsupport/IsolatedHome.h"

#include "testsupport/ChildProgram.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Checks that HOME and the XDG directories point into a temporary home, both for the whole test
// program and for the life of one CIsolatedHome. A child shell prints the variables with
// kPrintHome and Layout builds the text expected, so what is tested is the environment a started
// program inherits. Env turns an unset variable into an empty string.
std::string Env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool IsDir(const std::string& path)
{
    struct stat st
    {
    };
    // st is read only after stat has succeeded, so a path that is missing counts as no directory.
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// HOME and the XDG directories of this process, one a line.
const char* const kPrintHome =
    "echo \"$HOME\"; echo \"$XDG_CONFIG_HOME\"; echo \"$XDG_CACHE_HOME\"; "
    "echo \"$XDG_DATA_HOME\"; echo \"$XDG_STATE_HOME\"";

std::string Layout(const std::string& home)
{
    // The order must match the echo commands of kPrintHome, since the two texts are compared
    // whole.
    return home + "\n" + home + "/.config\n" + home + "/.cache\n" + home + "/.local/share\n" +
           home + "/.local/state\n";
}

} // namespace

TEST(IsolatedHomeTest, TheTestProgramRunsInAFreshHomeOfItsOwn)
{
    const std::string home = Env("HOME");
    // The password database gives the user's real home whatever HOME says.
    const passwd* pw = getpwuid(getuid());
    ASSERT_NE(pw, nullptr);
    EXPECT_NE(home, pw->pw_dir);
    EXPECT_NE(home.find("/kelvo-test-"), std::string::npos) << home;
    EXPECT_TRUE(IsDir(home)) << home;
    EXPECT_EQ(CChildProgram({"sh", "-c", kPrintHome}).run().out, Layout(home));
}

TEST(IsolatedHomeTest, AnotherHomeLastsForTheObjectsLifeAndTheOldComesBack)
{
    const std::string outer = Env("HOME");
    std::string inner;
    {
        const CIsolatedHome home;
        // A copy, because the path is still needed once home is destroyed.
        inner = home.path();
        EXPECT_EQ(home.configDir(), inner + "/.config");
        EXPECT_EQ(CChildProgram({"sh", "-c", kPrintHome}).run().out, Layout(inner));
    }
    EXPECT_NE(inner, outer);
    EXPECT_FALSE(IsDir(inner));
    EXPECT_EQ(CChildProgram({"sh", "-c", kPrintHome}).run().out, Layout(outer));
}

TEST(IsolatedHomeTest, ACommandLineTestGetsAFreshHomeAndKeepsItsStatus)
{
    const TChildOutput run =
        CChildProgram({WITH_TEMP_HOME, "sh", "-c", std::string(kPrintHome) + "; exit 5"}).run();
    EXPECT_EQ(run.status, 5);
    // The first line printed is HOME, the one way to learn which directory the wrapper made for
    // its command.
    const std::string home = run.out.substr(0, run.out.find('\n'));
    EXPECT_NE(home, Env("HOME"));
    EXPECT_NE(home.find("/kelvo-test-"), std::string::npos) << home;
    EXPECT_EQ(run.out, Layout(home));
    EXPECT_FALSE(IsDir(home)) << "removed after the command";
}
