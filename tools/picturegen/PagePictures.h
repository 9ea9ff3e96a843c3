// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QRgb>

// The install wizard's 100 x 100 page pictures, each on the same plain blue
// ground.
class CPagePictures
{
public:
    static constexpr QRgb Ground = 0xff1c3c9c;

    static QImage Welcome();   // a black triangular sign bearing a yellow i
    static QImage Bookshelf(); // a few books above, a cobweb in the lower half
    static QImage Licence();   // a pale yellow scroll of dummy text
    static QImage CopyToComputer();
    static QImage CopyToQuestion();
};
