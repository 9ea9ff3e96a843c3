#include "platform/base/FileCopy.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class FileDescriptor
{
public:
    explicit FileDescriptor(int fd = -1) : m_fd(fd) {}
    ~FileDescriptor() { Close(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return m_fd; }
    // 0, or the errno of a failed close (a delayed write error).
    int Close()
    {
        const int result = m_fd >= 0 && close(m_fd) != 0 ? errno : 0;
        m_fd = -1;
        return result;
    }

private:
    int m_fd;
};

// Removes the temporary file unless it was renamed into place.
struct TempFileGuard
{
    std::string path;
    ~TempFileGuard()
    {
        if (!path.empty())
            unlink(path.c_str());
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

std::string DirectoryOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

int CopyFile(const char* source, const char* dest)
{
    FileDescriptor in(open(source, O_RDONLY | O_CLOEXEC));
    struct stat st
    {
    };
    if (in.Get() < 0 || fstat(in.Get(), &st) != 0)
        return errno;
    if (S_ISDIR(st.st_mode))
        return EISDIR;
    TempFileGuard temp{DirectoryOf(dest) + ".setup-copy-XXXXXX"};
    FileDescriptor out(mkostemp(temp.path.data(), O_CLOEXEC));
    if (out.Get() < 0) {
        temp.path.clear();
        return errno;
    }
    if (int error = CopyContents(in.Get(), out.Get()))
        return error;
    const timespec times[2] = {st.st_atim, st.st_mtim};
    if (fchmod(out.Get(), st.st_mode & 07777 & ~mode_t(S_ISUID | S_ISGID)) != 0 ||
        futimens(out.Get(), times) != 0)
        return errno;
    if (int error = out.Close())
        return error;
    if (rename(temp.path.c_str(), dest) != 0)
        return errno;
    temp.path.clear();
    return 0;
}

} // namespace

BOOL CFileCopy::Copy(LPCTSTR pszSource, LPCTSTR pszDest, int& nError)
{
    if (!pszSource || !pszDest || !*pszSource || !*pszDest) {
        nError = ENOENT;
        return FALSE;
    }
    nError = CopyFile(pszSource, pszDest);
    return nError == 0;
}
