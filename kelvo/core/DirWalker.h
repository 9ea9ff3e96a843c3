#pragma once

#include "platform/base/DirListing.h"
#include "platform/base/FileDescriptor.h"
#include "platform/base/String.h"
#include "platform/base/Types.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Visits every directory below a start directory in post-order, one per call
// of NextDir, and makes each the current directory when it reports it.
// Symbolic links are never followed, directories whose names begin with "."
// are neither entered nor reported, and pseudo file systems (proc, sysfs, ...)
// are not entered from another file system.
//
// Each directory is listed once, when it is entered: its sub-directory names
// and its files' sizes are kept on the level stack and its descriptor is
// closed before going further down, so a walk holds one descriptor at a time
// whatever the depth. Level storage is reused from one directory to the next,
// so a walk allocates nothing per file once its buffers have grown.
class CDirWalker
{
public:
    CDirWalker() = default;
    CDirWalker(const CDirWalker&) = delete;
    CDirWalker& operator=(const CDirWalker&) = delete;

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
    // The next file of the reported directory that matches the mask, with its
    // size (0 when its status cannot be read). After FALSE the next call lists
    // the directory again from its first file.
    BOOL NextFile(CString& strName, std::uint64_t* pqwSize);
    BOOL NextFile(std::uint64_t* pqwSize);
    // Makes the directory that was current before Start current again.
    BOOL Restore();

private:
    struct TFile
    {
        std::uint32_t nName; // offset in TLevel::names
        std::uint64_t qwSize;
    };
    struct TLevel
    {
        std::string names;               // NUL-terminated names, sub-directories and files
        std::vector<std::uint32_t> subs; // offsets of the sub-directory names
        std::vector<TFile> files;
        std::size_t nNextSub = 0;
        std::size_t nPathLength = 0; // length of m_strPath at this level
        long nFsType = 0;
        CFileDescriptor fd; // open until the level is listed
        BOOL bListed = FALSE;
    };

    void CloseLevels();
    TLevel& OpenLevel(CFileDescriptor fd, long nFsType);
    void List(TLevel& level);
    BOOL Enter(const char* pszName);
    void Leave();
    BOOL MatchesMask(const char* pszName) const;
    const TFile* NextFileEntry();

    int m_nDepth = 0;             // saved levels below the start directory
    std::vector<TLevel> m_levels; // index = level; grows with the depth
    CDirListing m_listing;        // reused for every directory
    CString m_strMask;
    BOOL m_bEveryName = TRUE;    // the mask matches every name ("*.*" or "*")
    CString m_szStartDir;        // the current directory before Start
    std::string m_strPath;       // full path of the directory at m_nDepth
    std::size_t m_nNextFile = 0; // file cursor in the reported directory
    BOOL m_bReported = FALSE;    // the directory at m_nDepth has been reported
    BOOL m_bDone = TRUE;
};
