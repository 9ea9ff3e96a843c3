// SPDX-License-Identifier: MIT
#pragma once

#include "kelvo/history/TDirChange.h"

#include <cstdint>
#include <string_view>

// One directory as the formats print it.
struct TReportRow
{
    std::string_view path; // its full path, valid for the call it is passed to
    std::uint64_t qwBytes; // the files directly inside it
    std::uint64_t qwTotal; // its whole subtree
    std::uint64_t qwShown; // the figure of the text and raw formats: one of the two
    // With --compare: the directory in the saved scan, and qwShown's figure there.
    const TDirChange* change = nullptr;
    std::uint64_t qwOldShown = 0;
};
