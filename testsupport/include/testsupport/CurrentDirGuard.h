// SPDX-License-Identifier: MIT
#pragma once

#include <string>

// Puts the current directory back, however a test ends: tests of the walker
// and the scan move it on purpose.
class CCurrentDirGuard
{
public:
    CCurrentDirGuard();
    ~CCurrentDirGuard();
    CCurrentDirGuard(const CCurrentDirGuard&) = delete;
    CCurrentDirGuard& operator=(const CCurrentDirGuard&) = delete;

    // The full path of the directory that was current at construction.
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
    int m_fd; // the directory itself, in case its path no longer leads there
};
