#include "testsupport/IsolatedHome.h"

#include <cstdlib>

namespace {

std::optional<std::string> GetEnv(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

void Restore(const char* name, const std::optional<std::string>& value)
{
    if (value)
        setenv(name, value->c_str(), 1);
    else
        unsetenv(name);
}

} // namespace

IsolatedHome::IsolatedHome() : m_oldHome(GetEnv("HOME")), m_oldConfig(GetEnv("XDG_CONFIG_HOME"))
{
    setenv("HOME", path().c_str(), 1);
    setenv("XDG_CONFIG_HOME", configDir().c_str(), 1);
}

IsolatedHome::~IsolatedHome()
{
    Restore("HOME", m_oldHome);
    Restore("XDG_CONFIG_HOME", m_oldConfig);
}
