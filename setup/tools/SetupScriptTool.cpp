// SPDX-License-Identifier: MIT
// setup-script: writes a "Setup.Scr" from a readable manifest and prints any
// script back in that form.
#include "setup/core/ScriptFormat.h"
#include "setup/core/ScriptManifest.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

const char kUsage[] =
    "Usage: setup-script write MANIFEST [SCRIPT]   make SCRIPT (default Setup.Scr)\n"
    "       setup-script print [SCRIPT]            show SCRIPT as a manifest\n"
    "       setup-script --help | --version\n"
    "\n"
    "A manifest holds the product settings, then one entry per line:\n"
    "  product = Viewer\n"
    "  version = 2.0\n"
    "  install-dir = /opt/viewer\n"
    "  required-space = 1048576\n"
    "  notes-file = Notes.txt\n"
    "  config-command = ./configure-viewer\n"
    "  entry 0x01 viewer -> ./viewer            (0x01 file, 0x40 system directory)\n"
    "  entry 0x20 ./post-install --quiet       (0x10 run before, 0x20 run after)\n";

bool ReadAll(const char* path, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream out;
    out << in.rdbuf();
    bytes = out.str();
    return !in.bad();
}

int Fail(const std::string& message)
{
    std::cerr << "setup-script: " << message << '\n';
    return 1;
}

int Write(const char* manifestPath, const char* scriptPath)
{
    std::string text;
    if (!ReadAll(manifestPath, text))
        return Fail(std::string(manifestPath) + ": " + std::strerror(errno));
    ScriptHeader header;
    std::vector<ScriptEntry> entries;
    CString error;
    if (!CScriptManifest::Parse(text, header, entries, error))
        return Fail(std::string(manifestPath) + ": " + error.str());
    // Written beside the target and renamed, so a failed write keeps an
    // existing script whole.
    const std::string temp = std::string(scriptPath) + ".new";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << CScriptFormat::Encode(header, entries);
        if (!out.flush())
            return Fail(temp + ": " + std::strerror(errno));
    }
    if (std::rename(temp.c_str(), scriptPath) != 0) {
        const std::string reason = std::strerror(errno);
        std::remove(temp.c_str());
        return Fail(std::string(scriptPath) + ": " + reason);
    }
    return 0;
}

int Print(const char* scriptPath)
{
    std::string bytes;
    if (!ReadAll(scriptPath, bytes))
        return Fail(std::string(scriptPath) + ": " + std::strerror(errno));
    ScriptHeader header;
    std::vector<ScriptEntry> entries;
    CString reason;
    if (!CScriptFormat::Decode(bytes, header, entries, reason))
        return Fail(std::string(scriptPath) +
                    ": not a setup script the installer reads: " + reason.str());
    // The installer ignores what follows the last entry; a file holding more
    // is something else that happens to begin like a script.
    const bool bHeaderOnly = entries.empty() && bytes.size() == ScriptHeader::kSize;
    const std::size_t expected = CScriptFormat::Encode(header, entries).size();
    if (!bHeaderOnly && bytes.size() != expected)
        return Fail(std::string(scriptPath) +
                    ": not a setup script: " + std::to_string(bytes.size()) + " bytes where its " +
                    std::to_string(entries.size()) + " entries make " + std::to_string(expected));
    std::cout << CScriptManifest::Format(header, entries);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "--help" || command == "-h") {
        std::cout << kUsage;
        return 0;
    }
    if (command == "--version") {
        std::cout << "setup-script " KELVO_VERSION "\n";
        return 0;
    }
    if (command == "write" && (argc == 3 || argc == 4))
        return Write(argv[2], argc == 4 ? argv[3] : "Setup.Scr");
    if (command == "print" && argc <= 3)
        return Print(argc == 3 ? argv[2] : "Setup.Scr");
    std::cerr << kUsage;
    return 2;
}
