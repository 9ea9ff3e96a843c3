// SPDX-License-Identifier: MIT
#pragma once

#include "kelvo/core/DirIdentities.h"
#include "kelvo/core/EntryRules.h"
#include "kelvo/core/SeenFiles.h"
#include "kelvo/core/TFileIdentity.h"
#include "kelvo/core/TUnread.h"
#include "kelvo/core/TWalkOptions.h"
#include "platform/base/DirListing.h"
#include "platform/base/FileDescriptor.h"
#include "platform/base/FileStatus.h"
#include "platform/base/String.h"
#include "platform/base/Types.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Visits every directory below a start directory in post-order, one per call
// of NextDir, and makes each the current directory when it reports it (unless
// the options' bEachDirCurrent is off).
// Symbolic links are never followed, "." and ".." are never entered, pseudo
// file systems (proc, sysfs, ...) are not entered from another file system,
// and the walk's options (TWalkOptions) may leave out more.
//
// Each directory is opened relative to its parent's descriptor and listed
// once, when it is entered: its sub-directory names and its files' sizes are
// kept on the level stack. The walk never climbs by "..": it goes back to a
// parent through the parent's own descriptor, so a directory moved or removed
// while the walk is inside it cannot lead the walk into foreign directories.
// Descriptors are kept for the deepest levels and for evenly spaced deeper
// checkpoints, within a budget taken from the descriptor limit; a level whose
// descriptor was given up is opened again by its names from the nearest open
// ancestor, and must still be the directory first entered (same device and
// inode), or the part of the tree that moved drops out of the walk and is
// unread. Opening again goes by whole paths of names, a few calls however
// deep, and keeps rungs on the way with the descriptors the budget has free,
// so that going back up a deep chain reopens from a near rung. A walk that
// keeps no current directory opens again only a level with sub-directories
// still to enter: a chain climbs back without opening anything.
// Level storage is reused from one directory to the next, so a walk allocates
// nothing per file once its buffers have grown.
class CDirWalker
{
public:
    CDirWalker() = default;
    CDirWalker(const CDirWalker&) = delete;
    CDirWalker& operator=(const CDirWalker&) = delete;

    // What the walks from the next Start on leave out and how they size files.
    void SetOptions(const TWalkOptions& options);
    // Entries read and directories entered between two calls of the tick.
    static constexpr int kTickEvery = 4096;

    // Runs tick after every kTickEvery entries listed or directories entered,
    // counted across directories, so that a caller gets control inside long
    // listings and long descents, where no directory is reported for a while;
    // CurrentPath() is then the directory being read. When tick returns FALSE
    // the walk stops there: NextDir returns FALSE from then on, and
    // NextOpenAncestor finishes it.
    void SetTick(std::function<BOOL()> tick) { m_tick = std::move(tick); }
    // Remembers the current directory, makes pszPath current and prepares a
    // walk there. On FALSE the walk covers whatever directory is current.
    BOOL Start(LPCTSTR pszPath, LPCTSTR pszMask);
    // Moves to the next directory of the walk; FALSE when the walk is complete.
    BOOL NextDir(CString& strDir);
    BOOL NextDir();
    // The full path of the directory NextDir reported last.
    const std::string& CurrentPath() const { return m_strPath; }
    // Levels below the start directory of the directory NextDir reported
    // last: 0 for the start directory itself.
    int CurrentDepth() const { return m_nDepth; }
    // Its name in its parent; the full path for the start directory.
    std::string_view CurrentName() const;
    // Its device and inode, as taken when it was entered.
    TFileIdentity CurrentIdentity() const
    {
        const CFileStatus& status = m_levels[static_cast<std::size_t>(m_nDepth)].identity;
        return {status.m_qwDevice, status.m_qwInode};
    }
    // The next file of the reported directory that matches the mask and
    // counts under the options, with its size (0 when its status cannot be
    // read). After FALSE the next call lists the directory again from its
    // first file.
    BOOL NextFile(CString& strName, std::uint64_t* pqwSize);
    BOOL NextFile(std::uint64_t* pqwSize);
    // The files of the reported directory that count: how many, and their
    // bytes.
    std::uint64_t FileCount() const { return m_levels[static_cast<std::size_t>(m_nDepth)].qwFiles; }
    std::uint64_t FileBytes() const { return m_levels[static_cast<std::size_t>(m_nDepth)].qwBytes; }
    // FALSE: the walks from the next Start on keep of each directory's files
    // only FileCount and FileBytes, so that a huge directory costs no memory
    // for its listing, and NextFile lists none.
    void SetFilesKept(BOOL bKept) { m_bFilesKept = bKept; }
    // Ends the walk early, deepest first: reports the next directory still
    // open above the last one reported, as NextDir would (depth, name and the
    // files as listed on entry), without entering, listing or making current
    // anything. A directory whose listing a tick stopped partway is passed
    // over: nothing below it has been reported. The directories reported
    // this way complete a post-order of what the walk had reached. FALSE once
    // the start directory has been reported.
    BOOL NextOpenAncestor();
    // Makes the directory that was current before Start current again.
    BOOL Restore();
    // The directories of this walk so far that could not be entered (they are
    // not reported) or not listed (they are reported without files).
    const std::vector<TUnread>& GetUnread() const { return m_unread; }
    // How many of the directories reported so far, the last one included,
    // still belong to the walk: when a subtree drops out, the directories
    // reported inside it no longer count. In post-order they are the last
    // ones reported before it dropped, so a caller that keeps one record a
    // report keeps exactly the first ReportsKept() of them.
    std::size_t ReportsKept() const { return m_nReports; }

private:
    struct TFile
    {
        std::uint32_t nName; // offset in TLevel::names
        std::uint64_t qwSize;
    };
    struct TSub
    {
        std::uint32_t nName;   // offset in TLevel::names
        std::uint64_t qwInode; // as the listing gave it
    };
    struct TLevel
    {
        std::string names;      // NUL-terminated names, sub-directories and files
        std::vector<TSub> subs; // the sub-directories
        std::vector<TFile> files;
        std::uint64_t qwFiles = 0;
        std::uint64_t qwBytes = 0;
        std::size_t nNextSub = 0;
        std::size_t nPathLength = 0;    // length of m_strPath at this level
        std::size_t nReportsBefore = 0; // m_nReports when the level was entered
        std::size_t nUnreadBefore = 0;  // m_unread's size then
        long nFsType = 0;
        int nUnreadable = 0;   // errno that keeps it from being listed, 0 if none
        int nUnsearchable = 0; // errno that keeps its entries from being sized, 0 if none
        CFileDescriptor fd;    // open while the level is kept (see IsKept)
        // Taken while fd is open, at the latest when it is given up; checked
        // when fd is opened again.
        CFileStatus identity;
        BOOL bIdentity = FALSE;
        BOOL bSearchKnown = FALSE; // nUnsearchable holds, or is yet to be found
        // The directories above the nearest mount root on the way here, or
        // nullptr when there is none (see CDirIdentities); a mount root owns
        // its set in above.
        const CDirIdentities* pAbove = nullptr;
        std::unique_ptr<CDirIdentities> above;
        BOOL bListed = FALSE;
    };
    // Why a level could not be opened again: 0 when it was.
    struct TReopenFailure
    {
        int nLevel = 0;
        int nErrno = 0;
    };

