#pragma once

#include "testsupport/TempDir.h"

#include <optional>
#include <string>

// Points HOME and XDG_CONFIG_HOME at a fresh temporary directory for the
// object's life, so per-user settings written by a test never reach the
// real home; the previous values come back afterwards.
class IsolatedHome
{
public:
    IsolatedHome();
    ~IsolatedHome();
    IsolatedHome(const IsolatedHome&) = delete;
    IsolatedHome& operator=(const IsolatedHome&) = delete;

    const std::string& path() const { return m_dir.path(); }
    // Where the settings files go: path() + "/.config".
    std::string configDir() const { return m_dir / ".config"; }

private:
    TempDir m_dir;
    std::optional<std::string> m_oldHome;
    std::optional<std::string> m_oldConfig;
};
