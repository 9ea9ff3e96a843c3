#include "kelvo/core/DirWalker.h"

#include "platform/base/ChildDir.h"
#include "platform/base/CurrentDir.h"
#include "platform/base/DirListing.h"
#include "platform/base/FileStatus.h"
#include "platform/base/FileSystemType.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fnmatch.h>
#include <unistd.h>
#include <utility>

namespace {

CFileDescriptor OpenCurrentDir()
{
    return CFileDescriptor(open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

} // namespace

void CDirWalker::CloseLevels()
{
    for (TLevel& level : m_levels)
        level.fd.reset();
}

BOOL CDirWalker::Start(LPCTSTR pszPath, LPCTSTR pszMask)
{
    CloseLevels();
    m_nDepth = 0;
    m_strMask = pszMask;
    m_bEveryName = m_strMask == "*.*" || m_strMask == "*";
    m_szStartDir = CCurrentDir::Get();
    const BOOL bEntered = CCurrentDir::Set(pszPath);
    m_strPath = CCurrentDir::Get().str();
    m_nNextFile = 0;
    m_bReported = FALSE;
    m_bDone = FALSE;
    CFileDescriptor fd = OpenCurrentDir();
    const long nFsType = fd.IsOpen() ? CFileSystemType::OfDescriptor(fd.get()) : 0;
    OpenLevel(std::move(fd), nFsType);
    return bEntered;
}

CDirWalker::TLevel& CDirWalker::OpenLevel(CFileDescriptor fd, long nFsType)
{
    if (m_levels.size() <= static_cast<std::size_t>(m_nDepth))
        m_levels.resize(static_cast<std::size_t>(m_nDepth) + 1);
    TLevel& level = m_levels[static_cast<std::size_t>(m_nDepth)];
    level.names.clear();
    level.subs.clear();
    level.files.clear();
    level.nNextSub = 0;
    level.nPathLength = m_strPath.size();
    level.nFsType = nFsType;
    level.fd = std::move(fd);
    level.bListed = FALSE;
    return level;
}

BOOL CDirWalker::MatchesMask(const char* pszName) const
{
    return m_bEveryName || fnmatch(m_strMask, pszName, 0) == 0;
}

// Reads the directory once: sub-directories to enter later, files sized now
// relative to its descriptor. A directory that cannot be read keeps no entries.
void CDirWalker::List(TLevel& level)
{
    level.bListed = TRUE;
    CDirListing& listing = m_listing;
    if (!listing.Adopt(level.fd.release()))
        return;
    CDirListing::TEntry entry;
    while (listing.Next(entry)) {
        const auto offset = static_cast<std::uint32_t>(level.names.size());
        if (entry.bIsDir) {
            if (entry.pszName[0] == '.')
                continue;
            level.subs.push_back(offset);
        } else {
            if (!MatchesMask(entry.pszName))
                continue;
            CFileStatus status;
            const BOOL bSized = CFileStatus::GetAt(listing.Descriptor(), entry.pszName, status);
            level.files.push_back({offset, bSized ? status.m_qwSize : 0});
        }
        level.names.append(entry.pszName, std::strlen(entry.pszName) + 1);
    }
    listing.Close();
}

// Goes down into a sub-directory of the current one; FALSE leaves everything
// as it was (the directory cannot be entered or lies on a pseudo file system
// other than the current one). pszName points into the level stack, which
// OpenLevel may move: it is read only before that.
BOOL CDirWalker::Enter(const char* pszName)
{
    const CChildDir::TOpened child = CChildDir::Open(pszName);
    CFileDescriptor fd(child.fd);
    if (!fd.IsOpen())
        return FALSE;
    const long nParentType = m_levels[static_cast<std::size_t>(m_nDepth)].nFsType;
    const long nType = child.bOtherMount ? CFileSystemType::OfDescriptor(fd.get()) : nParentType;
    if ((CFileSystemType::IsPseudo(nType) && nType != nParentType) || fchdir(fd.get()) != 0)
        return FALSE;
    if (m_strPath.empty() || m_strPath.back() != '/')
        m_strPath += '/';
    m_strPath += pszName;
    ++m_nDepth;
    if (child.bPathOnly)
        fd.reset();
    OpenLevel(std::move(fd), nType);
    return TRUE;
}

void CDirWalker::Leave()
{
    --m_nDepth;
    m_strPath.resize(m_levels[static_cast<std::size_t>(m_nDepth)].nPathLength);
    // ".." is the parent we came from, links being never followed; the full
    // path is the fallback when the tree changed under the walk.
    if (chdir("..") != 0)
        CCurrentDir::Set(m_strPath.c_str());
}

std::string_view CDirWalker::CurrentName() const
{
    const std::string_view path = m_strPath;
    return m_nDepth == 0 ? path : path.substr(path.rfind('/') + 1);
}

BOOL CDirWalker::NextDir(CString& strDir)
{
    if (!NextDir())
        return FALSE;
    strDir = CString(m_strPath);
    return TRUE;
}

BOOL CDirWalker::NextDir()
{
    if (m_bDone)
        return FALSE;
    if (m_bReported) {
        m_bReported = FALSE;
        if (m_nDepth == 0) {
            m_bDone = TRUE;
            return FALSE;
        }
        Leave();
    }
    for (;;) {
        TLevel& level = m_levels[static_cast<std::size_t>(m_nDepth)];
        if (!level.bListed)
            List(level);
        if (level.nNextSub < level.subs.size()) {
            const std::uint32_t name = level.subs[level.nNextSub++];
            Enter(level.names.c_str() + name);
            continue;
        }
        m_nNextFile = 0;
        m_bReported = TRUE;
        return TRUE;
    }
}

const CDirWalker::TFile* CDirWalker::NextFileEntry()
{
    if (!m_bReported)
        return nullptr;
    const TLevel& level = m_levels[static_cast<std::size_t>(m_nDepth)];
    if (m_nNextFile >= level.files.size()) {
        m_nNextFile = 0;
        return nullptr;
    }
    return &level.files[m_nNextFile++];
}

BOOL CDirWalker::NextFile(CString& strName, std::uint64_t* pqwSize)
{
    const TFile* file = NextFileEntry();
    if (!file)
        return FALSE;
    strName = m_levels[static_cast<std::size_t>(m_nDepth)].names.c_str() + file->nName;
    *pqwSize = file->qwSize;
    return TRUE;
}

BOOL CDirWalker::NextFile(std::uint64_t* pqwSize)
{
    const TFile* file = NextFileEntry();
    if (!file)
        return FALSE;
    *pqwSize = file->qwSize;
    return TRUE;
}

BOOL CDirWalker::Restore()
{
    return CCurrentDir::Set(m_szStartDir);
}
