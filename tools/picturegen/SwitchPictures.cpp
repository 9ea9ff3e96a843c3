#include "SwitchPictures.h"

#include "Colours.h"

namespace {

using namespace Colours;

void fill(QImage& image, int left, int top, int right, int bottom, QRgb colour)
{
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            image.setPixel(x, y, colour);
}

// A raised plate: white and light bevel at the top and left, dark and black
// at the bottom and right.
void drawPlate(QImage& image, int left, int top, int right, int bottom)
{
    fill(image, left, top, right, top, SwitchWhite);
    fill(image, left, top, left, bottom, SwitchWhite);
    fill(image, left + 1, top + 1, right - 1, top + 1, SwitchLight);
    fill(image, left + 1, top + 1, left + 1, bottom - 1, SwitchLight);
    fill(image, left + 2, bottom - 1, right - 1, bottom - 1, SwitchDark);
    fill(image, right - 1, top + 2, right - 1, bottom - 1, SwitchDark);
    fill(image, left, bottom, right, bottom, SwitchBlack);
    fill(image, right, top, right, bottom, SwitchBlack);
}

// The slot the lever moves in, sunk into the plate: dark above and to the
// left, lit below and to the right, black inside.
void drawSlot(QImage& image, int left, int top, int right, int bottom)
{
    fill(image, left, top, right, bottom, SwitchBlack);
    fill(image, left, top, right, top, SwitchDark);
    fill(image, left, top, left, bottom, SwitchDark);
    fill(image, left + 1, bottom, right, bottom, SwitchWhite);
    fill(image, right, top + 1, right, bottom, SwitchWhite);
}

// The lever's handle, standing out of the slot at the end it is thrown to.
void drawHandle(QImage& image, int left, int top, int right, int bottom)
{
    fill(image, left, top, right, bottom, SwitchLight);
    fill(image, left, top, right - 1, top, SwitchWhite);
    fill(image, left, top, left, bottom - 1, SwitchWhite);
    fill(image, left + 1, bottom - 1, right - 1, bottom - 1, SwitchDark);
    fill(image, right - 1, top + 1, right - 1, bottom - 1, SwitchDark);
    fill(image, left, bottom, right, bottom, SwitchBlack);
    fill(image, right, top, right, bottom, SwitchBlack);
}

QImage ground(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(SwitchFace);
    return image;
}

} // namespace

QImage SwitchPictures::LeverLeft()
{
    QImage image = ground(19, 20);
    drawPlate(image, 1, 1, 17, 17);
    drawSlot(image, 4, 7, 14, 11);
    drawHandle(image, 4, 5, 8, 13);
    return image;
}

QImage SwitchPictures::LeverRight()
{
    return LeverLeft().mirrored(true, false);
}

QImage SwitchPictures::LeverUp()
{
    // Everything is symmetric about the line between rows 8 and 9 except the
    // handle, so the mirror image is the same switch thrown down.
    QImage image = ground(20, 18);
    drawPlate(image, 1, 1, 17, 16);
    drawSlot(image, 7, 4, 11, 13);
    drawHandle(image, 5, 3, 13, 7);
    return image;
}

QImage SwitchPictures::LeverDown()
{
    return LeverUp().mirrored(false, true);
}
