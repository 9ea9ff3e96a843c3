// SPDX-License-Identifier: MIT
#include "platform/base/FileStatus.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace {

void Fill(const struct stat& st, CFileStatus& status)
{
    status.m_qwSize = static_cast<std::uint64_t>(st.st_size);
    status.m_bIsDir = S_ISDIR(st.st_mode) ? TRUE : FALSE;
    status.m_bIsLink = S_ISLNK(st.st_mode) ? TRUE : FALSE;
    status.m_qwDevice = static_cast<std::uint64_t>(st.st_dev);
    status.m_qwInode = static_cast<std::uint64_t>(st.st_ino);
    // st_blocks counts 512-byte units whatever the file system's block size.
    status.m_qwAllocated = static_cast<std::uint64_t>(st.st_blocks) * 512;
    status.m_qwLinks = static_cast<std::uint64_t>(st.st_nlink);
}

BOOL StatAt(int dirFd, const char* pszName, CFileStatus& status)
{
    struct stat st
    {
    };
    // AT_SYMLINK_NOFOLLOW describes a link itself, which is what lets m_bIsLink become TRUE;
    // following it would report the target's size and type. On failure status keeps its former
    // contents.
    if (!pszName || fstatat(dirFd, pszName, &st, AT_SYMLINK_NOFOLLOW) != 0)
        return FALSE;
    Fill(st, status);
    return TRUE;
}

} // namespace

BOOL CFileStatus::Get(LPCTSTR pszPath, CFileStatus& status)
{
    // AT_FDCWD makes a relative path start at the current directory; for an absolute path the
    // descriptor plays no part.
    return StatAt(AT_FDCWD, pszPath, status);
}

BOOL CFileStatus::GetAt(int dirFd, LPCTSTR pszName, CFileStatus& status)
{
    return StatAt(dirFd, pszName, status);
}

BOOL CFileStatus::OfDescriptor(int fd, CFileStatus& status)
{
    struct stat st
    {
    };
    // An open descriptor normally refers to a link's target, so m_bIsLink stays FALSE unless fd
    // was opened on the link itself.
    if (fstat(fd, &st) != 0)
        return FALSE;
    Fill(st, status);
    return TRUE;
}
