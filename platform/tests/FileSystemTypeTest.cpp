/*
 * Checks how CFileSystemType sorts file systems into pseudo ones and ones that hold data.
 * TypeOfPath turns a path into a type number by way of a descriptor, and the cases pass that
 * number to IsPseudo, for the machine's own mounts and for fresh ones.
 */
#include "platform/FileSystemType.h"

#include "testsupport/TempDir.h"

#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/mount.h>
#include <unistd.h>

namespace {

long TypeOfPath(const std::string& path)
{
    const int fd = open(path.c_str(), O_PATH | O_DIRECTORY);
    // -1 marks a path that did not open, apart from the 0 that OfDescriptor gives for a bad
    // descriptor.
    if (fd < 0)
        return -1;
    const long type = CFileSystemType::OfDescriptor(fd);
    close(fd);
    return type;
}

TEST(FileSystemTypeTest, KernelFileSystemsArePseudoDataHoldingOnesAreNot)
{
    struct Case
    {
        const char* path;
        BOOL bPseudo;
    };
    // Each mount point is checked only where this machine has it.
    const Case cases[] = {
        {"/proc", TRUE},    {"/sys", TRUE},      {"/dev", TRUE},
        {"/dev/pts", TRUE}, {"/dev/shm", FALSE}, {"/", FALSE},
    };
    int checked = 0;
    for (const Case& c : cases) {
        const long type = TypeOfPath(c.path);
        if (type <= 0)
            continue;
        ++checked;
        EXPECT_EQ(CFileSystemType::IsPseudo(type), c.bPseudo) << c.path << " type " << type;
    }
    // Skipped paths must not let the test pass with almost nothing checked.
    EXPECT_GE(checked, 3);
    TempDir tmp;
    EXPECT_FALSE(CFileSystemType::IsPseudo(TypeOfPath(tmp.path())));
}

TEST(FileSystemTypeTest, MountedHereOnlyByItsType)
{
    TempDir tmp;
    tmp.makeDir("proc");
    tmp.makeDir("shm");
    // Mounting needs privileges, so a refusal here skips the case instead of failing it.
    if (mount("proc", (tmp / "proc").c_str(), "proc", 0, nullptr) != 0)
        GTEST_SKIP() << "cannot mount here: " << errno;
    ASSERT_EQ(mount("tmpfs", (tmp / "shm").c_str(), "tmpfs", 0, nullptr), 0);
    // Mounted away from /proc, so only the type can give the answer.
    EXPECT_TRUE(CFileSystemType::IsPseudo(TypeOfPath(tmp / "proc")));
    EXPECT_FALSE(CFileSystemType::IsPseudo(TypeOfPath(tmp / "shm"))) << "tmpfs holds real data";
    umount((tmp / "proc").c_str());
    umount((tmp / "shm").c_str());
}

TEST(FileSystemTypeTest, UnknownDescriptorGivesZero)
{
    EXPECT_EQ(CFileSystemType::OfDescriptor(-1), 0);
    EXPECT_FALSE(CFileSystemType::IsPseudo(0));
}

} // namespace
