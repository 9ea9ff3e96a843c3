// SPDX-License-Identifier: MIT
#include "testsupport/IsolatedHome.h"

#include <cstdlib>

namespace {

struct TVariable
{
    const char* name;
    const char* prefix;
    const char* below; // the place below the home
};

// The XDG directories where their defaults put them, and a session bus
// address where no bus listens, so that a test reaches no desktop service
// of the user's session unless it starts a bus of its own.
const TVariable kVariables[] = {
    {"HOME", "", ""},
    {"XDG_CONFIG_HOME", "", "/.config"},
    {"XDG_CACHE_HOME", "", "/.cache"},
    {"XDG_DATA_HOME", "", "/.local/share"},
    {"XDG_STATE_HOME", "", "/.local/state"},
    {"DBUS_SESSION_BUS_ADDRESS", "unix:path=", "/no-session-bus"},
};

std::optional<std::string> GetEnv(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

} // namespace

CIsolatedHome::CIsolatedHome()
{
    for (const auto& [name, prefix, below] : kVariables) {
        m_old.emplace_back(name, GetEnv(name));
        setenv(name, (prefix + path() + below).c_str(), 1);
    }
}

CIsolatedHome::~CIsolatedHome()
{
    for (const auto& [name, value] : m_old) {
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
}
