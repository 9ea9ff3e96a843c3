// SPDX-License-Identifier: MIT
#include "platform/base/CaseFold.h"

#include <gtest/gtest.h>

namespace {

TEST(CaseFoldTest, FoldsEachCodePointToItsCaselessForm)
{
    struct Case
    {
        char32_t cp;
        char32_t folded;
    };
    const Case cases[] = {
        {U'A', U'a'},         {U'a', U'a'},     {U'/', U'/'}, {0xC9, 0xE9}, // É -> é
        {0xE9, 0xE9},                                                       // é
        {0x3A3, 0x3C3},                                                     // Σ -> σ
        {0x3C2, 0x3C3},                                                     // final ς -> σ
        {0x10400, 0x10428},                     // Deseret, outside the BMP
        {0x10428, 0x10428},   {0xD800, 0xD800}, // a lone surrogate
        {0x110000, 0x110000},                   // beyond Unicode
        {0x1100FF, 0x1100FF},
    };
    for (const Case& c : cases)
        EXPECT_EQ(static_cast<unsigned>(CCaseFold::Of(c.cp)), static_cast<unsigned>(c.folded))
            << std::hex << static_cast<unsigned>(c.cp);
}

} // namespace
