// SPDX-License-Identifier: MIT
#include "platform/base/CurrentDir.h"

#include "testsupport/CurrentDirGuard.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace {

class CurrentDirTest : public ::testing::Test
{
protected:
    CTempDir m_tmp;
    CCurrentDirGuard m_guard; // restores before the tree goes
};

TEST_F(CurrentDirTest, SetThenGetGivesTheFullPath)
{
    m_tmp.makeDir("a/b");
    ASSERT_TRUE(CCurrentDir::Set((m_tmp / "a/b").c_str()));
    EXPECT_EQ(CCurrentDir::Get(), CString(m_tmp / "a/b"));
    // The relative path starts from "a/b", set just before, so this also shows that the first call
    // really moved the process.
    ASSERT_TRUE(CCurrentDir::Set(".."));
    EXPECT_EQ(CCurrentDir::Get(), CString(m_tmp / "a"));
    ASSERT_TRUE(CCurrentDir::Set("/"));
    EXPECT_EQ(CCurrentDir::Get(), "/");
}

TEST_F(CurrentDirTest, PathsBeyondTheKernelLimitWork)
{
    const std::string name(200, 'n');
    // Thirty names of 200 characters with their slashes add 30 * 201 = 6030 characters, past the
    // 4096 of PATH_MAX, though each name is within the usual limit of 255.
    const std::string deep = m_tmp.makeChain("", name, 30);
    ASSERT_GT(deep.size(), 4096u);

    ASSERT_TRUE(CCurrentDir::Set(deep.c_str()));
    EXPECT_EQ(CCurrentDir::Get().str(), deep);
    ASSERT_TRUE(CCurrentDir::Set((m_tmp.path() + "/" + name).c_str()));
    // The 2 covers the slashes before and after the first name. What remains is 29 names, or 5828
    // characters, so the relative path is too long for one call as well.
    ASSERT_TRUE(CCurrentDir::Set(deep.substr(m_tmp.path().size() + name.size() + 2).c_str()))
        << "relative long path";
    EXPECT_EQ(CCurrentDir::Get().str(), deep);
}

TEST_F(CurrentDirTest, FailureLeavesTheCurrentDirectoryAlone)
{
    const std::string name(200, 'm');
    // The existing part alone is over 4096 characters, so a change made in several steps would
    // fail only after it had already moved.
    const std::string missingDeep =
        m_tmp.makeChain("", name, 25) + "/missing/" + std::string(300, 'x');
    m_tmp.writeFile("file", "x");
    ASSERT_TRUE(CCurrentDir::Set(m_tmp.path().c_str()));

    const std::string cases[] = {"", m_tmp / "nothing-here", m_tmp / "file", missingDeep};
    for (const std::string& path : cases) {
        EXPECT_FALSE(CCurrentDir::Set(path.c_str())) << path.size();
        EXPECT_EQ(CCurrentDir::Get(), CString(m_tmp.path())) << path.size();
    }
    EXPECT_FALSE(CCurrentDir::Set(nullptr));
}

} // namespace
