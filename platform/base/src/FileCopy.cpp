// SPDX-License-Identifier: MIT
#include "platform/base/FileCopy.h"

#include "platform/base/FileDescriptor.h"
#include "platform/base/NewFile.h"
#include "platform/base/PathParts.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Copies a regular file so that the destination name changes hands only once the new contents are
// complete. Copy opens the parent directory and passes on to CopyInto, where CopyFile checks the
// source, fills a CNewFile, sets its mode and times, syncs it and places it. The helpers return 0
// or an errno value, and the first failure ends the copy, leaving the CNewFile destructor to clean
// up.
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
        // Null offsets make the call use and advance both file positions, so each round continues
        // where the last one stopped, by at most 1 GiB.
        const ssize_t n = copy_file_range(in, nullptr, out, nullptr, 1 << 30, 0);
        if (n > 0) {
            copiedAny = true;
            continue;
        }
        if (n == 0)
            return 0;
        if (errno == EINTR)
            continue;
        // These errors mean the method is unsupported only while nothing has been copied; after
        // that they are reported as real failures.
        if (copiedAny || (errno != EXDEV && errno != ENOSYS && errno != EINVAL &&
                          errno != EOPNOTSUPP && errno != EPERM))
            return errno;
        return CopyByReadWrite(in, out);
    }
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
    // Set after the contents, because writing would change the modification time again.
    const timespec times[2] = {st.st_atim, st.st_mtim};
    // A source mode of 04755 becomes 0755. The sync comes last so that it covers the mode and
    // times too.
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
    CNewFile out;
    // Until FinishContents sets the final mode, only the owner has access.
    if (int error = out.Open(dir, 0600))
        return error;
    if (int error = CopyContents(in.get(), out.Descriptor()))
        return error;
    if (int error = FinishContents(out.Descriptor(), st))
        return error;
    if (CFileCopy::s_pfnBeforeNaming)
        CFileCopy::s_pfnBeforeNaming();
    return out.Place(name);
}

} // namespace

void (*CFileCopy::s_pfnBeforeNaming)() = nullptr;

BOOL CFileCopy::Copy(LPCTSTR pszSource, LPCTSTR pszDest, int& nError)
{
    if (!pszDest || !*pszDest) {
        nError = ENOENT;
        return FALSE;
    }
    // Stays open until CopyInto returns, as CNewFile needs it for placing the file.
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
    // A destination ending in "/" arrives here with an empty name and fails with ENOENT.
    if (!pszSource || !pszName || !*pszSource || !*pszName) {
        nError = ENOENT;
        return FALSE;
    }
    nError = CopyFile(pszSource, dirFd, pszName);
    return nError == 0;
}
