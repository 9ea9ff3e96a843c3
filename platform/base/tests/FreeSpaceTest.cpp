// SPDX-License-Identifier: MIT
#include "platform/base/FreeSpace.h"

#include "testsupport/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

// Compares the free space reported for a path with a direct statvfs, and checks that the function
// behind the query can be exchanged. The real queries cover existing, missing, relative and empty
// paths. The fake ones show which path arrives and that a failure is passed on. Both the current
// directory and the query function outlast a single call, so the tests that change them put them
// back.
std::uint64_t Available(const std::string& path)
{
    struct statvfs vfs
    {
    };
    EXPECT_EQ(statvfs(path.c_str(), &vfs), 0);
    // f_bavail counts the blocks open to ordinary users, in units of f_frsize. The first factor is
    // made 64 bits wide so that the product is too.
    return std::uint64_t{vfs.f_bavail} * vfs.f_frsize;
}

// Free space grows and shrinks under other processes; a query counts as the
// file system's when it lies within this of a direct statvfs.
constexpr std::uint64_t kSlack = 64ull << 20;

std::string g_lastQueried;

BOOL FakeQuery(LPCTSTR pszPath, std::uint64_t& qwFree)
{
    g_lastQueried = pszPath;
    // 5 TiB, too large for 32 bits, so a truncated result would show.
    qwFree = 5ull << 40;
    return TRUE;
}

BOOL FailingQuery(LPCTSTR, std::uint64_t&)
{
    return FALSE;
}

} // namespace

TEST(CFreeSpaceTest, QueriesTheDirectoryOrItsNearestExistingAncestor)
{
    CTempDir tmp;
    tmp.makeDir("sub");
    const std::uint64_t expected = Available(tmp.path());
    // All of these lie on one file system, so one expected value serves them. For "a/b/c/" no
    // level exists, and the search climbs to the temporary directory itself.
    const std::string kPaths[] = {tmp.path(), tmp / "sub", tmp / "missing", tmp / "a/b/c/",
                                  tmp / "sub/x/y"};
    for (const std::string& path : kPaths) {
        std::uint64_t free = 0;
        ASSERT_TRUE(CFreeSpace::Query(path.c_str(), free)) << path;
        EXPECT_NEAR(double(free), double(expected), double(kSlack)) << path;
    }
}

TEST(CFreeSpaceTest, RelativePathsStartAtTheCurrentDirectory)
{
    CTempDir tmp;
    const std::string saved = std::filesystem::current_path().string();
    ASSERT_EQ(chdir(tmp.path().c_str()), 0);
    std::uint64_t freeRelative = 0;
    std::uint64_t freeEmpty = 0;
    const BOOL okRelative = CFreeSpace::Query("not/yet/made", freeRelative);
    const BOOL okEmpty = CFreeSpace::Query("", freeEmpty);
    // The old directory comes back before the results are asserted, because a failed ASSERT
    // returns at once and would leave the process in the temporary directory.
    ASSERT_EQ(chdir(saved.c_str()), 0);
    ASSERT_TRUE(okRelative);
    ASSERT_TRUE(okEmpty);
    EXPECT_NEAR(double(freeRelative), double(Available(tmp.path())), double(kSlack));
    EXPECT_NEAR(double(freeEmpty), double(Available(tmp.path())), double(kSlack));
}

TEST(CFreeSpaceTest, TheQueryCanBeReplacedAndRestored)
{
    CFreeSpace::QueryFunction original = CFreeSpace::SetQueryFunction(&FakeQuery);
    std::uint64_t free = 0;
    EXPECT_TRUE(CFreeSpace::Query("/some/where", free));
    EXPECT_EQ(free, 5ull << 40);
    // The path does not exist, yet it arrives unchanged, so the search for an existing ancestor is
    // not done ahead of the replaced function.
    EXPECT_EQ(g_lastQueried, "/some/where");

    EXPECT_EQ(CFreeSpace::SetQueryFunction(&FailingQuery), &FakeQuery);
    EXPECT_FALSE(CFreeSpace::Query("/", free));

    // A null pointer brings the built-in query back, as the real figure for "/" then shows.
    CFreeSpace::SetQueryFunction(nullptr);
    EXPECT_TRUE(CFreeSpace::Query("/", free));
    EXPECT_NEAR(double(free), double(Available("/")), double(kSlack));
    CFreeSpace::SetQueryFunction(original);
}
