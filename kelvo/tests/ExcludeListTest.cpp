// SPDX-License-Identifier: MIT
#include "kelvo/core/ExcludeList.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// A start named as the user gave it spells the paths below it from that
// name; paths elsewhere keep their full spelling only.
TEST(ExcludeListTest, PathsBelowTheStartMatchAsNamedFromIt)
{
    const struct
    {
        const char* named;
        const char* full;
        const char* pattern;
        const char* path;
        bool bMatches;
    } cases[] = {
        {".", "/t", "./x", "/t/x", true},
        {".", "/t", "./x", "/t", false},
        {".", "/t", ".", "/t", true},
        {".", "/t", "./x", "/tx", false},
        {".", "/t", "./x", "/other/x", false},
        {"../a", "/t/a", "../a/x/y", "/t/a/x/y", true},
        {"../a/", "/t/a", "../a/x", "/t/a/x", true},
        {"../a//", "/t/a", "../a/x", "/t/a/x", true},
        {"../a//", "/t/a", "../a//x", "/t/a/x", false},
        {"..", "/", "../x", "/x", true},
        {"/t", "/t", "/t/x", "/t/x", true},
        {"/t", "/t", "./x", "/t/x", false},
        {"", "/t", "./x", "/t/x", false},
        {".", "/t", "x", "/t/x", true},
    };
    for (const auto& c : cases) {
        const CExcludeList list({c.pattern}, c.named, c.full);
        EXPECT_EQ(list.Matches(c.path), c.bMatches)
            << c.named << " for " << c.full << ": " << c.pattern << " on " << c.path;
    }
}

} // namespace
