// SPDX-License-Identifier: MIT
#pragma once

#include "platform/base/FileDescriptor.h"

#include <string>
#include <sys/types.h>

// A file written in a directory without a name, which then takes its name in
// one step, replacing what had it, so a process killed while writing leaves
// nothing behind. A free name is taken straight; a taken one is replaced by a
// rename from a private directory made beside it for that moment (where the
// file system has no unnamed files, from a hidden file name instead). Those
// names begin ".setup-copy-" and are held locked while in use, so the next
// run tells what a killed process left from what a live one still uses.
class CNewFile
{
public:
    CNewFile() = default;
    // Removes whatever name the file got on the way unless it was placed.
    ~CNewFile();
    CNewFile(const CNewFile&) = delete;
    CNewFile& operator=(const CNewFile&) = delete;

    // Makes the file in the directory open as dirFd, which must stay open
    // until the file is placed; 0 or the errno value.
    int Open(int dirFd, mode_t mode);
    // The descriptor to write through, open for writing.
    int Descriptor() const { return m_fd.get(); }
    // Gives the written file pszName in the directory, replacing the entry
    // of that name unless it is a directory, and syncs the directory; the
    // descriptor is closed. 0 or the errno value.
    int Place(const char* pszName);

    // Removes what killed processes left of the hidden names in the
    // directory open as dirFd; names a live process holds stay.
    static void RemoveLeftovers(int dirFd);

    // Called, when set, once the file is named in its private directory and
    // before it replaces the destination: tests end the process there.
    static void (*s_pfnBeforeReplacing)();

private:
    int OpenNamed(mode_t mode);
    int PlaceThroughStage(const char* pszName);
    int MakeStage();
    void RemoveStage();

    int m_dir = -1;          // not owned
    CFileDescriptor m_fd;    // the file, until it is placed
    std::string m_strNamed;  // its hidden name where it could not be unnamed
    CFileDescriptor m_stage; // the private directory, locked, while it exists
    std::string m_strStage;  // its name in m_dir
};
