// SPDX-License-Identifier: MIT
#pragma once

#include "kelvo/core/TScanProgress.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

// The progress of a scan as the scan publishes it: written by the scanning
// thread only, read at any time from any thread. The counts are atomics, each
// of which only grows during a scan (they are read one by one, so a reader
// may see a directory counted before its files); the path sits behind a mutex
// taken once per directory, or once per tick of a long listing.
class CScanProgress
{
public:
    CScanProgress() = default;
    CScanProgress(const CScanProgress&) = delete;
    CScanProgress& operator=(const CScanProgress&) = delete;

    // Back to nothing counted, as a scan starts.
    void Reset();
    // One more directory, with its files and their bytes.
    void AddDir(std::uint64_t qwFiles, std::uint64_t qwBytes);
    void SetDir(std::string_view path);
    // Everything at once, from counts kept elsewhere.
    void Set(const TScanProgress& progress);
    TScanProgress Read() const;

private:
    std::atomic<int> m_nDirs{0};
    std::atomic<std::uint64_t> m_qwFiles{0};
    std::atomic<std::uint64_t> m_qwBytes{0};
    mutable std::mutex m_mutex; // guards m_strDir
    std::string m_strDir;
};
