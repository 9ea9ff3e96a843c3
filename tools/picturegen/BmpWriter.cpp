// SPDX-License-Identifier: MIT
#include "BmpWriter.h"

#include <QFile>
#include <QtEndian>

namespace {

// Builds an uncompressed palette bitmap in memory and then writes it out in one go. The put
// helpers append little-endian values, so the order of the calls in Encode is the file's layout:
// file header, info header, palette, pixel rows. An image that does not suit the depth gives an
// empty array, which Write turns into false.
constexpr int kFileHeaderSize = 14;
constexpr int kInfoHeaderSize = 40;

void put16(QByteArray& out, quint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

void put32(QByteArray& out, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

int rowBytes(int width, int bitsPerPixel)
{
    // For 100 pixels at 4 bits, (400 + 31) / 32 is 13, so a row takes 52 bytes: 50 of pixels and 2
    // of padding.
    return ((width * bitsPerPixel + 31) / 32) * 4; // rows are padded to 32 bits
}

// Packs one row of palette indices, most significant bits first.
QByteArray packRow(const QImage& image, int y, int bitsPerPixel)
{
    QByteArray row(rowBytes(image.width(), bitsPerPixel), '\0');
    const int perByte = 8 / bitsPerPixel;
    for (int x = 0; x < image.width(); ++x) {
        const int index = image.pixelIndex(x, y);
        // At 4 bits x = 0 gets shift 4 and x = 1 gets shift 0, so the left pixel takes the high
        // half of the byte.
        const int shift = 8 - bitsPerPixel * (x % perByte + 1);
        // The OR relies on the row starting as zeros; an index wider than the depth would spill
        // into the neighbouring pixel.
        row[x / perByte] = static_cast<char>(row[x / perByte] | (index << shift));
    }
    return row;
}

} // namespace

QByteArray CBmpWriter::Encode(const QImage& image, int bitsPerPixel)
{
    const QImage indexed = image.convertToFormat(QImage::Format_Indexed8, image.colorTable());
    const int colours = static_cast<int>(indexed.colorTable().size());
    if (bitsPerPixel != 1 && bitsPerPixel != 4 && bitsPerPixel != 8)
        return {};
    if (indexed.isNull() || colours == 0 || colours > (1 << bitsPerPixel))
        return {};

    const int paletteBytes = colours * 4;
    const int imageBytes = rowBytes(indexed.width(), bitsPerPixel) * indexed.height();
    // With 16 colours the pixels start at 14 + 40 + 64 = 118.
    const int offset = kFileHeaderSize + kInfoHeaderSize + paletteBytes;

    QByteArray out;
    out.append("BM", 2);
    put32(out, static_cast<quint32>(offset + imageBytes));
    put32(out, 0);
    put32(out, static_cast<quint32>(offset));

    put32(out, kInfoHeaderSize);
    put32(out, static_cast<quint32>(indexed.width()));
    put32(out, static_cast<quint32>(indexed.height())); // positive: rows stored bottom-up
    put16(out, 1);
    put16(out, static_cast<quint16>(bitsPerPixel));
    put32(out, 0); // no compression
    put32(out, static_cast<quint32>(imageBytes));
    put32(out, 2835); // 72 dpi
    put32(out, 2835);
    put32(out, static_cast<quint32>(colours));
    put32(out, 0);

    for (const QRgb c : indexed.colorTable()) {
        // Palette entries are stored blue first, with a zero fourth byte.
        const char entry[4] = {static_cast<char>(qBlue(c)), static_cast<char>(qGreen(c)),
                               static_cast<char>(qRed(c)), 0};
        out.append(entry, 4);
    }
    for (int y = indexed.height() - 1; y >= 0; --y)
        out.append(packRow(indexed, y, bitsPerPixel));
    return out;
}

bool CBmpWriter::Write(const QImage& image, int bitsPerPixel, const QString& path)
{
    const QByteArray data = Encode(image, bitsPerPixel);
    QFile file(path);
    // The checks run left to right, so an image Encode refuses leaves an existing file untouched.
    return !data.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}
