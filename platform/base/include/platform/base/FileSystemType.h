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
};
