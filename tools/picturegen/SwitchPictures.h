// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>

// The check button's toggle switches, in the five greys only. The button
// copies at most 19 x 19 pixels from the top-left corner, so everything that
// matters stays inside that square.
class CSwitchPictures
{
public:
    static QImage LeverLeft();  // 19 x 20, in a square housing
    static QImage LeverRight(); // mirror image of LeverLeft
    static QImage LeverUp();    // 20 x 18
    static QImage LeverDown();  // mirror image of LeverUp
};
