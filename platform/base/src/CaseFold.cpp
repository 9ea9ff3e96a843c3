// SPDX-License-Identifier: MIT
#include "platform/base/CaseFold.h"

#include <glib.h>
#include <memory>
#include <string>

namespace {

// Unicode folds Cherokee to its capitals, which are their own folds; GLib
// lowers the capitals, which would part them from the small letters.
constexpr char32_t kCherokeeCapitalFirst = 0x13A0;
constexpr char32_t kCherokeeCapitalLast = 0x13F5;

struct TGFree
{
    void operator()(void* p) const { g_free(p); }
};

// GLib's full folding of one code point, which can be several (ß gives "ss").
std::u32string FullFold(char32_t cp)
{
    char utf8[8];
    const int len = g_unichar_to_utf8(cp, utf8);
    const std::unique_ptr<gchar, TGFree> folded(g_utf8_casefold(utf8, len));
    glong count = 0;
    const std::unique_ptr<gunichar, TGFree> cps(g_utf8_to_ucs4_fast(folded.get(), -1, &count));
    return {cps.get(), cps.get() + count};
}

} // namespace

char32_t CCaseFold::Of(char32_t cp)
{
    if (cp < 0x80)
        return cp >= U'A' && cp <= U'Z' ? cp - U'A' + U'a' : cp;
    if (!g_unichar_validate(cp) || (cp >= kCherokeeCapitalFirst && cp <= kCherokeeCapitalLast))
        return cp;
    const std::u32string full = FullFold(cp);
    if (full.size() == 1)
        return full[0];
    // Where the full fold is several code points, the simple fold is the one
    // code point with the same full fold, if any: "ẞ" gives "ß", while "ß"
    // and "İ" stay as they are.
    const char32_t lower = g_unichar_tolower(cp);
    return lower != cp && FullFold(lower) == full ? lower : cp;
}
