// SPDX-License-Identifier: MIT
#pragma once

#include "platform/base/Types.h"

#include <cstdint>

// The status of one file system entry. Symbolic links are never followed: a
// link reports its own size.
class CFileStatus
{
public:
    // Status of pszPath (absolute or relative to the current directory).
    static BOOL Get(LPCTSTR pszPath, CFileStatus& status);
    // Status of pszName relative to the open directory descriptor dirFd.
    static BOOL GetAt(int dirFd, LPCTSTR pszName, CFileStatus& status);
    // Status of what the open descriptor fd refers to, wherever it is now.
    static BOOL OfDescriptor(int fd, CFileStatus& status);

    // Device and inode together name one file for as long as it exists,
    // whatever it is renamed to.
    bool IsSameFile(const CFileStatus& other) const
    {
        return m_qwDevice == other.m_qwDevice && m_qwInode == other.m_qwInode;
    }

    std::uint64_t m_qwSize = 0; // st_size: apparent bytes, 64-bit
    BOOL m_bIsDir = FALSE;
    BOOL m_bIsLink = FALSE;
    std::uint64_t m_qwDevice = 0;    // st_dev
    std::uint64_t m_qwInode = 0;     // st_ino
    std::uint64_t m_qwAllocated = 0; // st_blocks x 512: the bytes it holds on disk
    std::uint64_t m_qwLinks = 0;     // st_nlink: the names it has
};
