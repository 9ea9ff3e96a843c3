// SPDX-License-Identifier: MIT
#include "kelvo/core/PathCursor.h"

void CPathCursor::Reset()
{
    m_onStack.assign(static_cast<std::size_t>(m_dirs.GetCount()), false);
    m_stack.clear();
    m_lengths.clear();
    m_strPath.clear();
}

// Leaves the stack ending at nKeep, or empty when nKeep is no record.
void CPathCursor::PopAbove(std::uint32_t nKeep)
{
    while (!m_stack.empty() && m_stack.back() != nKeep) {
        m_onStack[m_stack.back()] = false;
        m_strPath.resize(m_lengths.back());
        m_stack.pop_back();
        m_lengths.pop_back();
    }
}

const std::string& CPathCursor::PathOf(int nIndex)
{
    if (m_onStack.size() != static_cast<std::size_t>(m_dirs.GetCount()))
        Reset();
    m_chain.clear();
    auto i = static_cast<std::uint32_t>(nIndex);
    while (i != TDirInfo::kNoParent && !m_onStack[i]) {
        m_chain.push_back(i);
        i = m_dirs[static_cast<int>(i)].nParent;
    }
    PopAbove(i);
    for (auto it = m_chain.rbegin(); it != m_chain.rend(); ++it) {
        m_lengths.push_back(m_strPath.size());
        // Only a root's name can end in "/": the root directory itself.
        if (!m_strPath.empty() && m_strPath.back() != '/')
            m_strPath += '/';
        m_strPath.append(m_dirs[static_cast<int>(*it)].Name());
        m_stack.push_back(*it);
        m_onStack[*it] = true;
    }
    return m_strPath;
}
