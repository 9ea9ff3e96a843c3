// SPDX-License-Identifier: MIT
#include "kelvo/core/Ordering.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace {

// Counts over 0 .. n-1 with prefix sums and search for the k-th unit.
class CFenwick
{
public:
    explicit CFenwick(std::size_t n) : m_tree(n + 1, 0) {}

    // Every one of 0 .. n-1 counted once, in O(n): each node covers its lowest
    // set bit's worth of units.
    void ResetToOnes(std::size_t n)
    {
        m_tree.resize(n + 1);
        m_tree[0] = 0;
        for (std::size_t i = 1; i <= n; ++i)
            m_tree[i] = static_cast<int>(i & (~i + 1));
    }
    void Add(std::size_t i, int delta)
    {
        for (++i; i < m_tree.size(); i += i & (~i + 1))
            m_tree[i] += delta;
    }
    // Sum over 0 .. i-1.
    int Prefix(std::size_t i) const
    {
        int sum = 0;
        for (; i > 0; i -= i & (~i + 1))
            sum += m_tree[i];
        return sum;
    }
    // The smallest index whose prefix sum through it exceeds k (k counts from 0).
    std::size_t FindKth(int k) const
    {
        std::size_t pos = 0;
        std::size_t step = 1;
        while (step * 2 < m_tree.size())
            step *= 2;
        for (; step > 0; step /= 2) {
            if (pos + step < m_tree.size() && m_tree[pos + step] <= k) {
                pos += step;
                k -= m_tree[pos];
            }
        }
        return pos;
    }

private:
    std::vector<int> m_tree;
};

// A set of positions that counts its members below a position: a bit per
// position and a Fenwick tree over the 64-bit words, small enough to stay in
// cache for a million positions.
class CPositionSet
{
public:
    explicit CPositionSet(std::size_t n) : m_bits(n / 64 + 1, 0), m_words(n / 64 + 1) {}

    void Insert(std::size_t p)
    {
        m_bits[p / 64] |= std::uint64_t{1} << (p % 64);
        m_words.Add(p / 64, 1);
    }
    // Members below p.
    int CountBelow(std::size_t p) const
    {
        const std::uint64_t below = m_bits[p / 64] & ((std::uint64_t{1} << (p % 64)) - 1);
        return m_words.Prefix(p / 64) + __builtin_popcountll(below);
    }

private:
    std::vector<std::uint64_t> m_bits;
    CFenwick m_words;
};

// For each record of a key shared by several records, by its index in
// byKey, how many earlier positions hold a key that comes before its own: the
// number of rotations its group has seen when it is appended. Single records
// need no count. Kept in byKey's order, the counts of a group are read one
// after another.
std::vector<int> CountEarlierSmaller(const std::vector<int>& byKey,
                                     const std::vector<int>& groupStart)
{
    const std::size_t n = byKey.size();
    std::vector<int> earlier(n);
    CPositionSet positions(n);
    std::size_t r = 0;
    while (r < n) {
        std::size_t end = r + 1;
        while (end < n && groupStart[end] == groupStart[r])
            ++end;
        for (std::size_t i = r; end - r > 1 && i < end; ++i)
            earlier[i] = positions.CountBelow(static_cast<std::size_t>(byKey[i]));
        for (std::size_t i = r; i < end; ++i)
            positions.Insert(static_cast<std::size_t>(byKey[i]));
        r = end;
    }
    return earlier;
}

// (head + steps) modulo size, without a division in the common case of a few
// steps.
std::size_t Advance(std::size_t head, std::size_t steps, std::size_t size)
{
    head += steps < size ? steps : steps % size;
    return head >= size ? head - size : head;
}

