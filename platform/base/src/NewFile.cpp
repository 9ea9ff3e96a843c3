// SPDX-License-Identifier: MIT
#include "platform/base/NewFile.h"

#include "platform/base/DirListing.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr char kPrefix[] = ".setup-copy-";
constexpr char kStagedName[] = "file";
constexpr int kAttempts = 100;

// The process id separates running processes and the number separates tries within one: process
// 4711 on its third try gets ".setup-copy-4711-2".
std::string HiddenName(int nAttempt)
{
    return kPrefix + std::to_string(getpid()) + "-" + std::to_string(nAttempt);
}

// The lock lives as long as the descriptor, so a killed holder frees it.
bool TryLock(int fd)
{
    return flock(fd, LOCK_EX | LOCK_NB) == 0;
}

// A name for the unnamed file open as fd; EEXIST when pszName is taken.
int LinkUnnamed(int fd, int dirFd, const char* pszName)
{
    const std::string proc = "/proc/self/fd/" + std::to_string(fd);
    if (linkat(AT_FDCWD, proc.c_str(), dirFd, pszName, AT_SYMLINK_FOLLOW) == 0)
        return 0;
    if (errno == EEXIST)
        return EEXIST;
    // This way needs no /proc but may need a capability, so it comes second; its errno is the one
    // reported.
    return linkat(fd, "", dirFd, pszName, AT_EMPTY_PATH) == 0 ? 0 : errno;
}

// The names are copied out first, so RemoveLeftovers does not change the directory while it is
// still being read.
std::vector<std::string> HiddenNamesIn(int dirFd)
{
    std::vector<std::string> names;
    CDirListing listing;
    CDirListing::TEntry entry;
    if (!listing.Borrow(dirFd))
        return names;
    while (listing.Next(entry)) {
        if (std::strncmp(entry.pszName, kPrefix, sizeof kPrefix - 1) == 0)
            names.emplace_back(entry.pszName);
    }
    return names;
}

} // namespace

void (*CNewFile::s_pfnBeforeReplacing)() = nullptr;

CNewFile::~CNewFile()
{
    // m_strNamed is set only while the file bears its temporary name; Place clears it after the
    // rename, so a placed file survives.
    if (!m_strNamed.empty())
        unlinkat(m_dir, m_strNamed.c_str(), 0);
    RemoveStage();
}

int CNewFile::Open(int dirFd, mode_t mode)
{
    m_dir = dirFd;
    // A file opened with O_TMPFILE has no name and vanishes with its last descriptor, even when
    // the process is killed.
    m_fd.reset(openat(dirFd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
    if (m_fd.IsOpen())
        return 0;
    // These errors can mean that O_TMPFILE is not supported here. Others, such as EACCES, would
    // stop a named file too and are returned.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
        return errno;
    return OpenNamed(mode);
}

int CNewFile::OpenNamed(mode_t mode)
{
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const std::string name = HiddenName(attempt);
        m_fd.reset(openat(m_dir, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          mode));
        if (m_fd.IsOpen()) {
            m_strNamed = name;
            // The lock marks the file as in use, so that RemoveLeftovers passes over it.
            TryLock(m_fd.get());
            return 0;
        }
        if (errno != EEXIST)
            return errno;
    }
    return EEXIST;
}

int CNewFile::Place(const char* pszName)
{
    int error = 0;
    if (!m_strNamed.empty()) {
        error = renameat(m_dir, m_strNamed.c_str(), m_dir, pszName) == 0 ? 0 : errno;
        if (error == 0)
            m_strNamed.clear();
    } else {
        // linkat never replaces an existing name, so a free name is taken directly and only a
        // taken one needs the stage.
        error = LinkUnnamed(m_fd.get(), m_dir, pszName);
        if (error == EEXIST)
            error = PlaceThroughStage(pszName);
    }
    if (error != 0)
        return error;
    // release() gives up ownership first, so the destructor cannot close the number again. The
    // explicit close can report a late write error, which reset() would drop.
    if (close(m_fd.release()) != 0)
        return errno;
    // Syncing the directory is what brings the new name itself to disk.
    return fsync(m_dir) == 0 ? 0 : errno;
}

// rename is the only step that replaces a name, and it needs the file to
// have one first: in a private directory beside the destination, on the same
// file system, where no listing of the destination's directory shows it.
int CNewFile::PlaceThroughStage(const char* pszName)
{
    if (int error = MakeStage())
        return error;
    if (int error = LinkUnnamed(m_fd.get(), m_stage.get(), kStagedName))
        return error;
    if (s_pfnBeforeReplacing)
        s_pfnBeforeReplacing();
    // The rename is atomic: whoever opens pszName gets either the old file or the new one.
    const int error = renameat(m_stage.get(), kStagedName, m_dir, pszName) == 0 ? 0 : errno;
    RemoveStage();
    return error;
}

int CNewFile::MakeStage()
{
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const std::string name = HiddenName(attempt);
        if (mkdirat(m_dir, name.c_str(), 0700) != 0) {
            if (errno == EEXIST)
                continue;
            return errno;
        }
        // The name is kept before the open, so that RemoveStage can still delete the directory if
        // the open fails.
        m_strStage = name;
        m_stage.reset(openat(m_dir, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!m_stage.IsOpen())
            return errno;
        TryLock(m_stage.get());
        return 0;
    }
    return EEXIST;
}

void CNewFile::RemoveStage()
{
    if (m_strStage.empty())
        return;
    // The file goes first because only an empty directory can be removed; after a successful
    // rename it is already gone and this call fails harmlessly.
    if (m_stage.IsOpen())
        unlinkat(m_stage.get(), kStagedName, 0);
    unlinkat(m_dir, m_strStage.c_str(), AT_REMOVEDIR);
    m_stage.reset();
    m_strStage.clear();
}

void CNewFile::RemoveLeftovers(int dirFd)
{
    for (const std::string& name : HiddenNamesIn(dirFd)) {
        // O_NONBLOCK keeps the open from waiting for a writer if the name belongs to a FIFO.
        const CFileDescriptor fd(
            openat(dirFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        if (!fd.IsOpen() || !TryLock(fd.get()))
            continue;
        // A private directory holds at most the one file it was made for.
        unlinkat(fd.get(), kStagedName, 0);
        // AT_REMOVEDIR fails on a plain file, which the second call then removes, so the type need
        // not be asked for.
        if (unlinkat(dirFd, name.c_str(), AT_REMOVEDIR) != 0)
            unlinkat(dirFd, name.c_str(), 0);
    }
}
