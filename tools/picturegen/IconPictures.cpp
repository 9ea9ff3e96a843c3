#include "IconPictures.h"

#include "Colours.h"

#include <QtMath>

namespace {

using namespace Colours;

void fill(QImage& image, int left, int top, int right, int bottom, QRgb colour)
{
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            image.setPixel(x, y, colour);
}

// A raised rectangle: white top and left, grey and black bottom and right.
void raised(QImage& image, int left, int top, int right, int bottom, QRgb face)
{
    fill(image, left, top, right, bottom, face);
    fill(image, left, top, right, top, White);
    fill(image, left, top, left, bottom, White);
    fill(image, left + 1, bottom - 1, right - 1, bottom - 1, Grey);
    fill(image, right - 1, top + 1, right - 1, bottom - 1, Grey);
    fill(image, left, bottom, right, bottom, Black);
    fill(image, right, top, right, bottom, Black);
}

void lamp(QImage& image, int left, int top, QRgb colour)
{
    fill(image, left, top, left + 5, top + 5, Black);
    fill(image, left + 1, top + 1, left + 4, top + 4, colour);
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
    raised(image, 1, 3, 30, 29, Silver);
    fill(image, 3, 5, 27, 9, Navy);      // caption bar
    fill(image, 5, 7, 14, 7, White);     // its title
    raised(image, 22, 6, 26, 8, Silver); // its close box
    lamp(image, 5, 13, Lime);
    lamp(image, 5, 21, Red);
    fill(image, 14, 14, 26, 15, Teal); // a shadowed caption
    fill(image, 13, 13, 25, 14, Blue);
    raised(image, 13, 20, 26, 26, Silver); // a push button
    fill(image, 16, 23, 23, 23, Black);    // its caption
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
    fill(image, m, m, last, last, Silver);
    fill(image, m, m, last, m, White);
    fill(image, m, m, m, last, White);
    fill(image, m + 1, last, last, last, Grey);
    fill(image, last, m + 1, last, last, Grey);

    // The letter: a dot, a stem with a serif at its top left, and a foot.
    const int u = size / 16; // one stroke unit: 2 pixels on the large icon, 1 on the small
    const int stemLeft = size / 2 - u;
    const int stemRight = stemLeft + 2 * u - 1;
    fill(image, stemLeft, 4 * u, stemRight, 5 * u + (u > 1 ? 1 : 0), Navy);
    fill(image, stemLeft, 7 * u, stemRight, 11 * u + u - 1, Navy);
    fill(image, stemLeft - u, 7 * u, stemLeft - 1, 7 * u + u - 1, Navy);
    fill(image, stemLeft - u, 11 * u, stemRight + u, 11 * u + u - 1, Navy);
    return image;
}
