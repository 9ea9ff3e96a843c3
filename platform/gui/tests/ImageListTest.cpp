// SPDX-License-Identifier: MIT
#include "platform/gui/ImageList.h"

#include "platform/gui/DC.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

// A picture of one colour and a mask whose left half is black (opaque).
struct Pair
{
    CBitmap picture;
    CBitmap mask;
};

void MakePair(Pair& pair, int nWidth, int nHeight, QRgb colour)
{
    QImage picture(nWidth, nHeight, QImage::Format_RGB32);
    picture.fill(colour);
    QImage mask(nWidth, nHeight, QImage::Format_RGB32);
    mask.fill(Qt::white);
    for (int y = 0; y < nHeight; ++y)
        for (int x = 0; x < nWidth / 2; ++x)
            mask.setPixel(x, y, qRgb(0, 0, 0));
    pair.picture.FromQImage(picture);
    pair.mask.FromQImage(mask);
}

} // namespace

TEST(CImageListTest, TheMaskMakesTheWhitePartTransparent)
{
    struct Case
    {
        UINT flags;
        bool withMask;
        bool rightHalfClear;
    };
    const Case cases[] = {
        {ILC_MASK | ILC_COLOR4, true, true},
        {ILC_COLOR4, true, false}, // a list without masks ignores them
        {ILC_MASK, false, false},  // a picture without a mask stays whole
    };
    for (const Case& c : cases) {
        Pair pair;
        MakePair(pair, 16, 16, qRgb(200, 10, 10));
        CImageList list;
        ASSERT_TRUE(list.Create(16, 16, c.flags, 1, 0));
        EXPECT_EQ(list.Add(&pair.picture, c.withMask ? &pair.mask : nullptr), 0);
        const QImage image = list.GetPixmap(0).toImage().convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(image.pixel(3, 5), qRgb(200, 10, 10)) << c.flags;
        EXPECT_EQ(qAlpha(image.pixel(12, 5)), c.rightHalfClear ? 0 : 255) << c.flags;
    }
}

TEST(CImageListTest, PicturesAreCutToTheListSizeAndCounted)
{
    Pair big;
    MakePair(big, 32, 20, qRgb(0, 0, 255));
    Pair small;
    MakePair(small, 16, 16, qRgb(0, 255, 0));
    CImageList list;
    CBitmap empty;
    EXPECT_EQ(list.Add(&small.picture, &small.mask), -1); // not created yet
    ASSERT_TRUE(list.Create(16, 16, ILC_MASK, 2, 0));
    EXPECT_EQ(list.Add(&big.picture, &big.mask), 0);
    EXPECT_EQ(list.Add(&small.picture, &small.mask), 1);
    EXPECT_EQ(list.Add(&empty, nullptr), -1);
    EXPECT_EQ(list.GetImageCount(), 2);
    EXPECT_EQ(list.GetPixmap(0).size(), QSize(16, 16));
    EXPECT_TRUE(list.GetPixmap(2).isNull());
    EXPECT_TRUE(list.GetPixmap(-1).isNull());
    // The big picture's mask is cut too: its black half is 16 wide, all of it.
    const QImage cut = list.GetPixmap(0).toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(qAlpha(cut.pixel(15, 15)), 255);
    EXPECT_TRUE(list.DeleteImageList());
    EXPECT_EQ(list.GetImageCount(), 0);
}

TEST(CImageListTest, DrawingLeavesTheBackgroundWhereTheMaskIsWhite)
{
    Pair pair;
    MakePair(pair, 16, 16, qRgb(9, 99, 199));
    CImageList list;
    list.Create(16, 16, ILC_MASK, 1, 0);
    list.Add(&pair.picture, &pair.mask);
    QImage target(40, 30, QImage::Format_RGB32);
    target.fill(qRgb(255, 255, 0));
    CDC dc;
    dc.AttachDevice(&target);
    EXPECT_TRUE(list.Draw(&dc, 0, POINT{10, 5}, ILD_TRANSPARENT));
    EXPECT_FALSE(list.Draw(&dc, 3, POINT{0, 0}, ILD_TRANSPARENT));
    dc.ReleaseDevice();
    EXPECT_EQ(target.pixel(10, 5), qRgb(9, 99, 199));
    EXPECT_EQ(target.pixel(17, 20), qRgb(9, 99, 199));
    EXPECT_EQ(target.pixel(18, 5), qRgb(255, 255, 0));
    EXPECT_EQ(target.pixel(9, 5), qRgb(255, 255, 0));
}
