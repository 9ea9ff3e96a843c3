// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <vector>

// Every picture of the three programs, with the file it goes to.
class CPictureSet
{
public:
    enum class EEncoding
    {
        kMask,      // 1-bit bitmap
        kBitmap16,  // 4-bit bitmap, transparent pixels in the key colour
        kBitmap256, // 8-bit bitmap
        kPng16,     // palette PNG of at most 16 colours and transparency
    };

    struct TPicture
    {
        QString path; // relative to the top of the source tree
        QImage image;
        EEncoding encoding;
    };

    // A scalable drawing: an SVG document.
    struct TDrawing
    {
        QString path;
        QByteArray svg;
    };

    static std::vector<TPicture> All();
    static std::vector<TDrawing> Drawings();
    // Writes every picture and drawing under root; prints what failed and
    // returns false.
    static bool WriteAll(const QString& root);
};
