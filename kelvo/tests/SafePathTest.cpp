// SPDX-License-Identifier: MIT
#include "kelvo/core/SafePath.h"

#include "testsupport/TempDir.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Checks that CSafePath reaches an entry below an open root directory name by name, and that it
// refuses links on the way, dots, empty names and entries that are not the ones scanned. SetUp
// builds a small tree in a temporary directory and opens its root, and the tests pass that
// descriptor along with a relative path. The identity they expect comes from a separate lstat of
// the same entry by its full path.
class SafePathTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_tmp.makeDir("root/a/b");
        m_tmp.writeFile("root/a/b/file", "123");
        m_tmp.makeDir("outside");
        // The link leads to a real directory outside root, so following it for a/link/x would give
        // ENOENT for the missing x, not the ENOTDIR expected.
        ASSERT_EQ(symlink((m_tmp / "outside").c_str(), (m_tmp / "root/a/link").c_str()), 0);
        m_root.reset(open((m_tmp / "root").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        ASSERT_TRUE(m_root.IsOpen());
    }

    TFileIdentity IdentityOf(const std::string& relative) const
    {
        struct stat st
        {
        };
        // lstat does not follow a link in last place, so a/link is compared by the link's own
        // identity.
        EXPECT_EQ(lstat((m_tmp / relative).c_str(), &st), 0) << relative;
        return TFileIdentity::Of(st);
    }

    CTempDir m_tmp;
    CFileDescriptor m_root;
};

TEST_F(SafePathTest, ReachesEntriesByNamesAndRefusesLinksDotsAndEmptyNames)
{
    struct Case
    {
        const char* relative;
        int nErrno;
        bool bDir;
        const char* name;
    };
    const Case kCases[] = {
        {"", 0, false, ""},
        {"a", 0, true, "a"},
        {"a/b", 0, true, "b"},
        {"a/b/file", 0, false, "file"},
        {"a/link", 0, false, "link"}, // the link itself, not where it leads
        {"a/link/x", ENOTDIR, false, nullptr},
        {"a/../a", EINVAL, false, nullptr},
        {"./a", EINVAL, false, nullptr},
        {"a//b", EINVAL, false, nullptr},
        {"a/", EINVAL, false, nullptr},
        {"a/missing", ENOENT, false, nullptr},
        {"a/b/file/x", ENOTDIR, false, nullptr},
    };
    for (const Case& c : kCases) {
        const CSafePath::TOpened opened = CSafePath::Open(m_root.get(), c.relative);
        EXPECT_EQ(opened.nErrno, c.nErrno) << c.relative;
        if (c.nErrno != 0)
            continue;
        EXPECT_EQ(opened.dir.IsOpen(), c.bDir) << c.relative;
        EXPECT_EQ(opened.strName, c.name) << c.relative;
        EXPECT_FALSE(opened.bOtherMount) << c.relative;
        EXPECT_EQ(opened.identity, IdentityOf(std::string("root/") + c.relative)) << c.relative;
    }
}

TEST_F(SafePathTest, AnEntryReplacedSinceTheScanIsRefused)
{
    const TFileIdentity scanned = IdentityOf("root/a/b");
    EXPECT_EQ(CSafePath::OpenAsScanned(m_root.get(), "a/b", scanned).nErrno, 0);
    // Moved, not deleted: the old directory keeps its inode, so the new a/b cannot be given the
    // same number and pass for it.
    ASSERT_EQ(rename((m_tmp / "root/a/b").c_str(), (m_tmp / "moved").c_str()), 0);
    m_tmp.makeDir("root/a/b");
    // A path with nothing at it counts as changed too: ESTALE, not ENOENT.
    for (const char* relative : {"a/b", "a/gone"}) {
        const CSafePath::TOpened opened = CSafePath::OpenAsScanned(m_root.get(), relative, scanned);
        EXPECT_EQ(opened.nErrno, ESTALE) << relative;
        EXPECT_FALSE(opened.dir.IsOpen() || opened.parent.IsOpen()) << relative;
    }
    EXPECT_EQ(CSafePath::ChangedText("/x/a/b"), "/x/a/b has changed since the scan; rescan first.");
}

} // namespace
