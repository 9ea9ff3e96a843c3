// SPDX-License-Identifier: MIT
#include "kelvo/report/Base64.h"

#include <algorithm>
#include <cstdint>

// Packs three input bytes at a time into 24 bits and emits them as four digits of six bits each,
// highest first.
std::string CBase64::Encoded(std::string_view bytes)
{
    static constexpr char kDigits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t nHere = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            const auto byte = k < nHere ? static_cast<unsigned char>(bytes[i + k]) : 0u;
            group = (group << 8) | byte;
        }
        // A lone "M" (77) has nHere 1, so digits 19 and 16 give "TQ" and "==" fills the group.
        for (std::size_t k = 0; k < 4; ++k)
            out += k <= nHere ? kDigits[(group >> (18 - 6 * k)) & 63] : '=';
    }
    return out;
}
