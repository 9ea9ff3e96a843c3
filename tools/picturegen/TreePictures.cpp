// SPDX-License-Identifier: MIT
#include "TreePictures.h"

#include "Colours.h"
#include "PixelArt.h"

#include <QtMath>

namespace {

// Draws the 16 x 16 tree pictures and prepares them for bitmaps that have no alpha. Folders are
// plain character rows, most drives share drawDriveBox(), and the optical disc is computed pixel
// by pixel. They all leave the surroundings transparent, and MaskOf() and OnKey() rely on that:
// both test for alpha 0, one to build the mask and the other to put in the key colour.
const QHash<QChar, QRgb>& legend()
{
    static const QHash<QChar, QRgb> map = {
        {'.', Colours::Transparent}, {'K', Colours::Black}, {'W', Colours::White},
        {'S', Colours::Silver},      {'G', Colours::Grey},  {'Y', Colours::Yellow},
        {'O', Colours::Olive},       {'L', Colours::Lime},
    };
    return map;
}

QImage blank()
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

// A drive seen from the front and a little above; the two middle rows of its
// front carry what tells the kinds apart.
void drawDriveBox(QImage& image, int top, const QString& upperFront, const QString& lowerFront)
{
    // Covers ten rows from top, so top can be at most 6 in a 16-row picture; beyond that Overlay()
    // aborts. The two rows passed in should be 16 characters wide like the rest. Here a dot writes
    // a transparent pixel, whereas a space would leave the old one.
    CPixelArt::Overlay(image, 0, top,
                       {
                           "...KKKKKKKKKKKKK",
                           "..KWWWWWWWWWWWKK",
                           ".KWWWWWWWWWWWKGK",
                           "KKKKKKKKKKKKKGGK",
                           "KWSSSSSSSSSSKGGK",
                           upperFront,
                           lowerFront,
                           "KWSSSSSSSSSSKGK.",
                           "KSGGGGGGGGGGKK..",
                           "KKKKKKKKKKKKK...",
                       },
                       legend());
}

// Colour of a disc's face by the angle round its centre: light towards the
// top left, with two rainbow glints.
QRgb discFace(double degrees)
{
    // Folds the circle in half so that a glint appears on both sides of the centre: 30 and -150
    // degrees both become 30 and turn cyan. Adding 360 first keeps the value positive, since the
    // angles come from atan2.
    const double a = std::fmod(degrees + 360.0, 180.0);
    if (a >= 20 && a < 45)
        return Colours::Cyan;
    if (a >= 45 && a < 60)
        return Colours::Yellow;
    return degrees > 45 && degrees < 225 ? Colours::White : Colours::Silver;
}

} // namespace

QImage CTreePictures::FolderClosed()
{
    return CPixelArt::FromRows(
        {
            "................",
            "................",
            "..KKKK..........",
            ".KWYYWK.........",
            "KWYYYYWKKKKKKKK.",
            "KWWWWWWWWWWWWWYK",
            "KWYYYYYYYYYYYYOK",
            "KWYYYYYYYYYYYYOK",
            "KWYYYYYYYYYYYYOK",
            "KWYYYYYYYYYYYYOK",
            "KWYYYYYYYYYYYYOK",
            "KWYYYYYYYYYYYYOK",
            "KWYYYYYYYYYYYYOK",
            "KOOOOOOOOOOOOOOK",
            ".KKKKKKKKKKKKKK.",
            "................",
        },
        legend());
}

QImage CTreePictures::FolderOpen()
{
    return CPixelArt::FromRows(
        {
            "................",
            "................",
            "..KKKK..........",
            ".KWYYWK.........",
            "KWYYYYWKKKKKKK..",
            "KWYYYYYYYYYYYOK.",
            "KWYYYKKKKKKKKKKK",
            "KWYYKWWWWWWWWWOK",
            "KWYYKWYYYYYYYOK.",
            "KWYKWYYYYYYYYOK.",
            "KWYKWYYYYYYYOK..",
            "KWKWYYYYYYYYOK..",
            "KWKWYYYYYYYOK...",
            "KKOOOOOOOOOOK...",
            "KKKKKKKKKKKK....",
            "................",
        },
        legend());
}

