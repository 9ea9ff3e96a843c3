// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <cstdio>

// What a floor walk found: the apparent bytes and the number of the regular
// files, the directories read, and the directories it could not open or list
// together with the entries it could not stat.
struct TFloorCounts
{
    std::uint64_t nBytes = 0;
    std::uint64_t nFiles = 0;
    std::uint64_t nDirs = 0;
    std::uint64_t nFailures = 0;

    TFloorCounts& operator+=(const TFloorCounts& other)
    {
        nBytes += other.nBytes;
        nFiles += other.nFiles;
        nDirs += other.nDirs;
        nFailures += other.nFailures;
        return *this;
    }

    void Print() const
    {
        std::printf("%llu bytes in %llu files, %llu directories, %llu failures\n",
                    static_cast<unsigned long long>(nBytes),
                    static_cast<unsigned long long>(nFiles), static_cast<unsigned long long>(nDirs),
                    static_cast<unsigned long long>(nFailures));
    }
};
