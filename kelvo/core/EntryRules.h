// SPDX-License-Identifier: MIT
#pragma once

#include "kelvo/core/ExcludeList.h"
#include "kelvo/core/TWalkOptions.h"
#include "platform/base/DirListing.h"
#include "platform/base/FileDescriptor.h"
#include "platform/base/String.h"
#include "platform/base/Types.h"

#include <cstdint>
#include <string>

// What a walk decides about each entry it lists and each sub-directory it
// enters, under its options and mask. Every call is const and asks the file
// system only through the descriptors it is given, so several threads can
// share one set of rules.
class CEntryRules
{
public:
    // A sub-directory opened for a walk. No descriptor and nErrno 0: the
    // rules leave it out (another device, a pseudo file system).
    struct TChild
    {
        CFileDescriptor fd;
        long nFsType = 0;
        int nUnreadable = 0;    // it can be entered but not listed
        int nErrno = 0;         // why it cannot be entered
        BOOL bMountRoot = TRUE; // of another mount, or the kernel cannot tell
    };
    // How a file counts: not at all, by its size, or by its size only where
    // a walk meets its device and inode first (a file with several links
    // while links count once).
    enum class ECount
    {
        kNot,
        kAlways,
        kIfFirstLink,
    };
    struct TFileSize
    {
        std::uint64_t qwSize = 0;
        std::uint64_t qwDevice = 0;
        std::uint64_t qwInode = 0;
        int nErrno = 0; // why the status could not be read, 0 when it was
    };

    void SetOptions(const TWalkOptions& options);
    void SetMask(LPCTSTR pszMask);
    void SetStartDevice(std::uint64_t qwDevice) { m_qwStartDevice = qwDevice; }
    const TWalkOptions& Options() const { return m_options; }

    // Whether the excludes leave out the directory at pszPath, the start too.
    BOOL IsPathLeftOut(const char* pszPath) const { return m_excludes.Matches(pszPath); }
    // Whether an entry of the directory at dirPath is left out by its name or
    // path, before anything else is asked about it; scratch holds the path.
    BOOL IsLeftOut(const CDirListing::TEntry& entry, const std::string& dirPath,
                   std::string& scratch) const;
    // The bytes a file of the directory nDirFd counts for. A file whose
    // status cannot be read counts for 0.
    ECount SizeOf(int nDirFd, const char* pszName, TFileSize& size) const;
    // Opens the sub-directory pszName of the open directory nParentFd, on a
    // file system of type nParentFsType.
    TChild OpenChild(int nParentFd, long nParentFsType, const char* pszName) const;

    static void AppendName(std::string& path, const char* pszName);
    // Why the open directory fd cannot be searched (its entries cannot be
    // sized nor entered), 0 when it can. A walk asks only where nothing it
    // has done there already proved it: a status read below it succeeds
    // only in a directory that can be searched.
    static int SearchError(int fd);

private:
    BOOL MatchesMask(const char* pszName) const;
    BOOL IsOtherDevice(int fd) const;

    TWalkOptions m_options;
    CExcludeList m_excludes; // m_options.excludes
    CString m_strMask;
    BOOL m_bEveryName = TRUE; // the mask matches every name ("*.*" or "*")
    std::uint64_t m_qwStartDevice = 0;
};
