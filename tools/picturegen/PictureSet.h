// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <vector>

// Every picture of the three programs, with the file it goes to.
class PictureSet
{
public:
    enum class Encoding
    {
        Mask,      // 1-bit bitmap
        Bitmap16,  // 4-bit bitmap, transparent pixels in the key colour
        Bitmap256, // 8-bit bitmap
        Png16,     // palette PNG of at most 16 colours and transparency
    };

    struct Picture
    {
        QString path; // relative to the top of the source tree
        QImage image;
        Encoding encoding;
    };

    // A scalable drawing: an SVG document.
    struct Drawing
    {
        QString path;
        QByteArray svg;
    };

    static std::vector<Picture> All();
    static std::vector<Drawing> Drawings();
    // Writes every picture and drawing under root; prints what failed and
    // returns false.
    static bool WriteAll(const QString& root);
};
