// SPDX-License-Identifier: MIT
#include "platform/base/ChildDir.h"

#include "testsupport/AsNobody.h"
#include "testsupport/CurrentDirGuard.h"
#include "testsupport/TempDir.h"

#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// "fd path-only other-mount", or "refused", for one name of the current directory.
std::string Describe(const char* name)
{
    const CChildDir::TOpened opened = CChildDir::Open(AT_FDCWD, name);
    if (opened.fd < 0)
        return "refused";
    close(opened.fd);
    return std::string("open") + (opened.bPathOnly ? " path-only" : "") +
           (opened.bOtherMount ? " other-mount" : "");
}

class ChildDirTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(chdir(m_tmp.path().c_str()), 0); }

    // Members are destroyed in reverse order, so m_guard goes before m_tmp; otherwise the tree
    // would be removed while the process still stands in it.
    CTempDir m_tmp;
    CCurrentDirGuard m_guard;
};

TEST_F(ChildDirTest, PlainDirectoriesLinksAndFiles)
{
    m_tmp.makeDir("dir");
    m_tmp.writeFile("file", "");
    // The target exists and is a directory, so the refusal can only be due to the link itself.
    ASSERT_EQ(symlink("dir", "link"), 0);
    EXPECT_EQ(Describe("dir"), "open");
    EXPECT_EQ(Describe("link"), "refused") << "links are never followed";
    EXPECT_EQ(Describe("file"), "refused");
    EXPECT_EQ(Describe("missing"), "refused");
}

TEST_F(ChildDirTest, NamesAreTakenRelativeToTheGivenDirectoryWithTheReasonOfARefusal)
{
    m_tmp.makeDir("parent/dir");
    m_tmp.makeDir("dir-in-current");
    m_tmp.writeFile("parent/file", "");
    ASSERT_EQ(symlink("dir", (m_tmp / "parent/link").c_str()), 0);
    // O_PATH is enough for a descriptor that serves only as the starting point of lookups.
    const int parent = open((m_tmp / "parent").c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(parent, 0);
    // "dir-in-current" exists in the current directory but not in parent, so ENOENT shows that the
    // lookup starts at the given descriptor. An expected 0 stands for success.
    const struct
    {
        const char* name;
        int nErrno;
    } cases[] = {
        {"dir", 0},          {"link", ENOTDIR},          {"file", ENOTDIR},
        {"missing", ENOENT}, {"dir-in-current", ENOENT},
    };
    for (const auto& c : cases) {
        const CChildDir::TOpened opened = CChildDir::Open(parent, c.name);
        EXPECT_EQ(opened.fd >= 0, c.nErrno == 0) << c.name;
        EXPECT_EQ(opened.nErrno, c.nErrno) << c.name;
        EXPECT_FALSE(opened.bPathOnly) << c.name;
        if (opened.fd >= 0)
            close(opened.fd);
    }
    close(parent);
}

TEST_F(ChildDirTest, TheRootOfAnotherMountIsMarked)
{
    m_tmp.makeDir("mnt");
    // Mounting needs privileges that a test run often lacks, so a failure skips the test.
    if (mount("tmpfs", "mnt", "tmpfs", 0, nullptr) != 0)
        GTEST_SKIP() << "cannot mount here: " << errno;
    const std::string seen = Describe("mnt");
    // The mount is undone before the check, so a failed expectation does not leave it behind;
    // MNT_DETACH works even if it is busy.
    umount2("mnt", MNT_DETACH);
    EXPECT_EQ(seen, "open other-mount");
}

TEST_F(ChildDirTest, RefusedRightsAsAnUnprivilegedUser)
{
    for (const char* d : {"search-only", "read-only", "none"})
        m_tmp.makeDir(d);
    // The other user needs search permission on the temporary directory, or none of the three
    // names could be reached.
    ASSERT_EQ(chmod(m_tmp.path().c_str(), 0755), 0);
    // 0111 grants searching without reading, 0444 reading without searching, and 0 neither, so the
    // two rights are tested apart.
    ASSERT_EQ(chmod("search-only", 0111), 0);
    ASSERT_EQ(chmod("read-only", 0444), 0);
    ASSERT_EQ(chmod("none", 0), 0);
    // Permission bits do not hold root back, so the opens run as another user, and the three
    // answers come back joined in one string.
    const std::string seen = RunAsNobody([] {
        return Describe("search-only") + ", " + Describe("read-only") + ", " + Describe("none");
    });
    // Only searching decides whether a directory can be entered; opening as a
    // path needs no right on the directory itself.
    EXPECT_EQ(seen, "open path-only, open, open path-only");
}

} // namespace
