// SPDX-License-Identifier: MIT
#pragma once

#include "FloorCounts.h"
#include "platform/base/FileDescriptor.h"

#include <string>
#include <vector>

// One directory of the floor walks: opened relative to its parent's
// descriptor, never through a symbolic link, and read with getdents64, each
// regular file sized by fstatat on the directory's descriptor. Nothing else is
// done per entry, which is what makes the walks a floor.
class CFloorDir
{
public:
    // parentFd is AT_FDCWD when name is a path.
    CFloorDir(int parentFd, const char* name);

    bool IsOpen() const { return m_fd.IsOpen(); }
    int Fd() const { return m_fd.get(); }

    // Reads the whole listing: counts the directory and its regular files in
    // counts and appends the names of its sub-directories to subdirs.
    void Read(TFloorCounts& counts, std::vector<std::string>& subdirs) const;

private:
    void AddEntry(const char* name, unsigned char type, TFloorCounts& counts,
                  std::vector<std::string>& subdirs) const;

    CFileDescriptor m_fd;
};
