// SPDX-License-Identifier: MIT
#include "platform/gui/Colors.h"

#include <gtest/gtest.h>

TEST(ColorsTest, ContrastRatioRunsFromOneToTwentyOne)
{
    struct Case
    {
        COLORREF a, b;
        double ratio;
    };
    const Case kCases[] = {
        {RGB(0, 0, 0), RGB(255, 255, 255), 21.0},
        {RGB(255, 255, 255), RGB(0, 0, 0), 21.0},
        {RGB(118, 118, 118), RGB(118, 118, 118), 1.0},
        {RGB(0, 0, 255), RGB(255, 255, 255), 8.59},
        {RGB(0, 0, 255), RGB(53, 53, 53), 1.43},
        {RGB(118, 118, 118), RGB(255, 255, 255), 4.54},
    };
    for (const Case& c : kCases)
        EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 0.01) << c.a << " on " << c.b;
}

TEST(ColorsTest, AColourIsMadeReadableOnlyAsFarAsItTakes)
{
    struct Case
    {
        COLORREF cr, back;
        bool bKept;
    };
    // A colour that already reaches 4.5 must come back untouched: blue has 8.59 on white and is
    // kept, but only 1.43 on the dark grey.
    const Case kCases[] = {
        {RGB(0, 0, 255), RGB(255, 255, 255), true},
        {RGB(42, 130, 218), RGB(53, 53, 53), false},
        {RGB(0, 0, 255), RGB(53, 53, 53), false},
        {RGB(0, 0, 255), RGB(0, 0, 0), false},
        {RGB(255, 255, 0), RGB(255, 255, 255), false},
        {RGB(128, 128, 128), RGB(128, 128, 128), false},
        {RGB(255, 255, 255), RGB(30, 30, 30), true},
    };
    for (const Case& c : kCases) {
        const COLORREF cr = ReadableOn(c.cr, c.back);
        EXPECT_GE(ContrastRatio(cr, c.back), 4.5) << c.cr << " on " << c.back;
        EXPECT_EQ(cr == c.cr, c.bKept) << c.cr << " on " << c.back;
        // No further than needed: one step less falls short.
        if (!c.bKept) {
            // The point halfway between input and result, channel by channel. If it were readable
            // too, half the change would have been enough.
            const COLORREF crLess =
                RGB((GetRValue(cr) + GetRValue(c.cr)) / 2, (GetGValue(cr) + GetGValue(c.cr)) / 2,
                    (GetBValue(cr) + GetBValue(c.cr)) / 2);
            EXPECT_LT(ContrastRatio(crLess, c.back), 4.5) << c.cr << " on " << c.back;
        }
    }
}
