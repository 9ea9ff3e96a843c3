#pragma once

#include <algorithm>
#include <cstddef>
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
    // keyAt[p] is the key of the record shown at position p; before(a, b) is
    // the strict order of the sort. order is rearranged in place.
    template <class Key, class Before>
    static void Apply(std::vector<int>& order, const std::vector<Key>& keyAt, Before before)
    {
        std::vector<int> byKey(order.size());
        for (std::size_t p = 0; p < byKey.size(); ++p)
            byKey[p] = static_cast<int>(p);
        // Ties by position, so that each key's positions come in display order.
        std::sort(byKey.begin(), byKey.end(), [&](int a, int b) {
            const Key& ka = keyAt[static_cast<std::size_t>(a)];
            const Key& kb = keyAt[static_cast<std::size_t>(b)];
            if (before(ka, kb))
                return true;
            if (before(kb, ka))
                return false;
            return a < b;
        });
        std::vector<int> groupStart(order.size());
        for (std::size_t r = 0; r < byKey.size(); ++r) {
            const bool same = r > 0 && !before(keyAt[static_cast<std::size_t>(byKey[r - 1])],
                                               keyAt[static_cast<std::size_t>(byKey[r])]);
            groupStart[r] = same ? groupStart[r - 1] : static_cast<int>(r);
        }
        ApplyGroups(order, byKey, groupStart);
    }

private:
    // byKey: positions sorted by key, then by position; groupStart[r]: the
    // index in byKey where the key of byKey[r] begins.
    static void ApplyGroups(std::vector<int>& order, const std::vector<int>& byKey,
                            const std::vector<int>& groupStart);
};
