// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>

// The 16 x 14 face of the picture window's close button: a raised button
// face with a black cross.
class CCloseGlyph
{
public:
    static QImage Draw();
};