QImage CTreePictures::DriveRemovable()
{
    QImage image = blank();
    // The black run in the upper row forms the drive's slot.
    drawDriveBox(image, 3, "KWSKKKKKKKKSKGGK", "KWSSSSSSSGGSKGGK");
    return image;
}

QImage CTreePictures::DriveFixed()
{
    QImage image = blank();
    // The single L in the lower row is a lime light on the front.
    drawDriveBox(image, 3, "KWSSSSSSSSSSKGGK", "KWSGGGGGGSLSKGGK");
    return image;
}

QImage CTreePictures::DriveNetwork()
{
    QImage image = blank();
    // Sits two rows higher than the other drives: the box fills rows 1 to 10 and leaves 11 to 15
    // for the cable.
    drawDriveBox(image, 1, "KWSSSSSSSSSSKGGK", "KWSGGGGGGSLSKGGK");
    // The spaces beside the short vertical piece leave the picture untouched. Five rows from 11
    // end exactly on the bottom row.
    CPixelArt::Overlay(image, 0, 11,
                       {
                           "     KGK        ",
                           "     KGK        ",
                           "KKKKKKGKKKKKKKKK",
                           "GGGGGGGGGGGGGGGG",
                           "KKKKKKKKKKKKKKKK",
                       },
                       legend());
    return image;
}

QImage CTreePictures::DriveOptical()
{
    QImage image = blank();
    // Sixteen pixels have their middle between 7 and 8, so this centre makes the disc symmetric.
    const double c = 7.5;
    auto inside = [c](int x, int y) {
        const double d = std::hypot(x - c, y - c);
        // The ring between the two radii is the disc. Pixel (0, 7) lies 7.52 from the centre and
        // stays outside, so the disc spans columns 1 to 14. Near the middle, (6, 7) at 1.58
        // belongs to the hole and (6, 6) at 2.12 is drawn.
        return d <= 7.5 && d >= 1.6;
    };
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            if (!inside(x, y))
                continue;
            const double d = std::hypot(x - c, y - c);
            // A pixel is an edge if one of its four neighbours is off the disc, which holds along
            // the rim and round the hole alike. The test is pure arithmetic, so coordinates
            // outside the image do no harm.
            const bool edge =
                !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
            // Rows count downwards, so y is subtracted from the centre to make 90 degrees point
            // up.
            const double degrees = qRadiansToDegrees(std::atan2(c - y, x - c));
            QRgb colour = discFace(degrees);
            if (d < 3.0)
                colour = Colours::Grey; // the hub
            // Only the outer rim turns black; the edge of the hole lies within 3.0 of the centre
            // and keeps the hub's grey.
            if (edge)
                colour = d < 3.0 ? Colours::Grey : Colours::Black;
            image.setPixel(x, y, colour);
        }
    }
    return image;
}

QImage CTreePictures::MaskOf(const QImage& picture)
{
    QImage mask(picture.size(), QImage::Format_Indexed8);
    // The order of the table gives the indices their meaning: 0 is black for drawn pixels, 1 is
    // white for transparent ones. A partly transparent pixel counts as drawn.
    mask.setColorTable({Colours::Black, Colours::White});
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            mask.setPixel(x, y, qAlpha(picture.pixel(x, y)) == 0 ? 1 : 0);
    return mask;
}

QImage CTreePictures::OnKey(const QImage& picture)
{
    // Works on a copy, so the caller's picture keeps its transparency and can still be given to
    // MaskOf().
    QImage keyed = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < keyed.height(); ++y)
        for (int x = 0; x < keyed.width(); ++x)
            if (qAlpha(keyed.pixel(x, y)) == 0)
                keyed.setPixel(x, y, Colours::Key);
    return keyed;
}
