// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <utility>
#include <vector>

// Shell patterns that leave entries out of a walk. A path is left out when a
// pattern matches all of it or all of what follows one of its "/" (so a
// pattern without "/" can match the last name alone). Patterns are matched
// with no flags: "*", "?" and brackets match "/" and a leading "." too.
class CExcludeList
{
public:
    CExcludeList() = default;
    explicit CExcludeList(std::vector<std::string> patterns) : m_patterns(std::move(patterns)) {}
    // Paths at and below startFullPath are also matched as spelled from
    // startAsNamed, the name the user gave for it: with "../a" for "/x/a",
    // "/x/a/b" is matched as "../a/b" too.
    CExcludeList(std::vector<std::string> patterns, const std::string& startAsNamed,
                 std::string startFullPath);

    bool IsEmpty() const { return m_patterns.empty(); }
    bool Matches(const char* pszPath) const;

private:
    bool MatchesAny(const char* pszPath) const;
    // pszPath spelled from the start's name; false when it is not below it.
    bool AsNamed(const char* pszPath, std::string& named) const;

    std::vector<std::string> m_patterns;
    std::string m_strStartAsNamed; // empty when the full path is its only spelling
    std::string m_strStartFullPath;
};
