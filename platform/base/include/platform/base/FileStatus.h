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

    std::uint64_t m_qwSize = 0; // st_size: apparent bytes, 64-bit
    BOOL m_bIsDir = FALSE;
    BOOL m_bIsLink = FALSE;
};
