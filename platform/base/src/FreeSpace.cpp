// SPDX-License-Identifier: MIT
#include "platform/base/FreeSpace.h"

#include "platform/base/Directory.h"
#include "platform/base/PathParts.h"

#include <string>
#include <sys/statvfs.h>

namespace {

CFreeSpace::QueryFunction g_pfnQuery = &CFreeSpace::QueryFileSystem;

// The path itself when it exists, else the nearest ancestor that does; "."
// stands for the current directory.
std::string NearestExisting(std::string path)
{
    while (!path.empty() && !CDirectory::Exists(path.c_str())) {
        // Without this, the parent of "/data/new/" would be "/data/new", the same directory again.
        // With it, "/data/new/sub/" leads to "/data/new" and then "/data".
        while (path.size() > 1 && path.back() == '/')
            path.pop_back();
        path = CPathParts::Parent(path);
        if (path == "/" || path == ".")
            break;
    }
    return path.empty() ? "." : path;
}

} // namespace

BOOL CFreeSpace::QueryFileSystem(LPCTSTR pszPath, std::uint64_t& qwFree)
{
    struct statvfs vfs
    {
    };
    if (statvfs(NearestExisting(pszPath ? pszPath : "").c_str(), &vfs) != 0)
        return FALSE;
    // f_bavail counts the blocks open to unprivileged users in units of f_frsize: 1000 blocks of
    // 4096 give 4096000 bytes.
    qwFree = std::uint64_t{vfs.f_bavail} * vfs.f_frsize;
    return TRUE;
}

BOOL CFreeSpace::Query(LPCTSTR pszPath, std::uint64_t& qwFree)
{
    return g_pfnQuery(pszPath, qwFree);
}

CFreeSpace::QueryFunction CFreeSpace::SetQueryFunction(QueryFunction pfn)
{
    QueryFunction previous = g_pfnQuery;
    // Null brings back the real query, so g_pfnQuery is never null and Query can call it
    // unchecked.
    g_pfnQuery = pfn ? pfn : &CFreeSpace::QueryFileSystem;
    return previous;
}
