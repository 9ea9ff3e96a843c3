// SPDX-License-Identifier: MIT
#include "platform/base/Directory.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

BOOL CDirectory::Exists(LPCTSTR pszPath)
{
    struct stat st
    {
    };
    return pszPath && *pszPath && stat(pszPath, &st) == 0 && S_ISDIR(st.st_mode) &&
           access(pszPath, X_OK) == 0;
}

BOOL CDirectory::Create(LPCTSTR pszPath)
{
    if (!pszPath || !*pszPath)
        return FALSE;
    const std::string path = pszPath;
    // Each level from the top down; a level another process makes meanwhile
    // counts as made.
    for (std::size_t pos = path.find('/', 1);; pos = path.find('/', pos + 1)) {
        const std::string level = path.substr(0, pos);
        if (!level.empty() && level.back() != '/' && mkdir(level.c_str(), 0777) != 0 &&
            errno != EEXIST)
            break;
        if (pos == std::string::npos)
            break;
    }
    return Exists(pszPath);
}

namespace {

constexpr int kDirFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// The level name beneath dir, made first when it is missing; a level another
// process makes meanwhile counts as made. A link fails with ELOOP, whatever
// it points at.
int OpenLevel(int dir, const std::string& name)
{
    int fd = openat(dir, name.c_str(), kDirFlags);
    if (fd < 0 && errno == ENOENT && (mkdirat(dir, name.c_str(), 0777) == 0 || errno == EEXIST))
        fd = openat(dir, name.c_str(), kDirFlags);
    struct stat st
    {
    };
    if (fd < 0 && errno == ENOTDIR && fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISLNK(st.st_mode))
        errno = ELOOP;
    return fd;
}

} // namespace

// Level by level with O_NOFOLLOW: a link anywhere below the base fails
// instead of carrying the walk elsewhere, and ".." goes back up the levels
// already open rather than through the file system.
CFileDescriptor CDirectory::OpenBeneath(LPCTSTR pszBase, LPCTSTR pszRelative, int& nError)
{
    std::vector<CFileDescriptor> levels;
    levels.emplace_back(open(pszBase ? pszBase : "", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!levels.back().IsOpen()) {
        nError = errno;
        return {};
    }
    const std::string_view path = pszRelative ? pszRelative : "";
    for (std::size_t start = 0; start <= path.size();) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos)
            end = path.size();
        const std::string name(path.substr(start, end - start));
        start = end + 1;
        if (name.empty() || name == ".")
            continue;
        if (name == "..") {
            if (levels.size() == 1) {
                nError = EXDEV;
                return {};
            }
            levels.pop_back();
            continue;
        }
        CFileDescriptor level(OpenLevel(levels.back().get(), name));
        if (!level.IsOpen()) {
            nError = errno;
            return {};
        }
        levels.push_back(std::move(level));
    }
    nError = 0;
    return std::move(levels.back());
}
