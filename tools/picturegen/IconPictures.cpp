#include "IconPictures.h"

#include "Colours.h"
#include "PixelArt.h"

#include <QtMath>

namespace {

using namespace Colours;

void raised(QImage& image, int left, int top, int right, int bottom)
{
    PixelArt::Raised(image, left, top, right, bottom, Silver, White, Grey, Black);
}

void lamp(QImage& image, int left, int top, QRgb colour)
{
    PixelArt::Fill(image, left, top, left + 5, top + 5, Black);
    PixelArt::Fill(image, left + 1, top + 1, left + 4, top + 4, colour);
    image.setPixel(left + 1, top + 1, White);
}

struct Slice
{
    double from, to; // degrees, counter-clockwise from the right
    QRgb colour;
    bool pulledOut;
};

constexpr Slice kSlices[] = {
    // Edges along the axes and diagonals stay clean lines at this size.
    {0, 180, Blue, false},
    {180, 270, Red, true},
    {270, 315, Yellow, false},
    {315, 360, Lime, false},
};

// Index of the slice the pixel centre lies in, or -1 outside the chart.
int sliceAt(double x, double y, double centre, double radius, double pull)
{
    for (int i = 0; i < 4; ++i) {
        const Slice& s = kSlices[i];
        const double mid = qDegreesToRadians((s.from + s.to) / 2);
        const double cx = centre + (s.pulledOut ? pull * std::cos(mid) : 0);
        const double cy = centre - (s.pulledOut ? pull * std::sin(mid) : 0);
        if (std::hypot(x - cx, y - cy) > radius)
            continue;
        double a = qRadiansToDegrees(std::atan2(cy - y, x - cx));
        if (a < 0)
            a += 360;
        if (a >= s.from && a < s.to)
            return i;
    }
    return -1;
}

} // namespace

QImage IconPictures::Library()
{
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Transparent);
    raised(image, 1, 3, 30, 29);
    PixelArt::Fill(image, 3, 5, 27, 9, Navy);  // caption bar
    PixelArt::Fill(image, 5, 7, 14, 7, White); // its title
    raised(image, 22, 6, 26, 8);               // its close box
    lamp(image, 5, 13, Lime);
    lamp(image, 5, 21, Red);
    PixelArt::Fill(image, 14, 14, 26, 15, Teal); // a shadowed caption
    PixelArt::Fill(image, 13, 13, 25, 14, Blue);
    raised(image, 13, 20, 26, 26);                // a push button
    PixelArt::Fill(image, 16, 23, 23, 23, Black); // its caption
    return image;
}

QImage IconPictures::DiskUsage(int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Transparent);
    const double centre = (size - 1) / 2.0;
    const double radius = size / 2.0 - (size >= 32 ? 2.5 : 1.2);
    const double pull = size >= 32 ? 2.5 : 1.2;
    auto at = [&](int x, int y) { return sliceAt(x, y, centre, radius, pull); };
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const int s = at(x, y);
            if (s < 0)
                continue;
            // One black line between two slices: the later slice draws it.
            auto differs = [&](int nx, int ny) {
                const int n = at(nx, ny);
                return n < 0 || n < s;
            };
            const bool edge =
                differs(x - 1, y) || differs(x + 1, y) || differs(x, y - 1) || differs(x, y + 1);
            image.setPixel(x, y, edge ? Black : kSlices[s].colour);
        }
    }
    return image;
}

QImage IconPictures::Installer(int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Navy);
    const int m = size / 8; // margin of dark blue ground round the tile
    const int last = size - 1 - m;
    PixelArt::Fill(image, m, m, last, last, Silver);
    PixelArt::Bevel(image, m, m, last, last, White, Grey); // the tile's light edge

    // The letter: a dot, a stem with a serif at its top left, and a foot.
    const int u = size / 16; // one stroke unit: 2 pixels on the large icon, 1 on the small
    const int stemLeft = size / 2 - u;
    const int stemRight = stemLeft + 2 * u - 1;
    PixelArt::Fill(image, stemLeft, 4 * u, stemRight, 6 * u - 1, Navy);
    PixelArt::Fill(image, stemLeft, 7 * u, stemRight, 11 * u + u - 1, Navy);
    PixelArt::Fill(image, stemLeft - u, 7 * u, stemLeft - 1, 7 * u + u - 1, Navy);
    PixelArt::Fill(image, stemLeft - u, 11 * u, stemRight + u, 11 * u + u - 1, Navy);
    return image;
}
