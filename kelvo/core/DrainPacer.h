// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <functional>

// The scan's per-file and per-directory hook for a window program: runs the
// drain (dispatching the waiting window messages) only when the last drain is
// at least an interval old, so that a call costs one read of the monotonic
// clock while the windows still answer within the interval.
class CDrainPacer
{
public:
    using TClock = std::chrono::steady_clock;

    explicit CDrainPacer(std::function<void()> drain,
                         std::chrono::microseconds interval = std::chrono::milliseconds(10),
                         std::function<TClock::time_point()> now = TClock::now);

    // After each file or directory.
    void operator()();

private:
    std::function<void()> m_drain;
    std::chrono::microseconds m_interval;
    std::function<TClock::time_point()> m_now;
    TClock::time_point m_next; // the earliest time of the next drain
};
