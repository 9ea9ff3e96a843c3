// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The stored directories of one root, as a save and a comparison look them
// up: from a parent's id and a name to the directory's id, and from an id
// to its path. Flat (the names' bytes one after another, a table of
// entries and an open-addressed index into it), so that a hundred thousand
// directories are read, found and let go without an allocation apiece.
class CStoredNames
{
public:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    explicit CStoredNames(std::int64_t nRoot = 0) : m_nRoot(nRoot), m_nLast(nRoot) {}

    std::int64_t Root() const { return m_nRoot; }
    // The highest id in use: the root's own when it has no directories.
    std::int64_t Last() const { return m_nLast; }
    std::size_t Count() const { return m_entries.size(); }

    // Adds a stored directory; nParent 0 for the root itself. Ids come in
    // any order, but in increasing order each is found without a search.
    void Add(std::int64_t nId, std::int64_t nParent, std::string_view name);
    // Makes what Add added findable by name; again after further adds.
    void Index();

    // The entry of the directory named name below nParent, or kNone.
    std::size_t Find(std::int64_t nParent, std::string_view name) const;
    // The entry of the directory nId, or kNone.
    std::size_t EntryOf(std::int64_t nId) const;
    std::int64_t IdOf(std::size_t nEntry) const { return m_entries[nEntry].nId; }
    // The path of a stored directory, joined as the table joins them; empty
    // for an id that is not stored or whose parents lead nowhere.
    std::string PathOf(std::int64_t nId) const;

private:
    struct TEntry
    {
        std::int64_t nId;
        std::int64_t nParent;
        std::size_t nName; // from where in m_bytes
        std::size_t nLength;
    };

    static std::size_t Hash(std::int64_t nParent, std::string_view name);
    std::string_view NameOf(const TEntry& entry) const
    {
        return std::string_view(m_bytes).substr(entry.nName, entry.nLength);
    }

    std::int64_t m_nRoot;
    std::int64_t m_nLast;
    std::string m_bytes;
    std::vector<TEntry> m_entries;
    bool m_bInOrder = true; // every id above the one before it
    // Entry + 1 by hash, 0 for a free slot; a power of two long.
    std::vector<std::uint32_t> m_slots;
};
