// SPDX-License-Identifier: MIT
#include "kelvo/core/RowRemoval.h"

#include "kelvo/core/ByteSum.h"
#include "kelvo/core/ReportTexts.h"
#include "kelvo/core/SafePath.h"
#include "kelvo/core/TableEdit.h"
#include "kelvo/core/Trash.h"
#include "kelvo/core/TreeRemover.h"
#include "platform/base/DirListing.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// st_blocks counts in units of 512 bytes, whatever block size the file system itself uses.
constexpr std::uint64_t kBlockBytes = 512;

// A sparse file shows the difference: 1,048,576 bytes long with 8 blocks in use, it counts as
// 4,096 when allocated sizes are asked for and as 1,048,576 otherwise.
std::uint64_t SizeOf(const struct stat& st, bool bAllocated)
{
    return bAllocated ? std::uint64_t(st.st_blocks) * kBlockBytes : std::uint64_t(st.st_size);
}

// A single path component passes and nothing else: "..", or a name with a slash, could lead
// fstatat and unlinkat away from the directory whose descriptor they are given.
bool IsPlainName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

std::string Joined(const std::string& dir, const std::string& name)
{
    std::string path = dir;
    // A scanned "/" already ends in a slash: "/" and "etc" give "/etc", not "//etc".
    if (!path.ends_with('/'))
        path += '/';
    path += name;
    return path;
}

int RootOf(const CDirList& dirs, int nIndex)
{
    auto i = static_cast<std::uint32_t>(nIndex);
    while (dirs[static_cast<int>(i)].nParent != TDirInfo::kNoParent)
        i = dirs[static_cast<int>(i)].nParent;
    return static_cast<int>(i);
}

// Everything below the directory open as nDirFd on its own file system, one
// descriptor a level: a mount below it is left as the removal leaves it.
void CountBelow(int nDirFd, std::uint64_t qwDevice, bool bAllocated, CRowRemoval::TCount& count)
{
    // Subdirectory names are put aside and entered after the listing is closed, so a deep tree
    // does not hold a listing open per level.
    std::vector<std::string> subs;
    CDirListing listing;
    if (!listing.Borrow(nDirFd)) {
        // The first errno wins and later ones do not replace it. A count with nErrno set is what
        // could be read, not the whole.
        count.nErrno = count.nErrno != 0 ? count.nErrno : errno;
        return;
    }
    CDirListing::TEntry entry;
    while (listing.Next(entry)) {
        struct stat st
        {
        };
        // Links are not followed: a symbolic link counts as a file with its own size, and what it
        // points to adds nothing.
        if (fstatat(nDirFd, entry.pszName, &st, AT_SYMLINK_NOFOLLOW) != 0) {
            count.nErrno = count.nErrno != 0 ? count.nErrno : errno;
            continue;
        }
        if (!S_ISDIR(st.st_mode)) {
            ++count.qwFiles;
            count.qwBytes = CByteSum::Add(count.qwBytes, SizeOf(st, bAllocated));
        } else if (std::uint64_t{st.st_dev} == qwDevice) {
            ++count.qwDirs;
            subs.emplace_back(entry.pszName);
        }
    }
    if (listing.Error() != 0 && count.nErrno == 0)
        count.nErrno = listing.Error();
    listing.Close();
    for (const std::string& name : subs) {
        // A name that was a directory when listed may have become a link or a file since.
        // O_NOFOLLOW and O_DIRECTORY then make the open fail, which is noted in nErrno, rather
        // than lead the walk elsewhere.
        const CFileDescriptor sub(
            openat(nDirFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!sub.IsOpen()) {
            count.nErrno = count.nErrno != 0 ? count.nErrno : errno;
            continue;
        }
        CountBelow(sub.get(), qwDevice, bAllocated, count);
    }
}

} // namespace

