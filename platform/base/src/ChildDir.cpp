// SPDX-License-Identifier: MIT
#include "platform/base/ChildDir.h"

#include <cerrno>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

constexpr int kFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// Opens without crossing a mount point, so that a directory of the same file
// system needs no question about its type; EXDEV says it is another mount.
int OpenOnSameMount(int dirFd, const char* pszName, int flags)
{
    open_how how{};
    how.flags = static_cast<unsigned>(flags);
    how.resolve = RESOLVE_NO_XDEV;
    return static_cast<int>(syscall(SYS_openat2, dirFd, pszName, &how, sizeof how));
}

CChildDir::TOpened OpenWith(int dirFd, const char* pszName, int flags)
{
    CChildDir::TOpened opened;
    opened.fd = OpenOnSameMount(dirFd, pszName, flags);
    if (opened.fd >= 0) {
        opened.bOtherMount = FALSE;
    } else if (errno == EXDEV || errno == ENOSYS) {
        opened.fd = openat(dirFd, pszName, flags);
    }
    opened.nErrno = opened.fd >= 0 ? 0 : errno;
    return opened;
}

} // namespace

CChildDir::TOpened CChildDir::Open(int nDirFd, LPCTSTR pszName)
{
    TOpened opened = OpenWith(nDirFd, pszName, kFlags);
    if (opened.fd >= 0 || opened.nErrno != EACCES)
        return opened;
    opened = OpenWith(nDirFd, pszName, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (opened.fd >= 0) {
        opened.bPathOnly = TRUE;
        opened.nErrno = EACCES; // it cannot be read
    }
    return opened;
}

int CChildDir::OpenPath(int nDirFd, LPCTSTR pszPath)
{
    open_how how{};
    how.flags = O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    how.resolve = RESOLVE_NO_SYMLINKS;
    return static_cast<int>(syscall(SYS_openat2, nDirFd, pszPath, &how, sizeof how));
}
