// SPDX-License-Identifier: MIT
#include "platform/base/DirListing.h"

#include "platform/base/FileStatus.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Reads a directory in blocks of raw kernel records and hands the entries out one at a time. Adopt
// makes the object close the descriptor later, while Borrow leaves that to the caller; both start
// by dropping the previous listing. Next walks the records in the buffer and calls Fill when they
// run out.
constexpr std::size_t kBufferBytes = 32768;

// The record layout of getdents64.
struct TKernelDirent
{
    ino64_t d_ino;
    off64_t d_off;
    unsigned short d_reclen;
    unsigned char d_type;
    char d_name[1];
};

bool IsDotOrDotDot(const char* name)
{
    return name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0));
}

} // namespace

BOOL CDirListing::Open(LPCTSTR pszPath)
{
    Close();
    if (!pszPath)
        return FALSE;
    const int fd = open(pszPath, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return fd >= 0 && Adopt(fd);
}

BOOL CDirListing::Adopt(int fd)
{
    if (!Borrow(fd))
        return FALSE;
    m_bOwned = true;
    return TRUE;
}

BOOL CDirListing::Borrow(int fd)
{
    Close();
    if (fd < 0)
        return FALSE;
    // The buffer outlives Close, so one object can list many directories with a single allocation.
    if (!m_buffer)
        m_buffer = std::make_unique_for_overwrite<char[]>(kBufferBytes);
    m_fd = fd;
    return TRUE;
}

void CDirListing::Close()
{
    if (m_fd >= 0 && m_bOwned)
        close(m_fd);
    m_fd = -1;
    m_bOwned = false;
    m_nErrno = 0;
    m_nFilled = 0;
    m_nNext = 0;
    m_bEnd = FALSE;
}

BOOL CDirListing::Fill()
{
    const long n = syscall(SYS_getdents64, m_fd, m_buffer.get(), kBufferBytes);
    m_nNext = 0;
    m_nFilled = n > 0 ? static_cast<std::size_t>(n) : 0;
    // End and error both stop Next for good; only m_nErrno tells them apart.
    m_bEnd = n <= 0;
    m_nErrno = n < 0 ? errno : 0;
    return !m_bEnd;
}

BOOL CDirListing::Next(TEntry& entry)
{
    if (m_fd < 0)
        return FALSE;
    for (;;) {
        if (m_nNext >= m_nFilled && (m_bEnd || !Fill()))
            return FALSE;
        const auto* e = reinterpret_cast<const TKernelDirent*>(m_buffer.get() + m_nNext);
        // Advances before the dot test, so that skipping an entry cannot loop on it.
        m_nNext += e->d_reclen;
        if (IsDotOrDotDot(e->d_name))
            continue;
        // The name lies in m_buffer, which the next Fill overwrites.
        entry.pszName = e->d_name;
        entry.qwInode = e->d_ino;
        if (e->d_type != DT_UNKNOWN) {
            entry.bIsDir = e->d_type == DT_DIR ? TRUE : FALSE;
        } else {
            // Some file systems leave the type out; ask without following links.
            CFileStatus status;
            entry.bIsDir = CFileStatus::GetAt(m_fd, e->d_name, status) && status.m_bIsDir;
        }
        return TRUE;
    }
}
