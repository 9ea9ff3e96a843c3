// SPDX-License-Identifier: MIT
#include "platform/gui/WindowPlacement.h"

#include <gtest/gtest.h>

TEST(WindowPlacementTest, TheFirstSizeLeavesRoomForTheFrameOnSmallScreens)
{
    struct Case
    {
        const char* name;
        CSize available;
        CSize fitted;
    };
    const CSize kWanted(720, 540);
    // Each expected size is the available one less 16 in width and 48 in height, capped at the
    // wanted size: 640 by 480 gives 624 by 432. A negative remainder, as in 10 - 16, becomes 1.
    const Case kCases[] = {
        {"a large screen keeps the size", {1920, 1040}, kWanted},
        {"room just enough", {736, 588}, kWanted},
        // 2000 by 1000 pixels at scale 2 below a panel of 32.
        {"1000 pixels high at scale 2", {1000, 468}, {720, 420}},
        {"both sides smaller", {640, 480}, {624, 432}},
        {"a screen smaller than the frame", {10, 20}, {1, 1}},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(CWindowPlacement::FitToScreen(kWanted, c.available), c.fitted) << c.name;
}
