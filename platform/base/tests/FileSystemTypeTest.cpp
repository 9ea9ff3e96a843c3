// SPDX-License-Identifier: MIT
#include "platform/base/FileSystemType.h"

#include "testsupport/TempDir.h"

#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/mount.h>
#include <unistd.h>
#include <utility>

namespace {

long TypeOfPath(const std::string& path)
{
    const int fd = open(path.c_str(), O_PATH | O_DIRECTORY);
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
    EXPECT_GE(checked, 3);
    TempDir tmp;
    EXPECT_FALSE(CFileSystemType::IsPseudo(TypeOfPath(tmp.path())));
}

// Unmounts when the case ends, however it ends, before the tree is removed.
struct TMount
{
    std::string path;
    bool bMounted;
    TMount(const char* type, std::string where)
        : path(std::move(where)), bMounted(mount(type, path.c_str(), type, 0, nullptr) == 0)
    {
    }
    ~TMount()
    {
        if (bMounted)
            umount2(path.c_str(), MNT_DETACH);
    }
};

TEST(FileSystemTypeTest, MountedHereOnlyByItsType)
{
    TempDir tmp;
    for (const char* d : {"proc", "shm", "dev"})
        tmp.makeDir(d);
    const TMount proc("proc", tmp / "proc");
    if (!proc.bMounted)
        GTEST_SKIP() << "cannot mount here: " << errno;
    const TMount shm("tmpfs", tmp / "shm");
    // devtmpfs reports the magic number of tmpfs; the mount table tells them apart.
    const TMount dev("devtmpfs", tmp / "dev");
    ASSERT_TRUE(shm.bMounted && dev.bMounted);
    EXPECT_TRUE(CFileSystemType::IsPseudo(TypeOfPath(tmp / "proc")));
    EXPECT_FALSE(CFileSystemType::IsPseudo(TypeOfPath(tmp / "shm"))) << "tmpfs holds real data";
    EXPECT_TRUE(CFileSystemType::IsPseudo(TypeOfPath(tmp / "dev")));
}

TEST(FileSystemTypeTest, UnknownDescriptorGivesZero)
{
    EXPECT_EQ(CFileSystemType::OfDescriptor(-1), 0);
    EXPECT_FALSE(CFileSystemType::IsPseudo(0));
}

} // namespace
