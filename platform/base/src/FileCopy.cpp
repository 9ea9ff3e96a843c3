// SPDX-License-Identifier: MIT
#include "platform/base/FileCopy.h"

#include "platform/base/FileDescriptor.h"
#include "platform/base/PathParts.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Removes the named temporary file unless it was renamed into place.
struct TempNameGuard
{
    TempNameGuard() = default;
    TempNameGuard(const TempNameGuard&) = delete;
    TempNameGuard& operator=(const TempNameGuard&) = delete;

    int dir = -1;
    std::string name;
    ~TempNameGuard()
    {
        if (!name.empty())
            unlinkat(dir, name.c_str(), 0);
    }
};

int CopyByReadWrite(int in, int out)
{
    char buf[1 << 16];
    for (;;) {
        const ssize_t n = read(in, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : 0;
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = write(out, buf + done, static_cast<std::size_t>(n - done));
            if (w < 0 && errno != EINTR)
                return errno;
            done += w > 0 ? w : 0;
        }
    }
}

// In-kernel copy where the file systems allow it; the plain loop otherwise.
int CopyContents(int in, int out)
{
    bool copiedAny = false;
    for (;;) {
        const ssize_t n = copy_file_range(in, nullptr, out, nullptr, 1 << 30, 0);
        if (n > 0) {
            copiedAny = true;
            continue;
        }
        if (n == 0)
            return 0;
        if (errno == EINTR)
            continue;
        if (copiedAny || (errno != EXDEV && errno != ENOSYS && errno != EINVAL &&
                          errno != EOPNOTSUPP && errno != EPERM))
            return errno;
        return CopyByReadWrite(in, out);
    }
}

// An unnamed file in dir where the file system has them, so a process
// killed mid-copy leaves nothing behind; otherwise a fresh hidden name that
// the guard removes on every way out but a kill.
int OpenTemporary(int dir, TempNameGuard& named)
{
    const int fd = openat(dir, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL))
        return fd;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name =
            ".setup-copy-" + std::to_string(getpid()) + "-" + std::to_string(attempt);
        const int named_fd =
            openat(dir, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (named_fd >= 0) {
            named.dir = dir;
            named.name = name;
            return named_fd;
        }
        if (errno != EEXIST)
            return -1;
    }
    return -1;
}

// Gives the finished file the name it goes by: an unnamed file is linked
// to a fresh hidden name first, which the rename then takes over.
int NameTemporary(int fd, int dir, TempNameGuard& named)
{
    if (!named.name.empty())
        return 0;
    const std::string name = ".setup-copy-" + std::to_string(getpid()) + "-" + std::to_string(fd);
    unlinkat(dir, name.c_str(), 0);
    const std::string proc = "/proc/self/fd/" + std::to_string(fd);
    if (linkat(AT_FDCWD, proc.c_str(), dir, name.c_str(), AT_SYMLINK_FOLLOW) != 0 &&
        linkat(fd, "", dir, name.c_str(), AT_EMPTY_PATH) != 0)
        return errno;
    named.dir = dir;
    named.name = name;
    return 0;
}

// The source is opened without waiting (a FIFO would block the open) and
// copied only when it is a regular file: a FIFO, a device or a socket has no
// end to copy up to.
int OpenSource(const char* source, CFileDescriptor& in, struct stat& st)
{
    in.reset(open(source, O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!in.IsOpen() || fstat(in.get(), &st) != 0)
        return errno;
    if (S_ISDIR(st.st_mode))
        return EISDIR;
    return S_ISREG(st.st_mode) ? 0 : EINVAL;
}

int FinishContents(int out, const struct stat& st)
{
    const timespec times[2] = {st.st_atim, st.st_mtim};
    if (fchmod(out, st.st_mode & 07777 & ~mode_t(S_ISUID | S_ISGID)) != 0 ||
        futimens(out, times) != 0 || fsync(out) != 0)
        return errno;
    return 0;
}

int CopyFile(const char* source, int dir, const char* name)
{
    CFileDescriptor in;
    struct stat st
    {
    };
    if (int error = OpenSource(source, in, st))
        return error;
    TempNameGuard named;
    CFileDescriptor out(OpenTemporary(dir, named));
    if (!out.IsOpen())
        return errno;
    if (int error = CopyContents(in.get(), out.get()))
        return error;
    if (int error = FinishContents(out.get(), st))
        return error;
    if (CFileCopy::s_pfnBeforeNaming)
        CFileCopy::s_pfnBeforeNaming();
    if (int error = NameTemporary(out.get(), dir, named))
        return error;
    if (close(out.release()) != 0)
        return errno;
    if (renameat(dir, named.name.c_str(), dir, name) != 0)
        return errno;
    named.name.clear();
    return fsync(dir) == 0 ? 0 : errno;
}

} // namespace

void (*CFileCopy::s_pfnBeforeNaming)() = nullptr;

BOOL CFileCopy::Copy(LPCTSTR pszSource, LPCTSTR pszDest, int& nError)
{
    if (!pszDest || !*pszDest) {
        nError = ENOENT;
        return FALSE;
    }
    const CFileDescriptor dirFd(
        open(CPathParts::Parent(pszDest).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dirFd.IsOpen()) {
        nError = errno;
        return FALSE;
    }
    return CopyInto(pszSource, dirFd.get(), CPathParts::Name(pszDest).c_str(), nError);
}

BOOL CFileCopy::CopyInto(LPCTSTR pszSource, int dirFd, LPCTSTR pszName, int& nError)
{
    if (!pszSource || !pszName || !*pszSource || !*pszName) {
        nError = ENOENT;
        return FALSE;
    }
    nError = CopyFile(pszSource, dirFd, pszName);
    return nError == 0;
}
