// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// Reorders a display order exactly as the exchange procedure would:
//
//   for i in 0 .. n-2, for j in i+1 .. n-1:
//       if record at j comes strictly before record at i: swap positions i, j
//
// but in O(n log n). Records of different keys end in key order. The records
// of one key k end in the order of a list L built by walking the current
// display order: a record of key k is appended to L; a record whose key comes
// strictly before k moves the first element of L to its end (when L is not
// empty); records whose key comes after k leave L alone.
class COrdering
{
public:
    // keyAt[p] is the key of the record shown at position p; compare(a, b) is
    // the three-way order of the sort (less: a comes first). order is
    // rearranged in place.
    template <class Key, class Compare>
    static void Apply(std::vector<int>& order, const std::vector<Key>& keyAt, Compare compare)
    {
        struct TKeyed
        {
            Key key;
            int nPos;
        };
        std::vector<TKeyed> keyed;
        keyed.reserve(keyAt.size());
        for (std::size_t p = 0; p < keyAt.size(); ++p)
            keyed.push_back({keyAt[p], static_cast<int>(p)});
        // Ties by position, so that each key's positions come in display order.
        std::sort(keyed.begin(), keyed.end(), [&](const TKeyed& a, const TKeyed& b) {
            const auto c = compare(a.key, b.key);
            return c < 0 || (c == 0 && a.nPos < b.nPos);
        });
        std::vector<int> byKey(keyed.size());
        std::vector<int> groupStart(keyed.size());
        for (std::size_t r = 0; r < keyed.size(); ++r) {
            byKey[r] = keyed[r].nPos;
            const bool same = r > 0 && compare(keyed[r - 1].key, keyed[r].key) == 0;
            groupStart[r] = same ? groupStart[r - 1] : static_cast<int>(r);
        }
        ApplyGroups(order, byKey, groupStart);
    }

    // The same for unsigned keys (byte counts, name ranks), smallest or
    // largest first, with a radix sort of the keys in place of the comparison
    // sort.
    static void ApplyByKey(std::vector<int>& order, const std::vector<std::uint64_t>& keyAt,
                           bool bLargestFirst);

    // The indexes 0 .. n-1 of keyOf, smallest or largest key first, equal
    // keys by index: an order that does not depend on any order before it.
    static std::vector<int> IndexesByKey(const std::vector<std::uint64_t>& keyOf,
                                         bool bLargestFirst);

private:
    // byKey: positions sorted by key, then by position; groupStart[r]: the
    // index in byKey where the key of byKey[r] begins.
    static void ApplyGroups(std::vector<int>& order, const std::vector<int>& byKey,
                            const std::vector<int>& groupStart);
};
