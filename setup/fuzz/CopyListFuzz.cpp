// SPDX-License-Identifier: MIT
// Any file entry text, with any flags: building its copy item must neither
// crash nor let an accepted destination leave its directory.
#include "setup/core/InstallEngine.h"

#include <cstddef>
#include <cstdint>

namespace {

// An independent look at the accepted paths: no absolute path, and no ".."
// component reached with nothing left to climb out of.
bool Escapes(const std::string& path)
{
    if (!path.empty() && path[0] == '/')
        return true;
    int depth = 0;
    std::size_t i = 0;
    while (i <= path.size()) {
        std::size_t j = path.find('/', i);
        if (j == std::string::npos)
            j = path.size();
        const std::string part = path.substr(i, j - i);
        if (part == "..")
            --depth;
        else if (!part.empty() && part != ".")
            ++depth;
        if (depth < 0)
            return true;
        i = j + 1;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    TScriptEntry entry;
    entry.flags = data[0];
    entry.text = CString(reinterpret_cast<const char*>(data + 1), size - 1);
    entry.textLength = static_cast<DWORD>(size - 1);
    const TCopyItem item = CInstallEngine::MakeCopyItem(entry, "/usr/local/lib");
    if (item.refused)
        return 0;
    const std::string checked =
        (entry.flags & SE_SYSTEM_DIR) ? item.source.str() : item.destination.str();
    if (Escapes(checked))
        __builtin_trap();
    return 0;
}
