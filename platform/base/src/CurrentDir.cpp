// SPDX-License-Identifier: MIT
#include "platform/base/CurrentDir.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

struct CFreeDeleter
{
    void operator()(char* p) const { std::free(p); }
};

// Enters path step by step; every step stays below the kernel's length limit
// because it names a single component.
bool SetByComponents(const std::string& path)
{
    std::size_t from = 0;
    if (!path.empty() && path[0] == '/') {
        if (chdir("/") != 0)
            return false;
        from = 1;
    }
    while (from < path.size()) {
        std::size_t slash = path.find('/', from);
        if (slash == std::string::npos)
            slash = path.size();
        if (slash > from && chdir(path.substr(from, slash - from).c_str()) != 0)
            return false;
        from = slash + 1;
    }
    return true;
}

} // namespace

CString CCurrentDir::Get()
{
    // glibc walks up by itself when the path exceeds the kernel's limit.
    std::unique_ptr<char, CFreeDeleter> path(getcwd(nullptr, 0));
    return path ? CString(path.get()) : CString();
}

BOOL CCurrentDir::Set(LPCTSTR pszPath)
{
    if (!pszPath || !*pszPath) {
        errno = ENOENT; // what chdir says of an empty path
        return FALSE;
    }
    if (chdir(pszPath) == 0)
        return TRUE;
    if (errno != ENAMETOOLONG)
        return FALSE;
    const int saved = open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (saved < 0)
        return FALSE;
    const bool ok = SetByComponents(pszPath);
    if (!ok)
        (void)!fchdir(saved);
    close(saved);
    return ok ? TRUE : FALSE;
}
