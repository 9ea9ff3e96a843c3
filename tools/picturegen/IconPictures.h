// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QImage>

// The icons, in the sixteen colours.
class CIconPictures
{
public:
    // The library's 32 x 32 icon: a small dialog window holding lamps, a
    // caption and a push button, the kind of controls the library draws.
    static QImage Library();
    // The disk-usage program: a pie chart of shares with one slice pulled
    // out. size is 16, or 32 and more.
    static QImage DiskUsage(int size);
    // The same chart as a scalable drawing.
    static QByteArray DiskUsageSvg();
    // The installer: a lower-case i in dark blue on a grey tile with a light
    // edge, on a dark blue ground. size is 16, or 32 and more.
    static QImage Installer(int size);
};
