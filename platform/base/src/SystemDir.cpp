// SPDX-License-Identifier: MIT
#include "platform/base/SystemDir.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace {

CString HomeDirectory()
{
    // An empty HOME counts as unset, and the account database is asked instead.
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_dir)
        return pw->pw_dir;
    return "/";
}

} // namespace

CString CSystemDir::Get()
{
    if (geteuid() == 0)
        return "/usr/local/lib";
    CString home = HomeDirectory();
    // Both "/home/u" and "/home/u/" must end up as "/home/u/.local/lib", without a doubled slash.
    if (home.str().back() != '/')
        home += '/';
    return home + ".local/lib";
}
