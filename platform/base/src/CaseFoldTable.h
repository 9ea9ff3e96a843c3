// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>

// The simple case folds of every code point beyond ASCII that has one, in
// ascending order of the code point; generated at build time from GLib's
// Unicode tables (tools/CaseFoldTable.cpp), so that the base loads no
// library for them.
struct TCaseFoldPair
{
    char32_t cp;
    char32_t folded;
};

extern const TCaseFoldPair kCaseFolds[];
extern const std::size_t kCaseFoldCount;
