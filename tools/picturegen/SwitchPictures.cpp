// SPDX-License-Identifier: MIT
#include "SwitchPictures.h"

#include "Colours.h"
#include "PixelArt.h"

namespace {

using namespace Colours;

// Rectangles by their inclusive corners.
struct TBox
{
    int left, top, right, bottom;
};

// A switch on the face-grey ground: a raised plate with a two-pixel bevel,
// the slot the lever moves in sunk into it (black inside), and the lever's
// handle standing out of the slot at the end it is thrown to.
QImage drawSwitch(int width, int height, TBox plate, TBox slot, TBox handle)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(SwitchFace);
    CPixelArt::Bevel(image, plate.left, plate.top, plate.right, plate.bottom, SwitchWhite,
                     SwitchBlack);
    CPixelArt::Bevel(image, plate.left + 1, plate.top + 1, plate.right - 1, plate.bottom - 1,
                     SwitchLight, SwitchDark);
    CPixelArt::Fill(image, slot.left, slot.top, slot.right, slot.bottom, SwitchBlack);
    CPixelArt::Bevel(image, slot.left, slot.top, slot.right, slot.bottom, SwitchDark, SwitchWhite);
    CPixelArt::Raised(image, handle.left, handle.top, handle.right, handle.bottom, SwitchLight,
                      SwitchWhite, SwitchDark, SwitchBlack);
    return image;
}

} // namespace

QImage CSwitchPictures::LeverLeft()
{
    return drawSwitch(19, 20, {1, 1, 17, 17}, {4, 7, 14, 11}, {4, 5, 8, 13});
}

QImage CSwitchPictures::LeverRight()
{
    return LeverLeft().mirrored(true, false);
}

QImage CSwitchPictures::LeverUp()
{
    // Everything is symmetric about the line between rows 8 and 9 except the
    // handle, so the mirror image is the same switch thrown down.
    return drawSwitch(20, 18, {1, 1, 17, 16}, {7, 4, 11, 13}, {5, 3, 13, 7});
}

QImage CSwitchPictures::LeverDown()
{
    return LeverUp().mirrored(false, true);
}
