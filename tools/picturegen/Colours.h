// SPDX-License-Identifier: MIT
#pragma once

#include <QRgb>

// The colours of the 16-colour pictures (all from the standard sixteen), and
// the five greys of the switch pictures.
namespace Colours {

constexpr QRgb Transparent = 0x00000000;
constexpr QRgb Black = 0xff000000;
constexpr QRgb Olive = 0xff808000;
constexpr QRgb Navy = 0xff000080;
constexpr QRgb Teal = 0xff008080;
constexpr QRgb Silver = 0xffc0c0c0;
constexpr QRgb Grey = 0xff808080;
constexpr QRgb Red = 0xffff0000;
constexpr QRgb Lime = 0xff00ff00;
constexpr QRgb Yellow = 0xffffff00;
constexpr QRgb Blue = 0xff0000ff;
constexpr QRgb Magenta = 0xffff00ff;
constexpr QRgb Cyan = 0xff00ffff;
constexpr QRgb White = 0xffffffff;

// Stands for "transparent" in the 16-colour bitmaps, whose masks say where
// it is; no drawing uses it.
constexpr QRgb Key = Magenta;

constexpr QRgb SwitchBlack = 0xff040404;
constexpr QRgb SwitchDark = 0xff747474;
constexpr QRgb SwitchFace = 0xffbcbcbc; // the background
constexpr QRgb SwitchLight = 0xffececec;
constexpr QRgb SwitchWhite = 0xfffcfcfc;

} // namespace Colours
