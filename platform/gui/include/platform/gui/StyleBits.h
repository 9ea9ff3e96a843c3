// SPDX-License-Identifier: MIT
#pragma once

#include "platform/gui/GuiTypes.h"

// The style bits a template sets on top of, and clears from, the standard
// style of its kind, written as a resource script writes them:
//   ES_MULTILINE | ES_READONLY | Not(WS_TABSTOP)
// Plain bits convert to bits set; a bit both set and cleared ends up set.
struct TStyleBits
{
    constexpr TStyleBits(DWORD dwSet = 0) : set(dwSet) {}

    constexpr DWORD Applied(DWORD dwStandard) const { return (dwStandard & ~clear) | set; }

    DWORD set = 0;
    DWORD clear = 0;
};

constexpr TStyleBits Not(DWORD dwBits)
{
    TStyleBits bits;
    bits.clear = dwBits;
    return bits;
}

constexpr TStyleBits operator|(TStyleBits a, TStyleBits b)
{
    TStyleBits bits(a.set | b.set);
    bits.clear = a.clear | b.clear;
    return bits;
}
