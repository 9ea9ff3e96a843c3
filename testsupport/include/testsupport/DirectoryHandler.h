// SPDX-License-Identifier: MIT
#pragma once

#include "testsupport/TempDir.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

// The desktop's default program for directories, as xdg-mime finds it, for
// the object's life: desktopFile ("files.desktop") is written as the user's
// default into the XDG directories of the home in force, or none when
// empty; the system's configuration and data directories are set aside so
// that no default of the machine interferes. The variables come back
// afterwards and the files written go.
class CDirectoryHandler
{
public:
    explicit CDirectoryHandler(const std::string& desktopFile);
    ~CDirectoryHandler();
    CDirectoryHandler(const CDirectoryHandler&) = delete;
    CDirectoryHandler& operator=(const CDirectoryHandler&) = delete;

private:
    CTempDir m_system;
    std::vector<std::string> m_written; // the list and the desktop entry
    std::vector<std::pair<const char*, std::optional<std::string>>> m_old;
};
