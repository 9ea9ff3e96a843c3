// SPDX-License-Identifier: MIT
#include "PixelArt.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Turns character rows into pixels and draws the plain rectangles and frames that other pictures
// are built from. FromRows() checks the shape of a drawing, makes a transparent image of that size
// and hands over to Overlay(), which looks up each letter. Bevel() and Raised() are layers of
// Fill(), so their results depend on the order of the calls. A bad drawing ends the process
// through fail().
[[noreturn]] void fail(const char* what, const QString& row)
{
    std::fprintf(stderr, "picturegen: %s in row \"%s\"\n", what, qPrintable(row));
    std::abort();
}

} // namespace

QImage CPixelArt::FromRows(const QStringList& rows, const QHash<QChar, QRgb>& legend)
{
    // Has to come before rows.front(), which needs at least one row.
    if (rows.isEmpty())
        fail("no rows", QString());
    QImage image(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()),
                 QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, and Overlay() skips spaces, so a space in the rows ends
    // up transparent.
    image.fill(Qt::transparent);
    for (const QString& row : rows)
        if (row.size() != image.width())
            fail("uneven width", row);
    Overlay(image, 0, 0, rows, legend);
    return image;
}

void CPixelArt::Overlay(QImage& image, int left, int top, const QStringList& rows,
                        const QHash<QChar, QRgb>& legend)
{
    for (int y = 0; y < rows.size(); ++y) {
        const QString& row = rows[y];
        for (int x = 0; x < row.size(); ++x) {
            if (row[x] == QLatin1Char(' '))
                continue;
            const auto it = legend.find(row[x]);
            if (it == legend.end())
                fail("unknown colour letter", row);
            if (!image.valid(left + x, top + y))
                fail("drawing outside the picture", row);
            image.setPixel(left + x, top + y, it.value());
        }
    }
}

void CPixelArt::Fill(QImage& image, int left, int top, int right, int bottom, QRgb colour)
{
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            image.setPixel(x, y, colour);
}

void CPixelArt::Bevel(QImage& image, int left, int top, int right, int bottom, QRgb lit,
                      QRgb shaded)
{
    // The order settles the shared corners: the shaded strips come last and overwrite (left,
    // bottom) and (right, top).
    Fill(image, left, top, right, top, lit);
    Fill(image, left, top, left, bottom, lit);
    Fill(image, left, bottom, right, bottom, shaded);
    Fill(image, right, top, right, bottom, shaded);
}

void CPixelArt::Raised(QImage& image, int left, int top, int right, int bottom, QRgb face,
                       QRgb light, QRgb shadow, QRgb dark)
{
    // Works from the inside out in painting order: the face covers everything, then the frames
    // replace its border. The inner frame is lit in the face colour, so only its shadow shows.
    // With columns 4 to 8, column 4 is light, 5 and 6 face, 7 shadow and 8 dark.
    Fill(image, left, top, right, bottom, face);
    Bevel(image, left, top, right, bottom, light, dark);
    Bevel(image, left + 1, top + 1, right - 1, bottom - 1, face, shadow);
}
