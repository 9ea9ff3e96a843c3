// SPDX-License-Identifier: MIT
#include "platform/base/FileSystemType.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/vfs.h>
#include <utility>
#include <vector>

namespace {

constexpr long kTmpfsMagic = 0x01021994;
constexpr long kExtMagic = 0xEF53;
constexpr long kXfsMagic = 0x58465342;
constexpr long kDevtmpfs = 0x1373; // the old devfs magic, free on today's kernels

// Magic numbers of linux/magic.h. Not autofs: an automount point is where a
// real file system appears once mounted.
constexpr std::array<long, 17> kPseudoTypes = {
    0x9fa0,     // proc
    0x62656572, // sysfs
    kDevtmpfs,  // devtmpfs
    0x1cd1,     // devpts
    0x27e0eb,   // cgroup
    0x63677270, // cgroup2
    0x73636673, // securityfs
    0x64626720, // debugfs
    0x74726163, // tracefs
    0x6165676c, // pstore
    0xcafe4a11, // bpf
    0x62656570, // configfs
    0x65735543, // fusectl
    0x19800202, // mqueue
    0x42494e4d, // binfmt_misc
    0xde5e81e4, // efivarfs
    0x6e736673, // nsfs
};

// Whether the mount with device number dev is devtmpfs, from the mount table.
bool IsDevtmpfsMount(dev_t dev)
{
    std::ifstream in("/proc/self/mountinfo");
    const std::string id = std::to_string(major(dev)) + ":" + std::to_string(minor(dev));
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string mountId, parentId, devId;
        fields >> mountId >> parentId >> devId;
        if (devId != id)
            continue;
        const std::size_t dash = line.find(" - ");
        if (dash != std::string::npos && line.compare(dash + 3, 9, "devtmpfs ") == 0)
            return true;
    }
    return false;
}

// tmpfs directories are common (/tmp, /run); the mount table is read once per
// device, not once per directory. The walks that ask run on one thread.
bool IsDevtmpfs(int fd)
{
    static std::vector<std::pair<dev_t, bool>> cache;
    struct stat st
    {
    };
    if (fstat(fd, &st) != 0)
        return false;
    for (const auto& [dev, devtmpfs] : cache)
        if (dev == st.st_dev)
            return devtmpfs;
    const bool devtmpfs = IsDevtmpfsMount(st.st_dev);
    cache.emplace_back(st.st_dev, devtmpfs);
    return devtmpfs;
}

} // namespace

long CFileSystemType::OfDescriptor(int fd)
{
    struct statfs st
    {
    };
    if (fstatfs(fd, &st) != 0)
        return 0;
    const long type = st.f_type;
    if (type == kTmpfsMagic && IsDevtmpfs(fd))
        return kDevtmpfs;
    return type;
}

BOOL CFileSystemType::IsPseudo(long nType)
{
    return std::find(kPseudoTypes.begin(), kPseudoTypes.end(), nType) != kPseudoTypes.end();
}

BOOL CFileSystemType::ListsOwnInodes(long nType)
{
    return nType == kExtMagic || nType == kXfsMagic || nType == kTmpfsMagic;
}