// Builds the list of one key as a sequence of insertions into a plain array
// read cyclically from a head index: appending inserts just before the head,
// a rotation advances the head. The insertions are then placed offline, last
// first, each into the free slot its index names.
void OrderGroup(const int* positions, std::size_t m, std::size_t nBefore, const int* earlier,
                std::vector<int>& insertAt, CFenwick& free, std::vector<int>& slots, int* out)
{
    std::size_t head = 0;
    std::size_t seen = 0;
    for (std::size_t i = 0; i < m; ++i) {
        const auto now = static_cast<std::size_t>(earlier[i]);
        if (i > 0)
            head = Advance(head, now - seen, i);
        insertAt[i] = static_cast<int>(head);
        head = head + 1 == i + 1 ? 0 : head + 1;
        seen = now;
    }
    head = Advance(head, nBefore - seen, m);

    free.ResetToOnes(m);
    for (std::size_t i = m; i-- > 0;) {
        const std::size_t slot = free.FindKth(insertAt[i]);
        free.Add(slot, -1);
        slots[slot] = positions[i];
    }
    std::rotate_copy(slots.begin(), slots.begin() + static_cast<std::ptrdiff_t>(head),
                     slots.begin() + static_cast<std::ptrdiff_t>(m), out);
}

struct TSized
{
    std::uint64_t key;
    int nPos;
};

// Positions in key order, ties in position order (the radix passes are
// stable); passes over bytes that all keys share are left out.
std::vector<TSized> SortBySize(const std::vector<std::uint64_t>& sizeAt, bool bLargestFirst)
{
    const std::size_t n = sizeAt.size();
    std::vector<TSized> items(n);
    std::vector<std::array<std::size_t, 256>> counts(8);
    for (auto& c : counts)
        c.fill(0);
    for (std::size_t p = 0; p < n; ++p) {
        const std::uint64_t key = bLargestFirst ? ~sizeAt[p] : sizeAt[p];
        items[p] = {key, static_cast<int>(p)};
        for (int b = 0; b < 8; ++b)
            ++counts[static_cast<std::size_t>(b)][(key >> (8 * b)) & 0xFF];
    }
    std::vector<TSized> scratch(n);
    for (int b = 0; b < 8; ++b) {
        std::array<std::size_t, 256>& count = counts[static_cast<std::size_t>(b)];
        if (n == 0 || count[(items[0].key >> (8 * b)) & 0xFF] == n)
            continue;
        std::size_t sum = 0;
        for (std::size_t& c : count)
            sum += std::exchange(c, sum);
        for (const TSized& item : items)
            scratch[count[(item.key >> (8 * b)) & 0xFF]++] = item;
        items.swap(scratch);
    }
    return items;
}

} // namespace

void COrdering::ApplyByKey(std::vector<int>& order, const std::vector<std::uint64_t>& keyAt,
                           bool bLargestFirst)
{
    const std::vector<TSized> sorted = SortBySize(keyAt, bLargestFirst);
    std::vector<int> byKey(sorted.size());
    std::vector<int> groupStart(sorted.size());
    for (std::size_t r = 0; r < sorted.size(); ++r) {
        byKey[r] = sorted[r].nPos;
        const bool same = r > 0 && sorted[r - 1].key == sorted[r].key;
        groupStart[r] = same ? groupStart[r - 1] : static_cast<int>(r);
    }
    ApplyGroups(order, byKey, groupStart);
}

std::vector<int> COrdering::IndexesByKey(const std::vector<std::uint64_t>& keyOf,
                                         bool bLargestFirst)
{
    const std::vector<TSized> sorted = SortBySize(keyOf, bLargestFirst);
    std::vector<int> indexes(sorted.size());
    for (std::size_t r = 0; r < sorted.size(); ++r)
        indexes[r] = sorted[r].nPos;
    return indexes;
}

void COrdering::ApplyGroups(std::vector<int>& order, const std::vector<int>& byKey,
                            const std::vector<int>& groupStart)
{
    const std::size_t n = byKey.size();
    const std::vector<int> earlier = CountEarlierSmaller(byKey, groupStart);
    std::vector<int> positionsOut(n);
    std::vector<int> insertAt;
    std::vector<int> slots;
    CFenwick free(0);
    std::size_t r = 0;
    while (r < n) {
        std::size_t end = r;
        while (end < n && groupStart[end] == groupStart[r])
            ++end;
        const std::size_t m = end - r;
        if (m == 1) {
            positionsOut[r] = byKey[r];
        } else {
            insertAt.resize(m);
            slots.resize(m);
            OrderGroup(&byKey[r], m, r, &earlier[r], insertAt, free, slots, &positionsOut[r]);
        }
        r = end;
    }
    std::vector<int> result(n);
    for (std::size_t k = 0; k < n; ++k)
        result[k] = order[static_cast<std::size_t>(positionsOut[k])];
    order = std::move(result);
}
