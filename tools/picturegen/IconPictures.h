#pragma once

#include <QImage>

// The icons, in the sixteen colours.
class IconPictures
{
public:
    // The library's 32 x 32 icon: a small dialog window holding lamps, a
    // caption and a push button, the kind of controls the library draws.
    static QImage Library();
    // The disk-usage program: a pie chart of shares with one slice pulled
    // out. size is 32 or 16.
    static QImage DiskUsage(int size);
    // The installer: a lower-case i in dark blue on a grey tile with a light
    // edge, on a dark blue ground. size is 32 or 16.
    static QImage Installer(int size);
};