// Leaves one of three states: dir open with no reason, dir open with kMountPoint as the reason, or
// dir closed with another reason. Callers rely on the difference, so a failing return must not
// hand over dir.
CRowRemoval::TReached CRowRemoval::Reach(const CDirTable& table, int nIndex)
{
    const CDirList& dirs = table.GetDirs();
    TReached reached;
    if (!dirs.HasIdentities()) {
        reached.strWhyNot = kImported;
        return reached;
    }
    const int nRoot = RootOf(dirs, nIndex);
    const std::string rootPath(dirs[nRoot].Name());
    reached.root.reset(open(rootPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    struct stat st
    {
    };
    // The path may name another directory by now, so the opened descriptor itself is compared with
    // the identity the scan stored, before anything below it is looked up. A root that cannot be
    // opened gets the same text.
    if (!reached.root.IsOpen() || fstat(reached.root.get(), &st) != 0 ||
        TFileIdentity::Of(st) != dirs.IdentityOf(nRoot)) {
        reached.strWhyNot = CSafePath::ChangedText(rootPath);
        return reached;
    }
    CSafePath::TOpened opened = CSafePath::OpenAsScanned(
        reached.root.get(), CTableEdit::RelativePath(dirs, nIndex), dirs.IdentityOf(nIndex));
    // The root itself comes as the parent, with no name.
    if (opened.nErrno == 0 && opened.strName.empty())
        opened.dir = std::move(opened.parent);
    // ESTALE, or no errno but no directory either, is worded as a change since the scan; another
    // errno is named, as in "/srv/a: Permission denied".
    if (opened.nErrno != 0 || !opened.dir.IsOpen()) {
        const CString path = dirs.PathOf(nIndex);
        reached.strWhyNot = opened.nErrno == ESTALE || opened.nErrno == 0
                                ? CSafePath::ChangedText(path.str())
                                : path.str() + ": " + std::strerror(opened.nErrno);
        return reached;
    }
    // There is no return here: the descriptors are still handed over, since files directly inside
    // a mount's root can be counted and removed.
    if (opened.bOtherMount)
        reached.strWhyNot = CTreeRemover::kMountPoint;
    reached.parent = std::move(opened.parent);
    reached.dir = std::move(opened.dir);
    reached.strName = std::move(opened.strName);
    return reached;
}

std::string CRowRemoval::Refusal(const CDirTable& table, const TTarget& target)
{
    TReached reached = Reach(table, target.nIndex);
    // The files of a mount's root are as removable as any.
    if (!target.files.empty() && reached.strWhyNot == CTreeRemover::kMountPoint)
        return {};
    // An empty name means the directory is the scanned root, which is not removed itself; files
    // directly inside it are let through.
    if (reached.strWhyNot.empty() && target.files.empty() && reached.strName.empty())
        return CTreeRemover::kScannedRoot;
    return reached.strWhyNot;
}

CRowRemoval::TCount CRowRemoval::Count(const CDirTable& table, const TTarget& target)
{
    TCount count;
    const TReached reached = Reach(table, target.nIndex);
    // An unreachable directory gives zeros with nErrno 0, so the count alone does not tell it from
    // an empty one; Refusal does.
    if (!reached.dir.IsOpen())
        return count;
    const bool bAllocated = table.GetScanOptions().bAllocated;
    struct stat st
    {
    };
    if (target.files.empty()) {
        if (fstat(reached.dir.get(), &st) == 0)
            CountBelow(reached.dir.get(), std::uint64_t{st.st_dev}, bAllocated, count);
        return count;
    }
    for (const std::string& name : target.files) {
        // Left out without an errno: these are the same tests by which ApplyToFiles puts a name in
        // stayed instead of removing it.
        if (!IsPlainName(name) ||
            fstatat(reached.dir.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
            S_ISDIR(st.st_mode))
            continue;
        ++count.qwFiles;
        count.qwBytes = CByteSum::Add(count.qwBytes, SizeOf(st, bAllocated));
    }
    return count;
}

std::string CRowRemoval::TargetText(const CDirTable& table, const TTarget& target)
{
    std::string path = table.GetDirs().PathOf(target.nIndex).str();
    if (target.files.size() == 1)
        return Joined(path, target.files.front());
    if (target.files.empty())
        return path;
    return std::to_string(target.files.size()) + " files in " + path;
}

CRowRemoval::TOutcome CRowRemoval::Apply(CDirTable& table, const TTarget& target, EHow how)
{
    TOutcome outcome;
    outcome.strRefused = Refusal(table, target);
    if (!outcome.strRefused.empty())
        return outcome;
    TReached reached = Reach(table, target.nIndex);
    // The row may be gone once it ran.
    const std::string text = TargetText(table, target);
    if (target.files.empty())
        ApplyToDirectory(table, target, how, reached, outcome);
    else
        ApplyToFiles(table, target, how, reached, outcome);
    if (!outcome.Ran())
        return outcome;
    if (outcome.bNoneWent) {
        outcome.strStatus = "Nothing removed: " + text;
        return outcome;
    }
    outcome.strStatus = std::string(how == EHow::kTrash ? "Moved to Trash: " : "Deleted: ") + text +
                        " (" + CReportTexts::HumanBytes(outcome.qwBytes).str() + ")";
    if (!outcome.stayed.empty())
        outcome.strStatus += "; " + std::to_string(outcome.stayed.size()) + " could not go";
    return outcome;
}

void CRowRemoval::ApplyToDirectory(CDirTable& table, const TTarget& target, EHow how,
                                   TReached& reached, TOutcome& outcome)
{
    const CDirList& dirs = table.GetDirs();
    const std::string path = dirs.PathOf(target.nIndex).str();
    // Read before the removal takes the record away. It stands when everything went; after a
    // partial delete the remover's own sum replaces it.
    outcome.qwBytes = dirs[target.nIndex].qwTotal;
    if (how == EHow::kTrash) {
        const CTrash::TResult moved = CTrash::MoveAt(reached.parent.get(), reached.strName, path);
        if (!moved.bMoved) {
            outcome.strTrashReason = moved.strReason;
            return;
        }
        CTableEdit::Remove(table, target.nIndex);
        return;
    }
    CTreeRemover remover(table.GetScanOptions().bAllocated);
    // Deleting makes its own descent from the root descriptor, checked against the scanned
    // identity; the parent descriptor serves the trash, and dir serves ApplyToFiles.
    const CTreeRemover::TResult removed =
        remover.RemoveAsScanned(reached.root.get(), CTableEdit::RelativePath(dirs, target.nIndex),
                                dirs.IdentityOf(target.nIndex));
    if (!removed.strRefused.empty()) {
        outcome.strRefused = removed.strRefused;
        return;
    }
    const std::string rootPath(dirs[RootOf(dirs, target.nIndex)].Name());
    // The remover's paths start below the root, so the root's name goes in front: "/srv" and "a/b"
    // give "/srv/a/b".
    for (const CTreeRemover::TStayed& stayed : removed.stayed)
        outcome.stayed.emplace_back(Joined(rootPath, stayed.strPath),
                                    stayed.bMountPoint ? CTreeRemover::kMountPoint
                                                       : std::strerror(stayed.nErrno));
    if (outcome.stayed.empty()) {
        CTableEdit::Remove(table, target.nIndex);
        return;
    }
    outcome.qwBytes = removed.qwBytes;
    Refresh(table, target.nIndex);
}

void CRowRemoval::ApplyToFiles(CDirTable& table, const TTarget& target, EHow how, TReached& reached,
                               TOutcome& outcome)
{
    const std::string path = table.GetDirs().PathOf(target.nIndex).str();
    const bool bAllocated = table.GetScanOptions().bAllocated;
    bool bAnyGone = false;
    for (const std::string& name : target.files) {
        const std::string full = Joined(path, name);
        struct stat st
        {
        };
        if (!IsPlainName(name)) {
            outcome.stayed.emplace_back(full, std::strerror(EINVAL));
            continue;
        }
        if (fstatat(reached.dir.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            outcome.stayed.emplace_back(full, std::strerror(errno));
            continue;
        }
        if (S_ISDIR(st.st_mode)) {
            outcome.stayed.emplace_back(full, kNotAFile);
            continue;
        }
        if (how == EHow::kTrash) {
            const CTrash::TResult moved = CTrash::MoveAt(reached.dir.get(), name, full);
            // Until one file has gone, a failed move calls off the whole run: stayed is emptied
            // and strTrashReason makes Ran() false. After a first success a failure concerns its
            // own file: with three names, the second may stay and the third is still tried.
            if (!moved.bMoved && !bAnyGone) {
                // The trash of this file system takes none of them.
                outcome.strTrashReason = moved.strReason;
                outcome.stayed.clear();
                return;
            }
            if (!moved.bMoved) {
                outcome.stayed.emplace_back(full, moved.strReason);
                continue;
            }
        } else if (unlinkat(reached.dir.get(), name.c_str(), 0) != 0) {
            outcome.stayed.emplace_back(full, std::strerror(errno));
            continue;
        }
        bAnyGone = true;
        // st dates from before the removal; afterwards there is no name left to ask for its size.
        outcome.qwBytes = CByteSum::Add(outcome.qwBytes, SizeOf(st, bAllocated));
    }
    outcome.bNoneWent = !bAnyGone;
    // One rescan after the loop covers all the files that went; with none gone there is nothing to
    // bring up to date.
    if (bAnyGone)
        Refresh(table, target.nIndex);
}

// Reads the directory again, so that what stayed keeps its new size; one
// that is gone meanwhile leaves the table.
void CRowRemoval::Refresh(CDirTable& table, int nIndex)
{
    CTableEdit edit;
    if (!edit.Rescan(table, nIndex, {}))
        CTableEdit::Remove(table, nIndex);
}
