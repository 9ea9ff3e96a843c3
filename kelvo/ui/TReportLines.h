// SPDX-License-Identifier: MIT
#pragma once

#include "platform/base/String.h"
#include "platform/gui/Rect.h"

#include <functional>

// The report as lines for a screen reader: the header, each shown row, the
// closing lines, in that order, and which of them has the focus.
struct TReportLines
{
    std::function<int()> count;
    std::function<CString(int)> text;
    std::function<CRect(int)> rect; // in the widget's coordinates
    std::function<bool(int)> isRow;
    std::function<int()> focused; // -1 for none
};
