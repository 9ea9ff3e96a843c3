// SPDX-License-Identifier: MIT
#include "platform/gui/Colors.h"

#include <algorithm>
#include <cmath>

namespace {

// Measures the contrast of two colours by the WCAG formula and moves a colour towards black or
// white until it is readable on a background. ReadableOn mixes the channels in small steps and
// tests each mix with ContrastRatio, which compares luminances made from linearised channels.
double Linear(BYTE channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(COLORREF cr)
{
    return 0.2126 * Linear(GetRValue(cr)) + 0.7152 * Linear(GetGValue(cr)) +
           0.0722 * Linear(GetBValue(cr));
}

BYTE Mix(BYTE from, BYTE to, double t)
{
    return static_cast<BYTE>(std::lround(from + (to - from) * t));
}

} // namespace

double ContrastRatio(COLORREF crA, COLORREF crB)
{
    const double a = Luminance(crA);
    const double b = Luminance(crB);
    // Ranges from 1 for equal colours to 21 for black on white (1.05 / 0.05).
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

COLORREF ReadableOn(COLORREF cr, COLORREF crBack, double dMinRatio)
{
    // A pole on the far side of the background's luminance gives at least
    // sqrt(21), about 4.58, at the end.
    const BYTE pole = Luminance(crBack) < 0.1791 ? 255 : 0;
    constexpr int kSteps = 64;
    // Step 0 is cr itself, so a colour that already reaches the ratio comes back unchanged.
    for (int i = 0; i <= kSteps; ++i) {
        const double t = static_cast<double>(i) / kSteps;
        const COLORREF crMixed = RGB(Mix(GetRValue(cr), pole, t), Mix(GetGValue(cr), pole, t),
                                     Mix(GetBValue(cr), pole, t));
        if (ContrastRatio(crMixed, crBack) >= dMinRatio)
            return crMixed;
    }
    // Reached when even the pole falls short: a ratio of 7 on RGB(128, 128, 128), say, where black
    // gives about 5.3.
    return RGB(pole, pole, pole);
}
