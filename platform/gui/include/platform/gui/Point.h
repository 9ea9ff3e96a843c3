// SPDX-License-Identifier: MIT
#pragma once

#include "platform/base/Types.h"

// Keeps a pixel position as a plain record, with a class over it whose += and -= both go through
// Offset; binary + and - work on a by-value copy, so neither operand changes.
struct POINT
{
    LONG x;
    LONG y;
};
using LPPOINT = POINT*;

// A point in pixels; y grows downwards.
class CPoint : public POINT
{
public:
    CPoint() : POINT{0, 0} {}
    CPoint(int initX, int initY) : POINT{initX, initY} {}
    // Not explicit, so a plain POINT can stand on one side of ==.
    CPoint(const POINT& pt) : POINT(pt) {}

    void Offset(int dx, int dy)
    {
        x += dx;
        y += dy;
    }
    void Offset(const POINT& pt) { Offset(pt.x, pt.y); }
    CPoint& operator+=(const POINT& pt)
    {
        Offset(pt);
        return *this;
    }
    CPoint& operator-=(const POINT& pt)
    {
        Offset(-pt.x, -pt.y);
        return *this;
    }
    friend CPoint operator+(CPoint a, const POINT& b) { return a += b; }
    friend CPoint operator-(CPoint a, const POINT& b) { return a -= b; }
    friend bool operator==(const CPoint& a, const CPoint& b) { return a.x == b.x && a.y == b.y; }
};
