// SPDX-License-Identifier: MIT
#include "testsupport/IsolatedHome.h"

#include <cstdlib>

namespace {

// Each variable with its place below the home, where the XDG defaults put it.
const std::pair<const char*, const char*> kVariables[] = {
    {"HOME", ""},
    {"XDG_CONFIG_HOME", "/.config"},
    {"XDG_CACHE_HOME", "/.cache"},
    {"XDG_DATA_HOME", "/.local/share"},
    {"XDG_STATE_HOME", "/.local/state"},
};

std::optional<std::string> GetEnv(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

} // namespace

IsolatedHome::IsolatedHome()
{
    for (const auto& [name, below] : kVariables) {
        m_old.emplace_back(name, GetEnv(name));
        setenv(name, (path() + below).c_str(), 1);
    }
}

IsolatedHome::~IsolatedHome()
{
    for (const auto& [name, value] : m_old) {
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
}
