// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>

// The directory tree's 16 x 16 pictures in the sixteen colours, drawn on a
// transparent ground, and their masks.
class CTreePictures
{
public:
    static QImage FolderClosed();
    static QImage FolderOpen();
    static QImage DriveRemovable();
    static QImage DriveFixed();
    static QImage DriveOptical();
    static QImage DriveNetwork();

    // Monochrome: black where the picture is opaque, white where it is transparent.
    static QImage MaskOf(const QImage& picture);
    // The picture as a bitmap holds it: transparent pixels in the key colour.
    static QImage OnKey(const QImage& picture);
};
