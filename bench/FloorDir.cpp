// SPDX-License-Identifier: MIT
#include "FloorDir.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

// Reads a directory in batches of raw records and sorts its entries by their listed type:
// directories are named for the caller to open later, regular files are sized at once, and other
// known types are dropped without a stat.
CFloorDir::CFloorDir(int parentFd, const char* name)
    : m_fd(openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC))
{
}

void CFloorDir::Read(TFloorCounts& counts, std::vector<std::string>& subdirs) const
{
    alignas(dirent64) std::array<char, 65536> buffer;
    for (;;) {
        const ssize_t nRead = getdents64(m_fd.get(), buffer.data(), buffer.size());
        // Zero ends the listing; an error ends it too, keeping what was counted so far.
        if (nRead <= 0) {
            counts.nFailures += nRead < 0 ? 1 : 0;
            break;
        }
        for (ssize_t offset = 0; offset < nRead;) {
            dirent64 entry; // copied, not cast: the buffer holds bytes, not dirent64 objects
            // Only the header before the name is copied: a record can be shorter than dirent64, so
            // a full copy could run past the buffer.
            std::memcpy(&entry, buffer.data() + offset, offsetof(dirent64, d_name));
            AddEntry(buffer.data() + offset + offsetof(dirent64, d_name), entry.d_type, counts,
                     subdirs);
            offset += entry.d_reclen;
        }
    }
    ++counts.nDirs;
}

void CFloorDir::AddEntry(const char* name, unsigned char type, TFloorCounts& counts,
                         std::vector<std::string>& subdirs) const
{
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
        return;
    if (type == DT_DIR) {
        subdirs.emplace_back(name);
        return;
    }
    // DT_UNKNOWN goes on to fstatat, whose mode then decides.
    if (type != DT_REG && type != DT_UNKNOWN)
        return;
    struct stat st;
    if (fstatat(m_fd.get(), name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
        ++counts.nFailures;
    } else if (S_ISREG(st.st_mode)) {
        counts.nBytes += static_cast<std::uint64_t>(st.st_size);
        ++counts.nFiles;
    } else if (S_ISDIR(st.st_mode)) {
        subdirs.emplace_back(name);
    }
}
