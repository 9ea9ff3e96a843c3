// SPDX-License-Identifier: MIT
#include "BmpWriter.h"

#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// Checks the bitmap encoder from two sides: pictures it must write so that Qt reads them back
// pixel for pixel, and pictures it must refuse with an empty result. Both tests draw their input
// with a helper that fills an indexed image from a table of a chosen size. The first test also
// reads fields straight from the encoded header, so the header is checked apart from Qt's reader.
QImage patterned(int width, int height, int colours)
{
    QImage image(width, height, QImage::Format_Indexed8);
    QList<QRgb> table;
    for (int i = 0; i < colours; ++i)
        table.push_back(qRgb(i * 37 % 256, 255 - i * 11 % 256, i * 5 % 256));
    image.setColorTable(table);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, static_cast<uint>((x * 3 + y * 7) % colours));
    return image;
}

int headerField(const QByteArray& data, int offset, int bytes)
{
    return bytes == 2 ? qFromLittleEndian<quint16>(data.constData() + offset)
                      : static_cast<int>(qFromLittleEndian<quint32>(data.constData() + offset));
}

} // namespace

TEST(BmpWriterTest, RoundTripsThroughQtAtEveryDepth)
{
    struct Case
    {
        int bits, width, height, colours;
    };
    // Widths that leave every kind of row padding.
    const Case cases[] = {{1, 1, 1, 2},   {1, 9, 3, 2},    {1, 33, 5, 2},  {4, 1, 2, 16},
                          {4, 7, 7, 16},  {4, 16, 16, 9},  {4, 17, 4, 16}, {8, 3, 5, 256},
                          {8, 19, 20, 5}, {8, 100, 3, 200}};
    for (const Case& c : cases) {
        const QImage source = patterned(c.width, c.height, c.colours);
        const QByteArray data = CBmpWriter::Encode(source, c.bits);
        ASSERT_FALSE(data.isEmpty()) << c.bits << " bits, " << c.width << " wide";

        // A BMP header keeps the file size at byte 2, the bits per pixel at 28 and the number of
        // colours used at 46.
        EXPECT_EQ(headerField(data, 2, 4), data.size());
        EXPECT_EQ(headerField(data, 28, 2), c.bits);
        EXPECT_EQ(headerField(data, 46, 4), c.colours);
        const QImage read = QImage::fromData(data, "BMP");
        ASSERT_EQ(read.size(), source.size()) << c.bits << " bits, " << c.width << " wide";
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                ASSERT_EQ(read.pixel(x, y), source.pixel(x, y))
                    << c.bits << " bits, " << c.width << " wide, at " << x << "," << y;
    }
}

TEST(BmpWriterTest, RefusesWhatTheDepthCannotHold)
{
    struct Case
    {
        int bits, colours;
    };
    // Three and 17 colours are one more than 1 and 4 bits can index. Four colours would fit in 2
    // or 24 bits, so those rows test the refusal of the depth itself.
    const Case cases[] = {{1, 3}, {4, 17}, {8, 0}, {2, 4}, {24, 4}};
    for (const Case& c : cases) {
        // Zero colours selects an RGB32 image, which has no colour table; patterned would compute
        // a remainder by zero.
        QImage image = c.colours ? patterned(4, 4, c.colours) : QImage(4, 4, QImage::Format_RGB32);
        EXPECT_TRUE(CBmpWriter::Encode(image, c.bits).isEmpty()) << c.bits << " " << c.colours;
    }
}
