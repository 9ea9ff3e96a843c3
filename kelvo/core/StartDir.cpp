// SPDX-License-Identifier: MIT
#include "kelvo/core/StartDir.h"

#include "platform/base/CurrentDir.h"
#include "platform/base/FileDescriptor.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// A removed directory can still be entered through a relative path (".",
// when it was current, or a descriptor's leftovers), but it has no path left
// and no links: its scan would report a nameless, empty tree.
bool CStartDir::IsRemoved()
{
    struct stat st = {};
    if (stat(".", &st) == 0 && st.st_nlink == 0)
        return true;
    errno = 0;
    return CCurrentDir::Get().IsEmpty() && errno == ENOENT;
}

std::string CStartDir::Enter(const char* pszPath)
{
    const CFileDescriptor before(open(".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!CCurrentDir::Set(pszPath))
        return std::strerror(errno);
    if (!IsRemoved())
        return {};
    if (before.IsOpen())
        (void)!fchdir(before.get());
    return "the directory was removed";
}
