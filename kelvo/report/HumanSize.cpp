// SPDX-License-Identifier: MIT
#include "kelvo/report/HumanSize.h"

namespace {

// Wide enough for any 64-bit size times ten; a GCC and Clang extension.
__extension__ using TUint128 = unsigned __int128;

// Rounded up: the figure is never shown smaller than it is.
TUint128 DivideUp(TUint128 n, TUint128 d)
{
    return (n + d - 1) / d;
}

} // namespace

std::string CHumanSize::Text(std::uint64_t qwBytes, int nBase)
{
    const char* const pszUnits = nBase == 1000 ? "kMGTPE" : "KMGTPE";
    const auto base = static_cast<TUint128>(nBase);
    if (qwBytes < base)
        return std::to_string(qwBytes);
    TUint128 unit = base;
    for (int nPower = 0; pszUnits[nPower]; ++nPower, unit *= base) {
        const TUint128 tenths = DivideUp(static_cast<TUint128>(qwBytes) * 10, unit);
        const char cUnit = pszUnits[nPower];
        if (tenths < 100)
            return std::to_string(static_cast<unsigned>(tenths / 10)) + "." +
                   std::to_string(static_cast<unsigned>(tenths % 10)) + cUnit;
        const TUint128 whole = DivideUp(qwBytes, unit);
        if (whole < base || pszUnits[nPower + 1] == '\0')
            return std::to_string(static_cast<unsigned long long>(whole)) + cUnit;
    }
    return std::to_string(qwBytes); // not reached: 2^64 is below 1024 exbibytes
}
