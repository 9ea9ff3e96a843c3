#pragma once

#include <QHash>
#include <QImage>
#include <QStringList>

// Small pictures written as rows of characters, one character a pixel.
class PixelArt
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
};
