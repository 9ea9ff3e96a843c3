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

    bool IsEmpty() const { return m_patterns.empty(); }
    bool Matches(const char* pszPath) const;

private:
    std::vector<std::string> m_patterns;
};
