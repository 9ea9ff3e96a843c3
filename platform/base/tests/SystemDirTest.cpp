// SPDX-License-Identifier: MIT
#include "platform/base/SystemDir.h"

#include "testsupport/AsNobody.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace {

// What Get() says as the user "nobody" with the given HOME, from a child
// process that drops its privileges first.
std::string SystemDirAsNobody(const std::string& home)
{
    return RunAsNobody([&] {
        setenv("HOME", home.c_str(), 1);
        return std::string(CSystemDir::Get().c_str());
    });
}

} // namespace

TEST(CSystemDirTest, RootGetsTheSharedLibraryDirectory)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root";
    EXPECT_EQ(CSystemDir::Get(), "/usr/local/lib");
}

TEST(CSystemDirTest, OtherUsersGetTheirOwnLibraryDirectory)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to become nobody";
    EXPECT_EQ(SystemDirAsNobody("/home/someone"), "/home/someone/.local/lib");
    EXPECT_EQ(SystemDirAsNobody("/home/someone/"), "/home/someone/.local/lib");
}
