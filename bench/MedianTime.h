// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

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
