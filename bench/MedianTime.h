// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

// The wall-clock seconds work takes.
inline double Seconds(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The middle one of times, whatever their order.
inline double Median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The median wall-clock milliseconds of nRounds runs of body: one slow round
// on a shared machine moves it less than a mean.
inline double MedianMs(int nRounds, const std::function<void()>& body)
{
    using TClock = std::chrono::steady_clock;
    std::vector<double> ms;
    for (int round = 0; round < nRounds; ++round) {
        const TClock::time_point start = TClock::now();
        body();
        ms.push_back(std::chrono::duration<double, std::milli>(TClock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}
