// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Writes palette images as Windows bitmap files at 1, 4 or 8 bits per pixel.
// Qt's own writer only knows 1, 8 and 24 bits, and the 16-colour pictures
// must be stored at 4.
class CBmpWriter
{
public:
    // image: Format_Indexed8 (or Format_Mono) whose colour table fits the
    // depth. Returns an empty array when it does not.
    static QByteArray Encode(const QImage& image, int bitsPerPixel);
    static bool Write(const QImage& image, int bitsPerPixel, const QString& path);
};
