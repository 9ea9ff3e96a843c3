// SPDX-License-Identifier: MIT
#pragma once

#include "kelvo/core/TScanProgress.h"

#include <chrono>
#include <cstddef>
#include <string>

// The one line of --progress on a terminal: directories, files and bytes
// counted and the directory being read, redrawn in place at most ten times a
// second and wiped when the scan ends, so that nothing of it stays on screen.
class CProgressLine
{
public:
    using TClock = std::chrono::steady_clock;

    // fd is a terminal; the line fits its width.
    explicit CProgressLine(int fd);

    void Update(const TScanProgress& progress, TClock::time_point now);
    // Wipes the line if one is shown.
    void Clear();

    // Whether a line drawn at last (if bShown) may be redrawn at now.
    static bool IsDue(bool bShown, TClock::time_point last, TClock::time_point now);
    // The line, at most nColumns characters (the path is cut at its start).
    static std::string Text(const TScanProgress& progress, std::size_t nColumns);

private:
    void Put(const std::string& text) const;

    int m_fd;
    std::size_t m_nColumns;
    bool m_bShown = false;
    TClock::time_point m_last;
};
