// SPDX-License-Identifier: MIT
#include "kelvo/core/ExcludeList.h"

#include <cstring>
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

// The start's name as du spells it before the names below: two or more
// trailing slashes are one ("a//" is "a/"), a lone "//" stays.
std::string TrimmedName(std::string name)
{
    while (name.size() > 2 && name.back() == '/' && name[name.size() - 2] == '/')
        name.pop_back();
    return name;
}

} // namespace

CExcludeList::CExcludeList(std::vector<std::string> patterns, const std::string& startAsNamed,
                           std::string startFullPath)
    : m_patterns(std::move(patterns)), m_strStartFullPath(std::move(startFullPath))
{
    if (!startAsNamed.empty() && !m_strStartFullPath.empty() && startAsNamed != m_strStartFullPath)
        m_strStartAsNamed = TrimmedName(startAsNamed);
}

bool CExcludeList::MatchesAny(const char* pszPath) const
{
    for (const std::string& pattern : m_patterns) {
        if (MatchesPattern(pattern, pszPath))
            return true;
    }
    return false;
}

bool CExcludeList::AsNamed(const char* pszPath, std::string& named) const
{
    const std::size_t nFull = m_strStartFullPath.size();
    if (m_strStartAsNamed.empty() || std::strncmp(pszPath, m_strStartFullPath.c_str(), nFull) != 0)
        return false;
    const char* pszBelow = pszPath + nFull; // "" for the start, else what follows its "/"
    if (m_strStartFullPath.back() != '/') {
        if (*pszBelow != '\0' && *pszBelow != '/')
            return false; // "/a/bc" is not below "/a/b"
        if (*pszBelow == '/')
            ++pszBelow;
    }
    named = m_strStartAsNamed;
    if (*pszBelow != '\0') {
        if (named.back() != '/')
            named += '/';
        named += pszBelow;
    }
    return true;
}

bool CExcludeList::Matches(const char* pszPath) const
{
    if (MatchesAny(pszPath))
        return true;
    std::string named;
    return AsNamed(pszPath, named) && MatchesAny(named.c_str());
}
