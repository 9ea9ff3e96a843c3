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
int OpenOnSameMount(const char* pszName, int flags)
{
    open_how how{};
    how.flags = static_cast<unsigned>(flags);
    how.resolve = RESOLVE_NO_XDEV;
    return static_cast<int>(syscall(SYS_openat2, AT_FDCWD, pszName, &how, sizeof how));
}

CChildDir::TOpened OpenWith(const char* pszName, int flags)
{
    CChildDir::TOpened opened;
    opened.fd = OpenOnSameMount(pszName, flags);
    if (opened.fd >= 0) {
        opened.bOtherMount = FALSE;
    } else if (errno == EXDEV || errno == ENOSYS) {
        opened.fd = open(pszName, flags);
    }
    return opened;
}

} // namespace

CChildDir::TOpened CChildDir::Open(LPCTSTR pszName)
{
    TOpened opened = OpenWith(pszName, kFlags);
    if (opened.fd >= 0 || errno != EACCES)
        return opened;
    opened = OpenWith(pszName, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    opened.bPathOnly = opened.fd >= 0;
    return opened;
}
