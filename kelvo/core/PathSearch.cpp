// SPDX-License-Identifier: MIT
#include "kelvo/core/PathSearch.h"

#include <string_view>

CPathSearch::CPathSearch(const CDirList& dirs, const CPathMatcher& matcher)
    : m_dirs(dirs), m_matcher(matcher), m_paths(dirs),
      m_answer(static_cast<std::size_t>(dirs.GetCount()), kUnknown)
{
}

// The record and its undecided ancestors are decided from the top down, each
// from its parent's answer; their paths are beginnings of the record's.
bool CPathSearch::Matches(int nIndex)
{
    m_chain.clear();
    for (auto i = static_cast<std::uint32_t>(nIndex);
         i != TDirInfo::kNoParent && m_answer[i] == kUnknown;
         i = m_dirs[static_cast<int>(i)].nParent)
        m_chain.push_back(i);
    const std::string_view path = m_paths.PathOf(nIndex);
    for (std::size_t k = m_chain.size(); k-- > 0;) {
        const std::uint32_t nParent = m_dirs[static_cast<int>(m_chain[k])].nParent;
        const std::string_view own = path.substr(0, m_paths.LengthAbove(k));
        const bool bHit = nParent == TDirInfo::kNoParent
                              ? m_matcher.Matches(own) != FALSE
                              : m_answer[nParent] == kYes ||
                                    m_matcher.MatchesBeyond(own, m_paths.LengthAbove(k + 1));
        m_answer[m_chain[k]] = bHit ? kYes : kNo;
    }
    return m_answer[static_cast<std::size_t>(nIndex)] == kYes;
}
