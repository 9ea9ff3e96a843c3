// SPDX-License-Identifier: MIT
#include "platform/base/CaseFold.h"

#include <gtest/gtest.h>

namespace {

// The simple (one code point to one) folds of Unicode, as Find has always
// compared texts: "ß" does not become "ss", so "STRASSE" does not find "straße".
TEST(CaseFoldTest, FoldsEachCodePointToItsCaselessForm)
{
    struct Case
    {
        char32_t cp;
        char32_t folded;
    };
    const Case cases[] = {
        // ASCII
        {U'A', U'a'},
        {U'Z', U'z'},
        {U'a', U'a'},
        {U'/', U'/'},
        {U'0', U'0'},
        // Latin-1
        {0xC0, 0xE0}, // À -> à
        {0xC9, 0xE9}, // É -> é
        {0xD6, 0xF6}, // Ö -> ö
        {0xD7, 0xD7}, // × has no case
        {0xDE, 0xFE}, // Þ -> þ
        {0xE9, 0xE9},
        {0xFF, 0xFF},    // ÿ
        {0x178, 0xFF},   // Ÿ -> ÿ, outside Latin-1
        {0xB5, 0x3BC},   // micro sign -> Greek μ
        {0x212A, U'k'},  // Kelvin sign
        {0x2126, 0x3C9}, // Ohm sign -> ω
        // German sharp s: the capital folds to the small one, which stays
        {0xDF, 0xDF},
        {0x1E9E, 0xDF},
        // Greek sigma in all three forms, and letters with a iota below
        {0x3A3, 0x3C3},
        {0x3C2, 0x3C3},
        {0x3C3, 0x3C3},
        {0x1F88, 0x1F80},
        {0x1FBC, 0x1FB3},
        // Turkish dotted capital I and dotless small i fold to themselves
        {0x130, 0x130},
        {0x131, 0x131},
        {U'I', U'i'},
        // Ligatures and letters whose only fold is into several code points
        {0xFB01, 0xFB01}, // ﬁ
        {0x149, 0x149},   // ŉ
        // Cherokee folds to its capitals
        {0x13A0, 0x13A0},
        {0xAB70, 0x13A0},
        {0x13F8, 0x13F0},
        // Outside the BMP
        {0x10400, 0x10428}, // Deseret
        {0x10428, 0x10428},
        {0x1E900, 0x1E922}, // Adlam
        // Not characters: lone surrogates, and beyond Unicode's range, where
        // the matcher keeps bytes that do not decode
        {0xD800, 0xD800},
        {0xDFFF, 0xDFFF},
        {0x110000, 0x110000},
        {0x110080, 0x110080},
        {0x1100FF, 0x1100FF},
    };
    for (const Case& c : cases)
        EXPECT_EQ(static_cast<unsigned>(CCaseFold::Of(c.cp)), static_cast<unsigned>(c.folded))
            << std::hex << static_cast<unsigned>(c.cp);
}

} // namespace
