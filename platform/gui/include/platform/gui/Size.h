// SPDX-License-Identifier: MIT
#pragma once

#include "platform/base/Types.h"

// Pairs a width with a height in a plain record, with a class over it that compares and adds them
// separately and returns sums as new values.
struct SIZE
{
    LONG cx;
    LONG cy;
};

// A width and height in pixels.
class CSize : public SIZE
{
public:
    CSize() : SIZE{0, 0} {}
    CSize(int initCX, int initCY) : SIZE{initCX, initCY} {}
    CSize(const SIZE& size) : SIZE(size) {}

    friend bool operator==(const CSize& a, const CSize& b) { return a.cx == b.cx && a.cy == b.cy; }
    friend CSize operator+(const CSize& a, const CSize& b) { return {a.cx + b.cx, a.cy + b.cy}; }
};
