// SPDX-License-Identifier: MIT
#include "kelvo/history/StoredNames.h"

#include <algorithm>
#include <functional>

void CStoredNames::Add(std::int64_t nId, std::int64_t nParent, std::string_view name)
{
    if (!m_entries.empty() && nId <= m_entries.back().nId)
        m_bInOrder = false;
    m_entries.push_back({nId, nParent, m_bytes.size(), name.size()});
    m_bytes.append(name);
    m_nLast = std::max(m_nLast, nId);
}

std::size_t CStoredNames::Hash(std::int64_t nParent, std::string_view name)
{
    return std::hash<std::string_view>{}(name) ^
           (static_cast<std::size_t>(nParent) * 0x9E3779B97F4A7C15ULL);
}

void CStoredNames::Index()
{
    if (!m_bInOrder) {
        std::sort(m_entries.begin(), m_entries.end(),
                  [](const TEntry& a, const TEntry& b) { return a.nId < b.nId; });
        m_bInOrder = true;
    }
    // At most half full, so that a miss ends soon.
    std::size_t nSlots = 16;
    while (nSlots < 2 * m_entries.size())
        nSlots *= 2;
    m_slots.assign(nSlots, 0);
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        std::size_t n = Hash(m_entries[i].nParent, NameOf(m_entries[i])) & (nSlots - 1);
        while (m_slots[n] != 0)
            n = (n + 1) & (nSlots - 1);
        m_slots[n] = static_cast<std::uint32_t>(i + 1);
    }
}

std::size_t CStoredNames::Find(std::int64_t nParent, std::string_view name) const
{
    if (m_slots.empty())
        return kNone;
    const std::size_t nMask = m_slots.size() - 1;
    for (std::size_t n = Hash(nParent, name) & nMask; m_slots[n] != 0; n = (n + 1) & nMask) {
        const TEntry& entry = m_entries[m_slots[n] - 1];
        if (entry.nParent == nParent && NameOf(entry) == name)
            return m_slots[n] - 1;
    }
    return kNone;
}

std::size_t CStoredNames::EntryOf(std::int64_t nId) const
{
    // The ids of a root are one stretch, mostly without gaps.
    const auto nGuess = static_cast<std::size_t>(nId - m_nRoot);
    if (nId >= m_nRoot && nGuess < m_entries.size() && m_entries[nGuess].nId == nId)
        return nGuess;
    const auto it =
        std::lower_bound(m_entries.begin(), m_entries.end(), nId,
                         [](const TEntry& entry, std::int64_t n) { return entry.nId < n; });
    return it != m_entries.end() && it->nId == nId
               ? static_cast<std::size_t>(it - m_entries.begin())
               : kNone;
}

std::string CStoredNames::PathOf(std::int64_t nId) const
{
    // Up from the directory to the root without recursion: a tree may be a
    // hundred thousand levels deep. A store whose parents go round in a
    // circle ends after as many steps as it has entries.
    std::vector<std::size_t> chain;
    for (std::size_t nEntry = EntryOf(nId); nEntry != kNone; nEntry = EntryOf(nId)) {
        if (chain.size() == m_entries.size())
            return {};
        chain.push_back(nEntry);
        nId = m_entries[nEntry].nParent;
        if (nId == 0)
            break;
    }
    if (chain.empty() || nId != 0)
        return {};
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (it != chain.rbegin() && (path.empty() || path.back() != '/'))
            path += '/';
        path.append(NameOf(m_entries[*it]));
    }
    return path;
}
