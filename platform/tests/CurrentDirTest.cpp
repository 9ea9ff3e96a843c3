/*
 * Changes the process's real current directory through CCurrentDir and reads it back, for ordinary
 * paths, paths over 4096 bytes and paths that must fail. The fixture saves the starting directory
 * and returns to it after each case.
 */
#include "platform/CurrentDir.h"

#include "testsupport/TempDir.h"

#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace {

// Puts the current directory back however a case ends.
class CurrentDirTest : public ::testing::Test
{
protected:
    void SetUp() override { m_saved = CCurrentDir::Get(); }
    // Runs before the members are destroyed, so the process has left m_tmp by the time that goes.
    void TearDown() override { ASSERT_EQ(chdir(m_saved.c_str()), 0); }

    CString m_saved;
    TempDir m_tmp;
};

TEST_F(CurrentDirTest, SetThenGetGivesTheFullPath)
{
    m_tmp.makeDir("a/b");
    ASSERT_TRUE(CCurrentDir::Set((m_tmp / "a/b").c_str()));
    EXPECT_EQ(CCurrentDir::Get(), CString(m_tmp / "a/b"));
    ASSERT_TRUE(CCurrentDir::Set(".."));
    EXPECT_EQ(CCurrentDir::Get(), CString(m_tmp / "a"));
    ASSERT_TRUE(CCurrentDir::Set("/"));
    EXPECT_EQ(CCurrentDir::Get(), "/");
}

TEST_F(CurrentDirTest, PathsBeyondTheKernelLimitWork)
{
    // Each name fits a 255-byte component, but 30 of them with their slashes add 30 * 201 = 6030
    // bytes.
    const std::string name(200, 'n');
    m_tmp.makeChain("", name, 30);
    std::string deep = m_tmp.path();
    for (int i = 0; i < 30; ++i)
        deep += "/" + name;
    ASSERT_GT(deep.size(), 4096u);

    ASSERT_TRUE(CCurrentDir::Set(deep.c_str()));
    EXPECT_EQ(CCurrentDir::Get().str(), deep);
    ASSERT_TRUE(CCurrentDir::Set((m_tmp.path() + "/" + name).c_str()));
    // Skips the temporary path, one name and two slashes; the 29 names left still make 5828 bytes,
    // so the relative path is over the limit too.
    ASSERT_TRUE(CCurrentDir::Set(deep.substr(m_tmp.path().size() + name.size() + 2).c_str()))
        << "relative long path";
    EXPECT_EQ(CCurrentDir::Get().str(), deep);
}

TEST_F(CurrentDirTest, FailureLeavesTheCurrentDirectoryAlone)
{
    const std::string name(200, 'm');
    m_tmp.makeChain("", name, 25);
    std::string missingDeep = m_tmp.path();
    for (int i = 0; i < 25; ++i)
        missingDeep += "/" + name;
    missingDeep += "/missing/" + std::string(300, 'x');
    m_tmp.writeFile("file", "x");
    ASSERT_TRUE(CCurrentDir::Set(m_tmp.path().c_str()));

    // The last path exists for 25 levels and fails only after them, so a change made in stages
    // would show up as a wrong directory below.
    const std::string cases[] = {"", m_tmp / "nothing-here", m_tmp / "file", missingDeep};
    for (const std::string& path : cases) {
        EXPECT_FALSE(CCurrentDir::Set(path.c_str())) << path.size();
        EXPECT_EQ(CCurrentDir::Get(), CString(m_tmp.path())) << path.size();
    }
    EXPECT_FALSE(CCurrentDir::Set(nullptr));
}

} // namespace
