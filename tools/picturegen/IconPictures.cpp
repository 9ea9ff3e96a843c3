// SPDX-License-Identifier: MIT
#include "IconPictures.h"

#include "Colours.h"
#include "PixelArt.h"

#include <QtMath>
#include <algorithm>

namespace {

using namespace Colours;

void raised(QImage& image, int left, int top, int right, int bottom)
{
    CPixelArt::Raised(image, left, top, right, bottom, Silver, White, Grey, Black);
}

void lamp(QImage& image, int left, int top, QRgb colour)
{
    CPixelArt::Fill(image, left, top, left + 5, top + 5, Black);
    CPixelArt::Fill(image, left + 1, top + 1, left + 4, top + 4, colour);
    image.setPixel(left + 1, top + 1, White);
}

struct TSlice
{
    double from, to; // degrees, counter-clockwise from the right
    QRgb colour;
    bool pulledOut;
};

constexpr TSlice kSlices[] = {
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
        const TSlice& s = kSlices[i];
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

QImage CIconPictures::Library()
{
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Transparent);
    raised(image, 1, 3, 30, 29);
    CPixelArt::Fill(image, 3, 5, 27, 9, Navy);  // caption bar
    CPixelArt::Fill(image, 5, 7, 14, 7, White); // its title
    raised(image, 22, 6, 26, 8);                // its close box
    lamp(image, 5, 13, Lime);
    lamp(image, 5, 21, Red);
    CPixelArt::Fill(image, 14, 14, 26, 15, Teal); // a shadowed caption
    CPixelArt::Fill(image, 13, 13, 25, 14, Blue);
    raised(image, 13, 20, 26, 26);                 // a push button
    CPixelArt::Fill(image, 16, 23, 23, 23, Black); // its caption
    return image;
}

QImage CIconPictures::DiskUsage(int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Transparent);
    const double centre = (size - 1) / 2.0;
    // From 32 pixels up the chart grows with the icon: 2.5 pixels of pull
    // and one pixel of line for every 32.
    const double pull = size >= 32 ? size * 2.5 / 32 : 1.2;
    const double radius = size / 2.0 - pull;
    const int line = std::max(1, size / 32);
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
            bool edge = false;
            for (int d = 1; d <= line && !edge; ++d)
                edge = differs(x - d, y) || differs(x + d, y) || differs(x, y - d) ||
                       differs(x, y + d);
            image.setPixel(x, y, edge ? Black : kSlices[s].colour);
        }
    }
    return image;
}

QByteArray CIconPictures::DiskUsageSvg()
{
    // The 32-pixel drawing's geometry, on a 32 x 32 canvas.
    constexpr double kCentre = 16, kRadius = 13.5, kPull = 2.5;
    QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" "
                     "viewBox=\"0 0 32 32\">\n";
    for (const TSlice& s : kSlices) {
        const double mid = qDegreesToRadians((s.from + s.to) / 2);
        const double cx = kCentre + (s.pulledOut ? kPull * std::cos(mid) : 0);
        const double cy = kCentre - (s.pulledOut ? kPull * std::sin(mid) : 0);
        auto point = [&](double degrees) {
            const double a = qDegreesToRadians(degrees);
            return QStringLiteral("%1,%2")
                .arg(cx + kRadius * std::cos(a), 0, 'f', 3)
                .arg(cy - kRadius * std::sin(a), 0, 'f', 3);
        };
        // Counter-clockwise on the screen is the arc's negative sweep.
        const QString path = QStringLiteral("M%1,%2 L%3 A%4,%4 0 %5 0 %6 Z")
                                 .arg(cx, 0, 'f', 3)
                                 .arg(cy, 0, 'f', 3)
                                 .arg(point(s.from))
                                 .arg(kRadius)
                                 .arg(s.to - s.from > 180 ? 1 : 0)
                                 .arg(point(s.to));
        svg += QStringLiteral("  <path d=\"%1\" fill=\"#%2\" stroke=\"#000000\" "
                              "stroke-width=\"1\" stroke-linejoin=\"round\"/>\n")
                   .arg(path)
                   .arg(s.colour & 0xffffff, 6, 16, QLatin1Char('0'))
                   .toUtf8();
    }
    return svg + "</svg>\n";
}

QImage CIconPictures::Installer(int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Navy);
    const int m = size / 8; // margin of dark blue ground round the tile
    const int last = size - 1 - m;
    CPixelArt::Fill(image, m, m, last, last, Silver);
    CPixelArt::Bevel(image, m, m, last, last, White, Grey); // the tile's light edge

    // The letter: a dot, a stem with a serif at its top left, and a foot.
    const int u = size / 16; // one stroke unit: a sixteenth of the icon
    const int stemLeft = size / 2 - u;
    const int stemRight = stemLeft + 2 * u - 1;
    CPixelArt::Fill(image, stemLeft, 4 * u, stemRight, 6 * u - 1, Navy);
    CPixelArt::Fill(image, stemLeft, 7 * u, stemRight, 11 * u + u - 1, Navy);
    CPixelArt::Fill(image, stemLeft - u, 7 * u, stemLeft - 1, 7 * u + u - 1, Navy);
    CPixelArt::Fill(image, stemLeft - u, 11 * u, stemRight + u, 11 * u + u - 1, Navy);
    return image;
}
