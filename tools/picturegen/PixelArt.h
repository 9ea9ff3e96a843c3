// SPDX-License-Identifier: MIT
#pragma once

#include <QHash>
#include <QImage>
#include <QStringList>

// Small pictures written as rows of characters, one character a pixel.
class CPixelArt
{
public:
    // All rows have the same length; every character is in the legend.
    // Aborts the generator on a malformed drawing, so a slip cannot slip
    // into a committed picture.
    static QImage FromRows(const QStringList& rows, const QHash<QChar, QRgb>& legend);

    // Draws the rows over an existing picture from (left, top); spaces leave
    // the picture as it is.
    static void Overlay(QImage& image, int left, int top, const QStringList& rows,
                        const QHash<QChar, QRgb>& legend);

    // Rectangles by their inclusive corners.
    static void Fill(QImage& image, int left, int top, int right, int bottom, QRgb colour);
    // A one-pixel frame: lit top and left edges, shaded bottom and right
    // edges, the shade taking the two corners where they meet.
    static void Bevel(QImage& image, int left, int top, int right, int bottom, QRgb lit,
                      QRgb shaded);
    // A raised button face: an outer lit/dark frame and an inner shadow
    // along the bottom and right.
    static void Raised(QImage& image, int left, int top, int right, int bottom, QRgb face,
                       QRgb light, QRgb shadow, QRgb dark);
};
