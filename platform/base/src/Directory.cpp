#include "platform/base/Directory.h"

#include <cerrno>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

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
