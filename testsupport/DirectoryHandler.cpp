// SPDX-License-Identifier: MIT
#include "testsupport/DirectoryHandler.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace {

// Decides which application handles directories while an object lives. The constructor points the
// system-wide XDG variables at a directory of its own and, given a name, writes a default handler
// into the user's XDG directories; the destructor removes those files and restores the variables.
const char* const kSystemVariables[] = {"XDG_CONFIG_DIRS", "XDG_DATA_DIRS"};

std::string Env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

void Write(const std::filesystem::path& path, const std::string& content)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path);
    out << content;
    // Flushed here because the stream's destructor would swallow a write error.
    if (!out.flush())
        throw std::runtime_error("cannot write " + path.string());
}

} // namespace

CDirectoryHandler::CDirectoryHandler(const std::string& desktopFile)
{
    for (const char* name : kSystemVariables) {
        const char* value = std::getenv(name);
        // An unset variable is stored apart from an empty one, so that it can be unset again
        // later.
        m_old.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        setenv(name, m_system.path().c_str(), 1);
    }
    if (desktopFile.empty())
        return;
    m_written = {Env("XDG_CONFIG_HOME") + "/mimeapps.list",
                 Env("XDG_DATA_HOME") + "/applications/" + desktopFile};
    Write(m_written[0], "[Default Applications]\ninode/directory=" + desktopFile + "\n");
    // The command "true" ignores the path and succeeds, so opening a directory starts no file
    // manager.
    Write(m_written[1], "[Desktop Entry]\nType=Application\nName=Files\nExec=true %f\n");
}

CDirectoryHandler::~CDirectoryHandler()
{
    for (const std::string& path : m_written)
        std::filesystem::remove(path);
    for (const auto& [name, value] : m_old) {
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
}