    TLevel& Level(int nLevel) { return m_levels[static_cast<std::size_t>(nLevel)]; }
    void CloseLevels();
    void SetBudget();
    void OpenLevel(CFileDescriptor fd, long nFsType, int nUnreadable);
    void List(TLevel& level);
    BOOL SizeOf(int nDirFd, const char* pszName, std::uint64_t& qwSize, int& nErrno);
    BOOL Tick();
    void Report();
    void Finish();
    void AddUnread(const char* pszName, int nErrno);
    BOOL Enter(const char* pszName, std::uint64_t qwListedInode);
    static BOOL IdentityOf(const TLevel& parent, const CEntryRules::TChild& child,
                           std::uint64_t qwListedInode, CFileStatus& identity);
    BOOL TakeIdentity(TLevel& level);
    std::unique_ptr<CDirIdentities> IdentitiesUpTo(int nLevel);
    BOOL IsUnsearchable(TLevel& level);
    BOOL FoundUnsearchable(TLevel& level);
    BOOL IsFinished(int nLevel) const;
    void ListUnsearchable(TLevel& level);
    void Drop(const TReopenFailure& failure);
    void Leave();
    void PopTo(int nLevel);
    BOOL IsKept(int nLevel) const;
    void GiveUp(int nLevel);
    void KeepWithinBudget();
    const char* NameOf(int nLevel) const;
    TReopenFailure Reopen();
    BOOL OpenAcross(int nFrom, int nTo);
    TReopenFailure OpenByNames(int nFrom, int nTo);
    void Keep(TLevel& level, CFileDescriptor fd);
    void Close(TLevel& level);
    void GiveUpRungs();
    const TFile* NextFileEntry();

    int m_nDepth = 0;             // saved levels below the start directory
    std::vector<TLevel> m_levels; // index = level; grows with the depth
    CDirListing m_listing;        // reused for every directory
    CString m_szStartDir;         // the current directory before Start
    std::string m_strPath;        // full path of the directory at m_nDepth
    std::size_t m_nNextFile = 0;  // file cursor in the reported directory
    BOOL m_bReported = FALSE;     // the directory at m_nDepth has been reported
    BOOL m_bCwdElsewhere = FALSE; // the current directory is not the one at m_nDepth
    BOOL m_bDone = TRUE;
    BOOL m_bFilesKept = TRUE;
    BOOL m_bStopped = FALSE;    // a tick returned FALSE
    BOOL m_bListingCut = FALSE; // ... inside the listing of the level at m_nDepth
    std::function<BOOL()> m_tick;
    int m_nUntilTick = kTickEvery;
    std::size_t m_nReports = 0; // see ReportsKept
    int m_nWindow = 1;          // the deepest levels that keep their descriptors
    int m_nCheckpoints = 1;     // at most this many other levels keep theirs ...
    int m_nStride = 1;          // ... those at multiples of the stride
    int m_nBudget = 1;          // descriptors the levels keep at most
    int m_nOpen = 0;            // ... and keep now
    std::vector<int> m_rungs;   // levels kept while reopened on the way back up
    std::string m_strRelPath;   // scratch: names from one level to another
    std::vector<TUnread> m_unread;

    CEntryRules m_rules;
    CSeenFiles m_seenLinks;     // files with several links counted so far
    std::string m_strEntryPath; // full path of a listed entry, for the excludes
};
