// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QList>

// Turns a drawn picture into a palette image that the bitmap files can hold.
class CQuantizer
{
public:
    // A picture of at most maxColours colours keeps them exactly. A richer one
    // gets a median-cut palette, in which the pinned colours (a plain ground,
    // say) are kept exactly. The result is Format_Indexed8 and the same for
    // the same input.
    static QImage ToIndexed(const QImage& image, int maxColours, const QList<QRgb>& pinned = {});
};
