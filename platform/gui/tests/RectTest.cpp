// SPDX-License-Identifier: MIT
#include "platform/gui/Rect.h"

#include "platform/gui/Colors.h"

#include <gtest/gtest.h>

namespace {

// Checks rectangle arithmetic and the packing of colours against values worked out by hand. The
// left and top edges belong to a rectangle and the right and bottom ones do not, so a width is
// right minus left with nothing added. The moving and resizing test carries one rectangle through
// a chain of calls, so each expected value there starts from the one before it.
TEST(CRectTest, RightAndBottomEdgesLieOutside)
{
    const CRect rc(10, 20, 30, 25);
    EXPECT_EQ(rc.Width(), 20);
    EXPECT_EQ(rc.Height(), 5);
    struct Case
    {
        CPoint pt;
        BOOL inside;
    };
    const Case cases[] = {{{10, 20}, TRUE},  {{29, 24}, TRUE}, {{30, 24}, FALSE},
                          {{29, 25}, FALSE}, {{9, 20}, FALSE}, {{10, 19}, FALSE}};
    for (const Case& c : cases)
        EXPECT_EQ(rc.PtInRect(c.pt), c.inside) << c.pt.x << "," << c.pt.y;
    EXPECT_TRUE(CRect(5, 5, 5, 9).IsRectEmpty());
    EXPECT_FALSE(CRect(5, 5, 6, 6).IsRectEmpty());
}

TEST(CRectTest, MovingAndResizing)
{
    CRect rc(0, 0, 100, 50);
    rc.DeflateRect(2, 3);
    EXPECT_EQ(rc, CRect(2, 3, 98, 47));
    // Four amounts go to left, top, right and bottom in that order: 2 - 1, 3 - 2, 98 + 3 and 47 +
    // 4 give (1, 1, 101, 51).
    rc.InflateRect(1, 2, 3, 4);
    EXPECT_EQ(rc, CRect(1, 1, 101, 51));
    rc.OffsetRect(-1, 5);
    EXPECT_EQ(rc, CRect(0, 6, 100, 56));
    rc.DeflateRect(1, 2, 3, 4);
    EXPECT_EQ(rc, CRect(1, 8, 97, 52));
    CRect reversed(10, 10, 0, 0);
    reversed.NormalizeRect();
    EXPECT_EQ(reversed, CRect(0, 0, 10, 10));
}

TEST(CRectTest, IntersectionAndUnion)
{
    CRect out;
    EXPECT_TRUE(out.IntersectRect(CRect(0, 0, 10, 10), CRect(5, 5, 20, 20)));
    EXPECT_EQ(out, CRect(5, 5, 10, 10));
    // The two touch only at x = 10, which lies outside the first, so nothing is shared and the
    // result is all zeros.
    EXPECT_FALSE(out.IntersectRect(CRect(0, 0, 10, 10), CRect(10, 0, 20, 10)));
    EXPECT_TRUE(out.IsRectNull());
    EXPECT_TRUE(out.UnionRect(CRect(0, 0, 10, 10), CRect(5, 5, 20, 20)));
    EXPECT_EQ(out, CRect(0, 0, 20, 20));
    // An empty rectangle adds nothing to a union; counting its corner (0, 0) would have given (0,
    // 0, 3, 4).
    EXPECT_TRUE(out.UnionRect(CRect(), CRect(1, 2, 3, 4)));
    EXPECT_EQ(out, CRect(1, 2, 3, 4));
}

TEST(ColorsTest, RedLivesInTheLowByte)
{
    constexpr COLORREF c = RGB(64, 64, 255);
    static_assert(c == 0x00FF4040);
    EXPECT_EQ(GetRValue(RGB(1, 2, 3)), 1);
    EXPECT_EQ(GetGValue(RGB(1, 2, 3)), 2);
    EXPECT_EQ(GetBValue(RGB(1, 2, 3)), 3);
    EXPECT_EQ(RGB(255, 0, 0), 0x000000FFu);
}

} // namespace
