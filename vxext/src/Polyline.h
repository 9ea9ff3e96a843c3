// SPDX-License-Identifier: MIT
#pragma once

#include "platform/gui/DC.h"

#include <initializer_list>

// Draws the polyline through points with a pen of its own, made for the call
// and deselected (the previous pen restored) before it is destroyed. Each
// segment leaves its end pixel undrawn.
void DrawPolyline(CDC* pDC, int nPenStyle, COLORREF crColor, std::initializer_list<CPoint> points);
