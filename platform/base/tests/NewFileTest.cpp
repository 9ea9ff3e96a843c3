// SPDX-License-Identifier: MIT
#include "platform/base/NewFile.h"

#include "testsupport/NamesIn.h"
#include "testsupport/ReadAll.h"
#include "testsupport/TempDir.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// Writes files through CNewFile and watches the directory for names that should not be there,
// before, during and after the file takes its name. A hook, called just before an existing file is
// replaced, records the directory in globals, since the private directory is gone once Place
// returns. The last test removes what an interrupted run would leave. Hidden names are recognised
// by their prefix alone.
bool IsHidden(const std::string& name)
{
    return name.rfind(".setup-copy-", 0) == 0;
}

std::string g_watched;       // the directory the hook lists
Names g_seenBeforeReplacing; // what it held then
// Stays 0 when the hook is not called or finds no hidden name.
mode_t g_stageMode = 0;

// The mode has to be read here, while the hidden directory still exists; after the replacement
// there is nothing left to ask.
void ListAtTheSeam()
{
    g_seenBeforeReplacing = NamesIn(g_watched);
    for (const std::string& name : g_seenBeforeReplacing) {
        struct stat st
        {
        };
        const std::string path = std::filesystem::path(g_watched) / name;
        if (IsHidden(name) && stat(path.c_str(), &st) == 0)
            g_stageMode = st.st_mode;
    }
}

// Returns 0 or an error number. The final name comes in only at the last step, so a failure before
// it leaves an existing file of that name untouched.
int WriteAndPlace(int dirFd, const char* pszName, const std::string& content)
{
    CNewFile file;
    if (int error = file.Open(dirFd, 0644))
        return error;
    if (write(file.Descriptor(), content.data(), content.size()) != ssize_t(content.size()))
        return errno;
    return file.Place(pszName);
}

} // namespace

// A free name is taken in one step; a taken one through a private directory
// that only the replacing step shows, and that goes with it.
TEST(CNewFileTest, TakesItsNameWithoutShowingAnotherInTheDirectory)
{
    struct Case
    {
        const char* name;
        const char* existing; // nullptr: the name is free
        bool bStaged;
    };
    const Case kCases[] = {
        {"fresh", nullptr, false},
        {"replaced", "old content", true},
    };
    for (const Case& c : kCases) {
        CTempDir tmp;
        if (c.existing)
            tmp.writeFile(c.name, c.existing);
        g_watched = tmp.path();
        // The globals outlast a case, so without this reset a case that never calls the hook would
        // see the names of the one before.
        g_seenBeforeReplacing.clear();
        g_stageMode = 0;
        CNewFile::s_pfnBeforeReplacing = &ListAtTheSeam;
        const int dir = open(tmp.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(dir, 0);
        EXPECT_EQ(WriteAndPlace(dir, c.name, "new"), 0) << c.name;
        close(dir);
        // Cleared before the checks below, whose ASSERT can return early and would leave the hook
        // set for later tests.
        CNewFile::s_pfnBeforeReplacing = nullptr;

        EXPECT_EQ(ReadAll(tmp / c.name), "new") << c.name;
        EXPECT_EQ(NamesIn(tmp.path()), Names{c.name}) << c.name;
        // An empty record means that the hook was never called, which is how the free name shows
        // that it was placed in one step.
        EXPECT_EQ(!g_seenBeforeReplacing.empty(), c.bStaged) << c.name;
        if (c.bStaged) {
            // The two names are the private directory and the old file, which is still in place at
            // this moment.
            ASSERT_EQ(g_seenBeforeReplacing.size(), 2u) << c.name;
            EXPECT_TRUE(IsHidden(g_seenBeforeReplacing[0])) << g_seenBeforeReplacing[0];
            EXPECT_TRUE(S_ISDIR(g_stageMode)) << c.name;
            // Only the owner may enter, so other users cannot reach the finished file before it
            // has its name.
            EXPECT_EQ(g_stageMode & 0777, 0700u) << c.name;
        }
    }
}

TEST(CNewFileTest, ADirectoryIsNotReplacedAndNothingIsLeft)
{
    CTempDir tmp;
    tmp.makeDir("taken");
    const int dir = open(tmp.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(dir, 0);
    EXPECT_EQ(WriteAndPlace(dir, "taken", "new"), EISDIR);
    close(dir);
    // The file had been written in full before the name was refused, so this also shows that its
    // data left no name behind.
    EXPECT_EQ(NamesIn(tmp.path()), Names{"taken"});
    EXPECT_TRUE(std::filesystem::is_empty(tmp / "taken"));
}

// What a killed run leaves goes; a name a live writer holds locked, and
// names of any other pattern, stay.
TEST(CNewFileTest, RemoveLeftoversTakesOnlyUnlockedHiddenNames)
{
    CTempDir tmp;
    tmp.writeFile(".setup-copy-4242-5", "a finished file linked before its rename");
    tmp.makeDir(".setup-copy-4242-6");
    // A directory with content cannot be removed in one step, so this file has to go first; the
    // next directory covers the empty case.
    tmp.writeFile(".setup-copy-4242-6/file", "staged");
    tmp.makeDir(".setup-copy-4242-7");
    tmp.writeFile(".setup-copy-live", "held");
    tmp.writeFile(".setup-other", "not ours");
    tmp.writeFile("APP", "installed");
    const int held = open((tmp / ".setup-copy-live").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    // flock belongs to the open file, not to the process, so the lock also holds against another
    // open of the same file in this test. The descriptor must stay open until RemoveLeftovers has
    // returned.
    ASSERT_EQ(flock(held, LOCK_EX), 0);

    const int dir = open(tmp.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(dir, 0);
    CNewFile::RemoveLeftovers(dir);
    close(dir);
    close(held);
    EXPECT_EQ(NamesIn(tmp.path()), (Names{".setup-copy-live", ".setup-other", "APP"}));
}
