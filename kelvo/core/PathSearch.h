// SPDX-License-Identifier: MIT
#pragma once

#include "kelvo/core/DirList.h"
#include "kelvo/core/PathCursor.h"
#include "kelvo/core/PathMatcher.h"

#include <cstdint>
#include <vector>

// Which records of one list have a full path that holds a matcher's text.
// A path holds it when its parent's does or when it shows up where the
// record's own name joins on, so each record is decided once, from its
// parent's answer and the end of its path: a search over a deep chain costs
// about its names, not the sum of its paths' lengths.
class CPathSearch
{
public:
    // Both are kept by reference and outlive the search.
    CPathSearch(const CDirList& dirs, const CPathMatcher& matcher);

    bool Matches(int nIndex);

private:
    enum : std::uint8_t
    {
        kUnknown,
        kNo,
        kYes,
    };

    const CDirList& m_dirs;
    const CPathMatcher& m_matcher;
    CPathCursor m_paths;
    std::vector<std::uint8_t> m_answer; // by record
    std::vector<std::uint32_t> m_chain; // scratch: the record and its undecided ancestors
};
