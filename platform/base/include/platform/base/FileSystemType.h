// SPDX-License-Identifier: MIT
#pragma once

#include "platform/base/Types.h"

// The kind of file system a directory lives on.
class CFileSystemType
{
public:
    // The statfs type of the file system holding the open descriptor fd, with
    // devtmpfs told apart from tmpfs (they share a magic number); 0 on failure.
    static long OfDescriptor(int fd);
    // TRUE for kernel pseudo file systems whose sizes are not disk usage
    // (proc, sysfs, devtmpfs, cgroup, ...). tmpfs holds real data and is not
    // one, nor autofs, where a real file system is mounted on demand.
    static BOOL IsPseudo(long nType);
    // TRUE for file systems of one device whose listings give each entry's
    // own inode number (a mount point's is that of the directory it covers):
    // there a sub-directory opened without crossing a mount has its parent's
    // device and the inode its parent's listing gave.
    static BOOL ListsOwnInodes(long nType);
};
