// SPDX-License-Identifier: MIT
#include "platform/base/CaseFold.h"

#include "CaseFoldTable.h"

#include <algorithm>

// Folds an ASCII letter by arithmetic, so U'A' becomes U'a', and looks the rest up by binary
// search, returning a code point without an entry unchanged.
char32_t CCaseFold::Of(char32_t cp)
{
    if (cp < 0x80)
        return cp >= U'A' && cp <= U'Z' ? cp - U'A' + U'a' : cp;
    const TCaseFoldPair* end = kCaseFolds + kCaseFoldCount;
    const TCaseFoldPair* it = std::lower_bound(
        kCaseFolds, end, cp, [](const TCaseFoldPair& pair, char32_t key) { return pair.cp < key; });
    return it != end && it->cp == cp ? it->folded : cp;
}
