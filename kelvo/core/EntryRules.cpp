// SPDX-License-Identifier: MIT
#include "kelvo/core/EntryRules.h"

#include "platform/base/ChildDir.h"
#include "platform/base/FileStatus.h"
#include "platform/base/FileSystemType.h"

#include <cerrno>
#include <fcntl.h>
#include <fnmatch.h>
#include <mutex>
#include <unistd.h>

namespace {

// The type query keeps a cache of its own that is not made for several
// threads; it is asked only at the roots of other mounts.
std::mutex g_fsTypeMutex;

long FsTypeOf(int fd)
{
    const std::lock_guard<std::mutex> lock(g_fsTypeMutex);
    return CFileSystemType::OfDescriptor(fd);
}

} // namespace

void CEntryRules::SetOptions(const TWalkOptions& options)
{
    m_options = options;
    // The list gets the start under both spellings, so a pattern can match a path as the user
    // named it or in full. Both strings must be set in options before this call.
    m_excludes = CExcludeList(options.excludes, options.strStartAsNamed, options.strStartFullPath);
}

void CEntryRules::SetMask(LPCTSTR pszMask)
{
    m_strMask = pszMask;
    // As an fnmatch pattern "*.*" needs a dot and would miss "Makefile", so both spellings skip
    // fnmatch.
    m_bEveryName = m_strMask == "*.*" || m_strMask == "*";
}

void CEntryRules::AppendName(std::string& path, const char* pszName)
{
    // A path that already ends in a slash gets no second one: "/" and "etc" give "/etc", "/a" and
    // "b" give "/a/b".
    if (path.empty() || path.back() != '/')
        path += '/';
    path += pszName;
}

int CEntryRules::SearchError(int fd)
{
    // AT_EACCESS checks with the effective ids, the ones that opening and reading a status go by.
    return faccessat(fd, ".", X_OK, AT_EACCESS) == 0 ? 0 : errno;
}

BOOL CEntryRules::MatchesMask(const char* pszName) const
{
    return m_bEveryName || fnmatch(m_strMask, pszName, 0) == 0;
}

BOOL CEntryRules::IsLeftOut(const CDirListing::TEntry& entry, const std::string& dirPath,
                            std::string& scratch) const
{
    // The mask applies to files only, so with "*.txt" a directory "src" is still entered. The
    // hidden rule applies to directories only: a file ".rc" is judged by the mask alone.
    if (entry.bIsDir ? m_options.bSkipHidden && entry.pszName[0] == '.'
                     : !MatchesMask(entry.pszName))
        return TRUE;
    if (m_excludes.IsEmpty())
        return FALSE;
    scratch = dirPath;
    AppendName(scratch, entry.pszName);
    return m_excludes.Matches(scratch.c_str());
}

CEntryRules::ECount CEntryRules::SizeOf(int nDirFd, const char* pszName, TFileSize& size) const
{
    CFileStatus status;
    if (!CFileStatus::GetAt(nDirFd, pszName, status)) {
        size = TFileSize{};
        size.nErrno = errno;
        return ECount::kAlways;
    }
    // On kNot size keeps what it held before, so a caller must look at the result first.
    if (m_options.bOneFileSystem && status.m_qwDevice != m_qwStartDevice)
        return ECount::kNot;
    size.qwSize = m_options.bAllocated ? status.m_qwAllocated : status.m_qwSize;
    size.qwDevice = status.m_qwDevice;
    size.qwInode = status.m_qwInode;
    size.nErrno = 0;
    return m_options.bLinksOnce && status.m_qwLinks > 1 ? ECount::kIfFirstLink : ECount::kAlways;
}

// Asked of every directory, not only of mount roots: one mount can hold
// several devices (file system snapshots and sub-volumes).
BOOL CEntryRules::IsOtherDevice(int fd) const
{
    CFileStatus status;
    // A directory whose status cannot be read counts as on the start device and stays in the walk.
    return CFileStatus::OfDescriptor(fd, status) && status.m_qwDevice != m_qwStartDevice;
}

CEntryRules::TChild CEntryRules::OpenChild(int nParentFd, long nParentFsType,
                                           const char* pszName) const
{
    TChild child;
    const CChildDir::TOpened opened = CChildDir::Open(nParentFd, pszName);
    child.fd.reset(opened.fd);
    if (!child.fd.IsOpen()) {
        child.nErrno = opened.nErrno;
        return child;
    }
    if (m_options.bOneFileSystem && IsOtherDevice(child.fd.get())) {
        child.fd.reset();
        return child;
    }
    child.nFsType = opened.bOtherMount ? FsTypeOf(child.fd.get()) : nParentFsType;
    // Comparing with the parent's type lets a walk started inside proc go on through proc's own
    // sub-directories.
    if (CFileSystemType::IsPseudo(child.nFsType) && child.nFsType != nParentFsType) {
        child.fd.reset();
        return child;
    }
    child.nUnreadable = opened.bPathOnly ? opened.nErrno : 0;
    child.bMountRoot = opened.bOtherMount;
    return child;
}
