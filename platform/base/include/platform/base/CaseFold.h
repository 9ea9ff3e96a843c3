// SPDX-License-Identifier: MIT
#pragma once

// Unicode simple case folding, for comparing texts without regard to case.
class CCaseFold
{
public:
    // The folded form of code point cp: "É" and "é" give "é", "Σ", "σ" and
    // "ς" give "σ". A value beyond Unicode's range comes back unchanged.
    static char32_t Of(char32_t cp);
};
