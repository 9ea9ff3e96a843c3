// SPDX-License-Identifier: MIT
#include "kelvo/core/TreeRemover.h"

#include "platform/base/ChildDir.h"
#include "platform/base/DirListing.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// Deletion runs depth first through a set of methods that call each other: an entry that turns out
// to be a directory is opened, its names are read, each is removed in the same way, and then the
// empty directory goes. The public calls differ only in how they open the entry, and both end in
// RemoveOpened, which resets the shared result and notes the entry's device before anything is
// removed. Failures below are collected in that result while the walk goes on. One path string
// serves all levels, so each level must restore it before returning.
constexpr std::uint64_t kBlockBytes = 512;

} // namespace

std::string CTreeRemover::TStayed::Text() const
{
    // For a mount point the fixed text is used and nErrno is ignored.
    return strPath + ": " + (bMountPoint ? kMountPoint : std::strerror(nErrno));
}

CTreeRemover::TResult CTreeRemover::Remove(int nRootFd, std::string_view relative)
{
    return RemoveOpened(CSafePath::Open(nRootFd, relative), relative);
}

CTreeRemover::TResult CTreeRemover::RemoveAsScanned(int nRootFd, std::string_view relative,
                                                    const TFileIdentity& expected)
{
    CSafePath::TOpened opened = CSafePath::OpenAsScanned(nRootFd, relative, expected);
    // ESTALE is singled out to get its own text; any other error is left for RemoveOpened to
    // report.
    if (opened.nErrno == ESTALE) {
        TResult refused;
        refused.strRefused = CSafePath::ChangedText(relative);
        return refused;
    }
    return RemoveOpened(std::move(opened), relative);
}

CTreeRemover::TResult CTreeRemover::RemoveOpened(CSafePath::TOpened opened,
                                                 std::string_view relative)
{
    // Starts afresh, so one remover can be used again: the returns below move m_result out and
    // leave it in no particular state.
    m_result = TResult{};
    if (opened.nErrno != 0) {
        m_result.strRefused = std::string(relative) + ": " + std::strerror(opened.nErrno);
        return std::move(m_result);
    }
    if (opened.strName.empty()) {
        m_result.strRefused = kScannedRoot;
        return std::move(m_result);
    }
    if (opened.bOtherMount) {
        m_result.strRefused = kMountPoint;
        return std::move(m_result);
    }
    // Must be set before the walk starts, as RemoveDirectory compares each directory below with
    // it.
    m_qwDevice = opened.identity.qwDevice;
    std::string path(relative);
    if (opened.dir.IsOpen()) {
        FinishDirectory(opened.parent.get(), opened.strName, path, opened.dir, opened.nUnlistable);
    } else {
        RemoveEntry(opened.parent.get(), opened.strName, path);
    }
    return std::move(m_result);
}

// One entry of a directory being emptied; path is its path, kept as it was.
void CTreeRemover::RemoveEntry(int nParentFd, const std::string& name, std::string& path)
{
    struct stat st
    {
    };
    // The status is read first because it selects the kind of removal and because the size and
    // link count are gone after the unlink.
    if (fstatat(nParentFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT) // gone already: nothing to do
            Stay(path, errno);
        return;
    }
    if (S_ISDIR(st.st_mode)) {
        RemoveDirectory(nParentFd, name, path);
        return;
    }
    if (unlinkat(nParentFd, name.c_str(), 0) != 0) {
        // Swapped for a directory since the status was read: remove that instead.
        if (errno == EISDIR)
            RemoveDirectory(nParentFd, name, path);
        else if (errno != ENOENT)
            Stay(path, errno);
        return;
    }
    ++m_result.qwFiles;
    // A file with two names in the tree counts once: at the first name st_nlink is 2 and nothing
    // is added, at the second it is 1 and the bytes are.
    if (st.st_nlink <= 1)
        m_result.qwBytes += m_bAllocated ? static_cast<std::uint64_t>(st.st_blocks) * kBlockBytes
                                         : static_cast<std::uint64_t>(st.st_size);
}

void CTreeRemover::RemoveDirectory(int nParentFd, const std::string& name, std::string& path)
{
    CFileDescriptor dir;
    int nUnlistable = 0;
    {
        const CChildDir::TOpened child = CChildDir::Open(nParentFd, name.c_str());
        // dir outlives this block and holds the descriptor while the directory is emptied.
        dir.reset(child.fd);
        if (!dir.IsOpen()) {
            // Swapped for a link or a file since the status was read: that goes.
            if ((child.nErrno == ENOTDIR || child.nErrno == ELOOP) &&
                unlinkat(nParentFd, name.c_str(), 0) == 0)
                ++m_result.qwFiles;
            else if (child.nErrno != ENOENT)
                Stay(path, child.nErrno);
            return;
        }
        struct stat st
        {
        };
        if (fstat(dir.get(), &st) != 0) {
            Stay(path, errno);
            return;
        }
        // Two tests, either of which is enough: what the open reported, and the device of the
        // directory really opened. EBUSY only fills the field, since the flag decides the text.
        if (child.bOtherMount || std::uint64_t{st.st_dev} != m_qwDevice) {
            Stay(path, EBUSY, true);
            return;
        }
        // A descriptor opened for the path only cannot be listed; the errno that explains why goes
        // along for the report.
        nUnlistable = child.bPathOnly ? child.nErrno : 0;
    }
    FinishDirectory(nParentFd, name, path, dir, nUnlistable);
}

// Empties the open directory dir unless it cannot be listed, then removes it:
// one that cannot be listed goes only when it is empty already.
void CTreeRemover::FinishDirectory(int nParentFd, const std::string& name, std::string& path,
                                   CFileDescriptor& dir, int nUnlistable)
{
    // Tells whether something below was reported. If "a/b/f" stays, removing "a/b" and then "a"
    // fails as well, but the count has grown from 0 to 1, so only the file is listed and not each
    // directory above it.
    const std::size_t nStayedBefore = m_result.stayed.size();
    if (nUnlistable == 0 && dir.IsOpen())
        EmptyDirectory(dir.get(), path);
    // Closed before the removal, so that closing cannot alter the errno tested after it.
    dir.reset();
    if (unlinkat(nParentFd, name.c_str(), AT_REMOVEDIR) == 0)
        ++m_result.qwDirs;
    else if (nUnlistable != 0)
        Stay(path, nUnlistable);
    else if (errno != ENOENT && m_result.stayed.size() == nStayedBefore)
        Stay(path, errno);
}

// The names are read first, then removed, so that removing does not disturb
// the reading of the directory.
void CTreeRemover::EmptyDirectory(int nDirFd, std::string& path)
{
    std::vector<std::string> names;
    {
        CDirListing listing;
        if (!listing.Borrow(nDirFd)) {
            // A failure that left errno at 0 would read as success in the report, so EBADF stands
            // in.
            Stay(path, errno != 0 ? errno : EBADF);
            return;
        }
        CDirListing::TEntry entry;
        while (listing.Next(entry))
            names.emplace_back(entry.pszName);
        // A reading error is reported, yet the names read up to then are still removed.
        if (listing.Error() != 0)
            Stay(path, listing.Error());
    }
    const std::size_t nLength = path.size();
    for (const std::string& name : names) {
        // Extends the shared path in place: "a" becomes "a/x" for the call and is cut back to its
        // old length afterwards, which saves a new string for each entry.
        path.append("/").append(name);
        RemoveEntry(nDirFd, name, path);
        path.resize(nLength);
    }
}
