#include "SwitchPictures.h"

#include "Colours.h"
#include "PixelArt.h"

namespace {

using namespace Colours;

// A raised plate with a two-pixel bevel.
void drawPlate(QImage& image, int left, int top, int right, int bottom)
{
    PixelArt::Bevel(image, left, top, right, bottom, SwitchWhite, SwitchBlack);
    PixelArt::Bevel(image, left + 1, top + 1, right - 1, bottom - 1, SwitchLight, SwitchDark);
}

// The slot the lever moves in, sunk into the plate: black inside.
void drawSlot(QImage& image, int left, int top, int right, int bottom)
{
    PixelArt::Fill(image, left, top, right, bottom, SwitchBlack);
    PixelArt::Bevel(image, left, top, right, bottom, SwitchDark, SwitchWhite);
}

// The lever's handle, standing out of the slot at the end it is thrown to.
void drawHandle(QImage& image, int left, int top, int right, int bottom)
{
    PixelArt::Raised(image, left, top, right, bottom, SwitchLight, SwitchWhite, SwitchDark,
                     SwitchBlack);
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
