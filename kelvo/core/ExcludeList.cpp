// SPDX-License-Identifier: MIT
#include "kelvo/core/ExcludeList.h"

#include <fnmatch.h>

namespace {

// A tail begins after a "/" that another "/" does not follow, so "a//b" has
// the tails "a//b" and "b" only.
bool MatchesPattern(const std::string& pattern, const char* pszPath)
{
    if (fnmatch(pattern.c_str(), pszPath, 0) == 0)
        return true;
    for (const char* p = pszPath; *p; ++p) {
        if (p[0] == '/' && p[1] != '/' && fnmatch(pattern.c_str(), p + 1, 0) == 0)
            return true;
    }
    return false;
}

} // namespace

bool CExcludeList::Matches(const char* pszPath) const
{
    for (const std::string& pattern : m_patterns) {
        if (MatchesPattern(pattern, pszPath))
            return true;
    }
    return false;
}
