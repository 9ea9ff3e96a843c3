// SPDX-License-Identifier: MIT
#include "platform/base/FileSystemType.h"

#include "testsupport/TempDir.h"

#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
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

// The type the mount table names for the file system mounted at path, ""
// when path is no mount point (the last mount there is the one seen).
std::string MountedType(const std::string& path)
{
    std::ifstream in("/proc/self/mountinfo");
    std::string type;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string mountId, parentId, devId, root, mountPoint;
        fields >> mountId >> parentId >> devId >> root >> mountPoint;
        const std::size_t dash = line.find(" - ");
        if (mountPoint == path && dash != std::string::npos)
            type = line.substr(dash + 3, line.find(' ', dash + 3) - (dash + 3));
    }
    return type;
}

// Each well-known mount point is checked by the type this machine really
// mounts there (a chroot may have a plain /dev/shm, a container a tmpfs /dev).
TEST(FileSystemTypeTest, KernelFileSystemsArePseudoDataHoldingOnesAreNot)
{
    const std::map<std::string, BOOL> kPseudoByName = {
        {"proc", TRUE},    {"sysfs", TRUE},   {"devtmpfs", TRUE}, {"devpts", TRUE},
        {"cgroup", TRUE},  {"cgroup2", TRUE}, {"mqueue", TRUE},   {"tmpfs", FALSE},
        {"ext4", FALSE},   {"xfs", FALSE},    {"btrfs", FALSE},   {"overlay", FALSE},
        {"autofs", FALSE},
    };
    int checked = 0;
    for (const char* path : {"/proc", "/sys", "/dev", "/dev/pts", "/dev/shm", "/dev/mqueue", "/"}) {
        const auto known = kPseudoByName.find(MountedType(path));
        if (known == kPseudoByName.end())
            continue;
        ++checked;
        const long type = TypeOfPath(path);
        EXPECT_EQ(CFileSystemType::IsPseudo(type), known->second)
            << path << " is " << known->first << ", type " << type;
    }
    EXPECT_GE(checked, 2) << "/proc and / at least";
    CTempDir tmp;
    EXPECT_FALSE(CFileSystemType::IsPseudo(TypeOfPath(tmp.path())));
}

// An automount point holds a real file system once it is mounted, and the
// kernel's own pseudo file systems are never mounted on one. autofs cannot
// be mounted without its daemon, so its number stands for it.
TEST(FileSystemTypeTest, AnAutomountPointIsNotPseudo)
{
    constexpr long kAutofsMagic = 0x0187;
    EXPECT_FALSE(CFileSystemType::IsPseudo(kAutofsMagic));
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
    CTempDir tmp;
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
