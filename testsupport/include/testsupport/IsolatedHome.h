// SPDX-License-Identifier: MIT
#pragma once

#include "testsupport/TempDir.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

// Points HOME and the XDG per-user directories (configuration, cache, data,
// state) at a fresh temporary directory for the object's life, so nothing a
// test or a library it loads writes for the user reaches the real home, and
// the session bus at a socket there that nothing serves; the previous values
// come back afterwards.
class CIsolatedHome
{
public:
    CIsolatedHome();
    ~CIsolatedHome();
    CIsolatedHome(const CIsolatedHome&) = delete;
    CIsolatedHome& operator=(const CIsolatedHome&) = delete;

    const std::string& path() const { return m_dir.path(); }
    // Where the settings files go: path() + "/.config".
    std::string configDir() const { return m_dir / ".config"; }

private:
    CTempDir m_dir;
    std::vector<std::pair<const char*, std::optional<std::string>>> m_old;
};
