// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>

// The installer's 600 x 400 start-window background: a deep blue mottled
// texture with the title in the top-left corner, white with a dark drop
// shadow. The options are drawn from x = 200, y = 70 down to about y = 280
// in grey and red, so that area stays dark and even.
class CSetupBackground
{
public:
    static QImage Draw();
};
