// SPDX-License-Identifier: MIT
#pragma once

#include "kelvo/core/SafePath.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Permanent deletion of an entry beneath a scanned root, with everything
// below it. Every removal is relative to a descriptor of the directory that
// holds the entry, no symbolic link is followed (a link is removed, not what
// it points to), no mount is crossed and ".." is never used, so a link or a
// rename that races the deletion cannot make it remove anything that was not
// inside the chosen entry. A failure stops nothing else: what can go goes.
// Each level being emptied holds one descriptor, so directories nested
// deeper than the descriptor limit allows stay ("Too many open files").
//
// The window asks, after the user confirmed:
//
//     CTreeRemover remover(options.bAllocated);
//     const CTreeRemover::TResult r = remover.RemoveAsScanned(rootFd, relative, identity);
//     if (!r.strRefused.empty()) ... show it, nothing was touched
//     for (const TStayed& s : r.stayed) ... s.Text()
class CTreeRemover
{
public:
    // Something that could not be removed, and why.
    struct TStayed
    {
        std::string strPath;      // relative to the root, as given to Remove
        int nErrno = 0;           // the failing call's errno
        bool bMountPoint = false; // a mount below the entry, left with all it holds
        // "PATH: Permission denied", "PATH: Cannot delete a mount point".
        std::string Text() const;
    };
    struct TResult
    {
        std::string strRefused;    // why nothing was touched; empty when the removal ran
        std::uint64_t qwFiles = 0; // non-directories removed
        std::uint64_t qwDirs = 0;  // directories removed
        std::uint64_t qwBytes = 0; // held by files whose last name went
        std::vector<TStayed> stayed;
    };

    // bAllocated: bytes freed count st_blocks x 512, else st_size, as a scan does.
    explicit CTreeRemover(bool bAllocated) : m_bAllocated(bAllocated) {}

    // Removes the entry at relative (see CSafePath::Open) below the root open
    // as nRootFd. Refused: the root itself, a mount point and an entry that
    // cannot be reached.
    TResult Remove(int nRootFd, std::string_view relative);
    // As Remove, refused also when the entry is not the one the scan saw.
    TResult RemoveAsScanned(int nRootFd, std::string_view relative, const TFileIdentity& expected);

    static constexpr const char* kMountPoint = "Cannot delete a mount point";
    static constexpr const char* kScannedRoot = "Cannot delete the scanned directory itself";

private:
    TResult RemoveOpened(CSafePath::TOpened opened, std::string_view relative);
    void RemoveEntry(int nParentFd, const std::string& name, std::string& path);
    void RemoveDirectory(int nParentFd, const std::string& name, std::string& path);
    void FinishDirectory(int nParentFd, const std::string& name, std::string& path,
                         CFileDescriptor& dir, int nUnlistable);
    void EmptyDirectory(int nDirFd, std::string& path);
    void Stay(const std::string& path, int nErrno, bool bMountPoint = false)
    {
        m_result.stayed.push_back({path, nErrno, bMountPoint});
    }

    bool m_bAllocated;
    std::uint64_t m_qwDevice = 0; // of the entry removed: nothing on another is touched
    TResult m_result;
};
