// SPDX-License-Identifier: MIT
#pragma once

#include "platform/gui/Colors.h"

#include <QImage>
#include <QRect>
#include <QWidget>
#include <string>

// What the widget shows now, painted through its paint handler, as RGB32.
QImage Render(QWidget* pWidget);
COLORREF ColorAt(const QImage& image, int x, int y);
// An RGB32 image of the size, filled with the colour.
QImage Filled(int nWidth, int nHeight, COLORREF crFill);
// The pixels of a and b inside rc that differ, as "x,y" texts (at most ten).
std::string Differences(const QImage& a, const QImage& b, const QRect& rc);
