// SPDX-License-Identifier: MIT
// quillan-setup-script: writes a "Setup.Scr" from a readable manifest and prints any
// script back in that form.
#include "platform/base/FileDescriptor.h"
#include "platform/base/NewFile.h"
#include "platform/base/PathParts.h"
#include "setup/core/ScriptFormat.h"
#include "setup/core/ScriptManifest.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char kUsage[] =
    "Usage: quillan-setup-script write MANIFEST [SCRIPT]   make SCRIPT (default Setup.Scr)\n"
    "       quillan-setup-script print [SCRIPT]            show SCRIPT as a manifest\n"
    "       quillan-setup-script --help | --version\n"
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

// A manifest is a few lines per entry and a script at most a few KiB: more
// than this is neither, whatever it is.
constexpr std::size_t kMaxInput = std::size_t(1) << 20;

int Fail(const std::string& message)
{
    std::cerr << "quillan-setup-script: " << message << '\n';
    return 1;
}

std::string Reason(int nError)
{
    return std::strerror(nError);
}

// Any file that can be read to its end (a pipe too, as in "write <(...)"),
// but not a directory; 0 or the errno value.
int ReadInput(const char* path, std::string& bytes)
{
    const CFileDescriptor fd(open(path, O_RDONLY | O_CLOEXEC));
    struct stat st
    {
    };
    if (!fd.IsOpen() || fstat(fd.get(), &st) != 0)
        return errno;
    if (S_ISDIR(st.st_mode))
        return EISDIR;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = read(fd.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0)
            return 0;
        bytes.append(buffer, static_cast<std::size_t>(n));
        if (bytes.size() > kMaxInput)
            return EFBIG;
    }
}

int WriteAll(int fd, const std::string& bytes)
{
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

// Only a regular file, or no file, is replaced: a device, a FIFO or a
// directory given as the output is refused, whatever a link to it is called.
bool MayReplace(const char* path)
{
    struct stat st
    {
    };
    return stat(path, &st) == 0 ? S_ISREG(st.st_mode) : errno == ENOENT;
}

// Written unnamed in the target's directory and then put in its place, so a
// failed write keeps an existing script whole and no name in the directory
// can redirect it.
int WriteScript(const char* scriptPath, const std::string& bytes)
{
    const CFileDescriptor dir(
        open(CPathParts::Parent(scriptPath).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.IsOpen())
        return errno;
    CNewFile out;
    if (int error = out.Open(dir.get(), 0666))
        return error;
    if (int error = WriteAll(out.Descriptor(), bytes))
        return error;
    if (fsync(out.Descriptor()) != 0)
        return errno;
    return out.Place(CPathParts::Name(scriptPath).c_str());
}

int Write(const char* manifestPath, const char* scriptPath)
{
    std::string text;
    if (int error = ReadInput(manifestPath, text))
        return Fail(std::string(manifestPath) + ": " + Reason(error));
    TScriptHeader header;
    std::vector<TScriptEntry> entries;
    CString error;
    if (!CScriptManifest::Parse(text, header, entries, error))
        return Fail(std::string(manifestPath) + ": " + error.str());
    if (!MayReplace(scriptPath))
        return Fail(std::string(scriptPath) + ": not a regular file; it is left as it is");
    if (int nError = WriteScript(scriptPath, CScriptFormat::Encode(header, entries)))
        return Fail(std::string(scriptPath) + ": " + Reason(nError));
    return 0;
}

int Print(const char* scriptPath)
{
    std::string bytes;
    if (int error = ReadInput(scriptPath, bytes))
        return Fail(std::string(scriptPath) + ": " + Reason(error));
    TScriptHeader header;
    std::vector<TScriptEntry> entries;
    CString reason;
    if (!CScriptFormat::Decode(bytes, header, entries, reason))
        return Fail(std::string(scriptPath) +
                    ": not a setup script the installer reads: " + reason.str());
    // The installer ignores what follows the last entry; a file holding more
    // is something else that happens to begin like a script.
    const bool bHeaderOnly = entries.empty() && bytes.size() == TScriptHeader::kSize;
    const std::size_t expected = CScriptFormat::Encode(header, entries).size();
    if (!bHeaderOnly && bytes.size() != expected)
        return Fail(std::string(scriptPath) +
                    ": not a setup script: " + std::to_string(bytes.size()) + " bytes where its " +
                    std::to_string(entries.size()) + " entries make " + std::to_string(expected));
    if (int error = WriteAll(STDOUT_FILENO, CScriptManifest::Format(header, entries)))
        return Fail("standard output: " + Reason(error));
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
        std::cout << "quillan-setup-script " KELVO_VERSION "\n";
        return 0;
    }
    if (command == "write" && (argc == 3 || argc == 4))
        return Write(argv[2], argc == 4 ? argv[3] : "Setup.Scr");
    if (command == "print" && argc <= 3)
        return Print(argc == 3 ? argv[2] : "Setup.Scr");
    std::cerr << kUsage;
    return 2;
}
