// SPDX-License-Identifier: MIT
#include "kelvo/core/DirWalker.h"

#include "kelvo/core/ByteSum.h"
#include "platform/base/ChildDir.h"
#include "platform/base/CurrentDir.h"
#include "platform/base/DirListing.h"
#include "platform/base/FileStatus.h"
#include "platform/base/FileSystemType.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>
#include <utility>

namespace {

// Descriptors a walk keeps at most, and at least when the process limit is
// very low; a quarter of the limit leaves the rest of the process its share.
constexpr rlim_t kMostKept = 256;
constexpr rlim_t kFewestKept = 4;

// Errors of opening a directory by a name that no longer leads to one.
bool IsGone(int nErrno)
{
    return nErrno == ENOENT || nErrno == ENOTDIR || nErrno == ELOOP;
}

int DescriptorBudget()
{
    rlimit limit{};
    const rlim_t quarter = getrlimit(RLIMIT_NOFILE, &limit) == 0 ? limit.rlim_cur / 4 : kMostKept;
    return static_cast<int>(std::clamp(quarter, kFewestKept, kMostKept));
}

} // namespace

void CDirWalker::CloseLevels()
{
    for (TLevel& level : m_levels)
        Close(level);
    m_rungs.clear();
}

void CDirWalker::SetBudget()
{
    m_nBudget = DescriptorBudget();
    m_nWindow = m_nBudget / 2;
    m_nCheckpoints = m_nBudget - m_nWindow;
    m_nStride = m_nWindow;
}

void CDirWalker::Keep(TLevel& level, CFileDescriptor fd)
{
    Close(level);
    level.fd = std::move(fd);
    m_nOpen += level.fd.IsOpen() ? 1 : 0;
}

void CDirWalker::Close(TLevel& level)
{
    if (!level.fd.IsOpen())
        return;
    level.fd.reset();
    --m_nOpen;
}

void CDirWalker::SetOptions(const TWalkOptions& options)
{
    m_rules.SetOptions(options);
}

BOOL CDirWalker::Start(LPCTSTR pszPath, LPCTSTR pszMask)
{
    CloseLevels();
    m_unread.clear();
    m_seenLinks.Clear();
    SetBudget();
    m_nDepth = 0;
    m_nReports = 0;
    m_rules.SetMask(pszMask);
    m_szStartDir = CCurrentDir::Get();
    const BOOL bEntered = CCurrentDir::Set(pszPath);
    m_strPath = CCurrentDir::Get().str();
    m_nNextFile = 0;
    m_bReported = FALSE;
    m_bCwdElsewhere = FALSE;
    m_bDone = FALSE;
    m_bStopped = FALSE;
    m_bListingCut = FALSE;
    m_nUntilTick = kTickEvery;
    const CChildDir::TOpened start = CChildDir::Open(AT_FDCWD, ".");
    CFileDescriptor fd(start.fd);
    const long nFsType = fd.IsOpen() ? CFileSystemType::OfDescriptor(fd.get()) : 0;
    CFileStatus startStatus;
    m_rules.SetStartDevice(fd.IsOpen() && CFileStatus::OfDescriptor(fd.get(), startStatus)
                               ? startStatus.m_qwDevice
                               : 0);
    OpenLevel(std::move(fd), nFsType, start.nErrno);
    Level(0).identity = startStatus;
    Level(0).bIdentity = TRUE;
    if (m_rules.IsPathLeftOut(m_strPath.c_str())) {
        m_bDone = TRUE;
        CloseLevels();
    }
    return bEntered;
}

void CDirWalker::OpenLevel(CFileDescriptor fd, long nFsType, int nUnreadable)
{
    if (m_levels.size() <= static_cast<std::size_t>(m_nDepth))
        m_levels.resize(static_cast<std::size_t>(m_nDepth) + 1);
    TLevel& level = Level(m_nDepth);
    level.names.clear();
    level.subs.clear();
    level.files.clear();
    level.qwFiles = 0;
    level.qwBytes = 0;
    level.nNextSub = 0;
    level.nPathLength = m_strPath.size();
    level.nReportsBefore = m_nReports;
    level.nUnreadBefore = m_unread.size();
    level.nFsType = nFsType;
    level.nUnreadable = nUnreadable;
    level.nUnsearchable = 0;
    Keep(level, std::move(fd));
    level.identity = CFileStatus();
    level.bIdentity = FALSE;
    level.bSearchKnown = TRUE;
    level.pAbove = nullptr;
    level.above.reset();
    level.bListed = FALSE;
}

// pszName is a name in the directory at m_nDepth, or nullptr for that
// directory itself.
void CDirWalker::AddUnread(const char* pszName, int nErrno)
{
    std::string path = m_strPath;
    if (pszName)
        CEntryRules::AppendName(path, pszName);
    m_unread.push_back({std::move(path), nErrno});
}

// Reads the directory once: sub-directories to enter later, files sized now
// relative to its descriptor. A directory that cannot be read keeps no entries.
void CDirWalker::List(TLevel& level)
{
    level.bListed = TRUE;
    if (level.nUnreadable != 0) {
        AddUnread(nullptr, level.nUnreadable);
        return;
    }
    if (level.nUnsearchable != 0) {
        ListUnsearchable(level);
        return;
    }
    CDirListing& listing = m_listing;
    if (!listing.Borrow(level.fd.get()))
        return;
    CDirListing::TEntry entry;
    while (listing.Next(entry)) {
        if (!Tick()) {
            m_bListingCut = TRUE;
            break;
        }
        if (m_rules.IsLeftOut(entry, m_strPath, m_strEntryPath))
            continue;
        const auto offset = static_cast<std::uint32_t>(level.names.size());
        if (entry.bIsDir) {
            level.subs.push_back({offset, entry.qwInode});
        } else {
            std::uint64_t qwSize = 0;
            int nErrno = 0;
            const BOOL bCounts = SizeOf(listing.Descriptor(), entry.pszName, qwSize, nErrno);
            if (nErrno == 0)
                level.bSearchKnown = TRUE;
            else if (IsUnsearchable(level))
                return;
            if (!bCounts)
                continue;
            ++level.qwFiles;
            level.qwBytes = CByteSum::Add(level.qwBytes, qwSize);
            if (!m_bFilesKept)
                continue;
            level.files.push_back({offset, qwSize});
        }
        level.names.append(entry.pszName, std::strlen(entry.pszName) + 1);
    }
    if (!level.subs.empty() && IsUnsearchable(level))
        return;
    if (listing.Error() != 0)
        AddUnread(nullptr, listing.Error());
    listing.Close();
}

// Whether the level, listed so far as if it could be searched, cannot be:
// then it holds an entry the rules keep, so it is unread, and it keeps none.
BOOL CDirWalker::IsUnsearchable(TLevel& level)
{
    if (level.bSearchKnown)
        return FALSE;
    level.bSearchKnown = TRUE;
    level.nUnsearchable = CEntryRules::SearchError(level.fd.get());
    if (level.nUnsearchable == 0)
        return FALSE;
    level.names.clear();
    level.subs.clear();
    level.files.clear();
    level.qwFiles = 0;
    level.qwBytes = 0;
    AddUnread(nullptr, level.nUnsearchable);
    m_listing.Close();
    return TRUE;
}

// A directory that can be listed but not searched: nothing in it can be
// sized or entered, so it is unread when it holds anything the rules keep.
void CDirWalker::ListUnsearchable(TLevel& level)
{
    CDirListing& listing = m_listing;
    if (!listing.Borrow(level.fd.get()))
        return;
    CDirListing::TEntry entry;
    BOOL bHoldsAny = FALSE;
    while (!bHoldsAny && listing.Next(entry))
        bHoldsAny = !m_rules.IsLeftOut(entry, m_strPath, m_strEntryPath);
    if (listing.Error() != 0 || bHoldsAny)
        AddUnread(nullptr, listing.Error() != 0 ? listing.Error() : level.nUnsearchable);
    listing.Close();
}

// FALSE when the file does not count at all (on another device, or another
// link to a file already counted).
BOOL CDirWalker::SizeOf(int nDirFd, const char* pszName, std::uint64_t& qwSize, int& nErrno)
{
    CEntryRules::TFileSize size;
    const CEntryRules::ECount count = m_rules.SizeOf(nDirFd, pszName, size);
    qwSize = size.qwSize;
    nErrno = size.nErrno;
    if (count == CEntryRules::ECount::kIfFirstLink)
        return m_seenLinks.FirstTime(size.qwDevice, size.qwInode);
    return count == CEntryRules::ECount::kAlways;
}

BOOL CDirWalker::Tick()
{
    if (--m_nUntilTick > 0)
        return TRUE;
    m_nUntilTick = kTickEvery;
    if (m_tick && !m_tick())
        m_bStopped = TRUE;
    return !m_bStopped;
}

// Goes down into a sub-directory of the one at m_nDepth and, when the walk
// keeps each directory current, makes it current if it can be searched;
// FALSE leaves everything as it was (the directory cannot be entered, is one
// of its own ancestors, lies on a pseudo file system other than its parent's,
// or on another device when the walk stays on one). pszName points into the
// level stack, which OpenLevel may move: it is read only before that.
BOOL CDirWalker::Enter(const char* pszName, std::uint64_t qwListedInode)
{
    const TLevel& parent = Level(m_nDepth);
    CEntryRules::TChild child = m_rules.OpenChild(parent.fd.get(), parent.nFsType, pszName);
    if (!child.fd.IsOpen()) {
        if (child.nErrno != 0)
            AddUnread(pszName, child.nErrno);
        return FALSE;
    }
    // Only below a mount root can a directory be one of its own ancestors;
    // the identity is taken everywhere all the same, as the record keeps it.
    std::unique_ptr<CDirIdentities> above;
    if (child.bMountRoot)
        above = IdentitiesUpTo(m_nDepth);
    const CDirIdentities* pAbove = above ? above.get() : parent.pAbove;
    CFileStatus identity;
    if (!IdentityOf(parent, child, qwListedInode, identity)) {
        AddUnread(pszName, errno);
        return FALSE;
    }
    if (pAbove && pAbove->Contains(identity.m_qwDevice, identity.m_qwInode)) {
        AddUnread(pszName, TUnread::kCycle);
        return FALSE;
    }
    // Listed but not searched, it stays out of the way of the current
    // directory; one that can be neither is not entered. Without a current
    // directory to keep, one that can be listed is found out while listing.
    const BOOL bEachCurrent = m_rules.Options().bEachDirCurrent;
    const BOOL bAskNow = bEachCurrent || child.nUnreadable != 0;
    int nUnsearchable = 0;
    if (bEachCurrent)
        nUnsearchable = fchdir(child.fd.get()) == 0 ? 0 : errno;
    else if (bAskNow)
        nUnsearchable = CEntryRules::SearchError(child.fd.get());
    if (nUnsearchable != 0 && child.nUnreadable != 0) {
        AddUnread(pszName, nUnsearchable);
        return FALSE;
    }
    m_bCwdElsewhere = nUnsearchable != 0;
    CEntryRules::AppendName(m_strPath, pszName);
    ++m_nDepth;
    OpenLevel(std::move(child.fd), child.nFsType, child.nUnreadable);
    TLevel& level = Level(m_nDepth);
    level.identity = identity;
    level.bIdentity = TRUE;
    level.bSearchKnown = bAskNow;
    level.nUnsearchable = nUnsearchable;
    level.pAbove = pAbove;
    level.above = std::move(above);
    KeepWithinBudget();
    return TRUE;
}

// Without a status query where the parent's listing tells it: a deep chain
// then costs one call a level fewer.
BOOL CDirWalker::IdentityOf(const TLevel& parent, const CEntryRules::TChild& child,
                            std::uint64_t qwListedInode, CFileStatus& identity)
{
    if (child.bMountRoot || !parent.bIdentity || !CFileSystemType::ListsOwnInodes(parent.nFsType))
        return CFileStatus::OfDescriptor(child.fd.get(), identity);
    identity.m_qwDevice = parent.identity.m_qwDevice;
    identity.m_qwInode = qwListedInode;
    identity.m_bIsDir = TRUE;
    return TRUE;
}

// FALSE when it cannot be taken: the level cannot be told again then.
BOOL CDirWalker::TakeIdentity(TLevel& level)
{
    if (!level.bIdentity && level.fd.IsOpen())
        level.bIdentity = CFileStatus::OfDescriptor(level.fd.get(), level.identity);
    return level.bIdentity;
}

// Every level keeps its descriptor until its identity is taken.
std::unique_ptr<CDirIdentities> CDirWalker::IdentitiesUpTo(int nLevel)
{
    auto ids = std::make_unique<CDirIdentities>();
    for (int l = 0; l <= nLevel; ++l) {
        TLevel& level = Level(l);
        if (TakeIdentity(level))
            ids->Add(level.identity.m_qwDevice, level.identity.m_qwInode);
    }
    return ids;
}

// All its sub-directories entered: without a current directory to keep, the
// walk needs its descriptor no more.
BOOL CDirWalker::IsFinished(int nLevel) const
{
    const TLevel& level = m_levels[static_cast<std::size_t>(nLevel)];
    return !m_rules.Options().bEachDirCurrent && level.bListed &&
           level.nNextSub >= level.subs.size();
}

BOOL CDirWalker::IsKept(int nLevel) const
{
    return nLevel == 0 || nLevel + m_nWindow > m_nDepth || nLevel % m_nStride == 0;
}

// Closes a level's descriptor; its identity, taken on entry, tells the
// directory again when it is opened by name.
void CDirWalker::GiveUp(int nLevel)
{
    TakeIdentity(Level(nLevel));
    Close(Level(nLevel));
}

// After going one level down: the level that left the window keeps its
// descriptor only as a checkpoint, and when the checkpoints would exceed
// their share, every other one is given up.
void CDirWalker::KeepWithinBudget()
{
    if (m_nDepth / m_nStride > m_nCheckpoints) {
        m_nStride *= 2;
        for (int l = m_nStride / 2; l + m_nWindow <= m_nDepth; l += m_nStride)
            GiveUp(l);
    }
    const int nLeft = m_nDepth - m_nWindow;
    if (nLeft > 0 && !IsKept(nLeft))
        GiveUp(nLeft);
    GiveUpRungs();
}

// Rungs take only what the window and the checkpoints leave free; the
// shallowest, nearest a checkpoint, go first.
void CDirWalker::GiveUpRungs()
{
    while (m_nOpen > m_nBudget && !m_rungs.empty()) {
        const auto shallowest = std::min_element(m_rungs.begin(), m_rungs.end());
        if (!IsKept(*shallowest))
            GiveUp(*shallowest);
        m_rungs.erase(shallowest);
    }
}

const char* CDirWalker::NameOf(int nLevel) const
{
    const TLevel& parent = m_levels[static_cast<std::size_t>(nLevel - 1)];
    return parent.names.c_str() + parent.subs[parent.nNextSub - 1].nName;
}

// Opens the level at m_nDepth again if its descriptor was given up, from the
// deepest open ancestor. With the descriptors the budget has free it keeps
// rungs on the way, at distances below m_nDepth that grow geometrically up
// to the gap (gap^(r/(rungs+1))): going further up then reopens from a near
// rung, and each rung passed frees a descriptor for a new ladder, so a climb
// of n levels costs about n^(1+1/(rungs+1)) names however few descriptors
// there are. On failure: the first level that could not be opened, with the
// errno, or TUnread::kMoved when its name no longer leads to the directory
// entered there.
CDirWalker::TReopenFailure CDirWalker::Reopen()
{
    if (IsFinished(m_nDepth))
        return {};
    int nOpen = m_nDepth;
    while (nOpen > 0 && !Level(nOpen).fd.IsOpen())
        --nOpen;
    const int nGap = m_nDepth - nOpen;
    const int nRungs = std::clamp(m_nBudget - m_nOpen - 1, 0, std::max(0, nGap - 1));
    int nFrom = nOpen;
    for (int r = nRungs; r >= 0; --r) {
        const double distance = std::pow(nGap, static_cast<double>(r) / (nRungs + 1));
        const int nTo =
            r == 0 ? m_nDepth : std::clamp(m_nDepth - static_cast<int>(distance), nFrom, m_nDepth);
        if (nTo == nFrom)
            continue;
        if (!OpenAcross(nFrom, nTo)) {
            const TReopenFailure failure = OpenByNames(nFrom, nTo);
            if (failure.nLevel > 0)
                return failure;
        }
        if (nTo < m_nDepth)
            m_rungs.push_back(nTo);
        nFrom = nTo;
    }
    return {};
}

// Opens level nTo again from the open level nFrom by one path of the names
// between them (a call for each PATH_MAX of it), checked by nTo's identity.
// FALSE when that does not lead there, or the kernel cannot open by paths
// safely: the names are then tried one by one, to tell where it broke.
BOOL CDirWalker::OpenAcross(int nFrom, int nTo)
{
    CFileDescriptor current;
    int fd = Level(nFrom).fd.get();
    for (int l = nFrom; l < nTo;) {
        m_strRelPath.clear();
        for (; l < nTo && m_strRelPath.size() + std::strlen(NameOf(l + 1)) + 1 < PATH_MAX; ++l) {
            if (!m_strRelPath.empty())
                m_strRelPath += '/';
            m_strRelPath += NameOf(l + 1);
        }
        CFileDescriptor next(CChildDir::OpenPath(fd, m_strRelPath.c_str()));
        if (!next.IsOpen())
            return FALSE;
        current = std::move(next);
        fd = current.get();
    }
    CFileStatus now;
    if (!CFileStatus::OfDescriptor(fd, now) || !now.IsSameFile(Level(nTo).identity))
        return FALSE;
    Keep(Level(nTo), std::move(current));
    return TRUE;
}

// Opens the levels from nFrom + 1 to nTo again one name at a time, each
// checked by its identity, keeping nTo's descriptor.
CDirWalker::TReopenFailure CDirWalker::OpenByNames(int nFrom, int nTo)
{
    for (int l = nFrom + 1; l <= nTo; ++l) {
        TLevel& level = Level(l);
        const CChildDir::TOpened opened = CChildDir::Open(Level(l - 1).fd.get(), NameOf(l));
        Keep(level, CFileDescriptor(opened.fd));
        if (l - 1 > nFrom && !IsKept(l - 1))
            Close(Level(l - 1));
        if (!level.fd.IsOpen())
            return {l, IsGone(opened.nErrno) ? TUnread::kMoved : opened.nErrno};
        CFileStatus now;
        if (!CFileStatus::OfDescriptor(level.fd.get(), now))
            return {l, errno};
        if (!now.IsSameFile(level.identity))
            return {l, TUnread::kMoved};
    }
    return {};
}

// Drops the levels below nLevel, closing their descriptors.
void CDirWalker::PopTo(int nLevel)
{
    for (; m_nDepth > nLevel; --m_nDepth)
        Close(Level(m_nDepth));
    std::erase_if(m_rungs, [nLevel](int nRung) { return nRung > nLevel; });
    m_strPath.resize(Level(nLevel).nPathLength);
}

// The level that could not be opened again drops out with everything below
// it: the directories reported inside it and their unread ones no longer
// count, and it is unread itself.
void CDirWalker::Drop(const TReopenFailure& failure)
{
    const TLevel& lost = Level(failure.nLevel);
    m_nReports = lost.nReportsBefore;
    m_unread.resize(lost.nUnreadBefore);
    m_unread.push_back({m_strPath.substr(0, lost.nPathLength), failure.nErrno});
    PopTo(failure.nLevel - 1);
}

// Back to the parent of the reported directory, by its descriptor. When the
// parent's descriptor has to be opened again and the tree above it moved,
// the moved part drops out, and the walk goes on in what is left above it.
void CDirWalker::Leave()
{
    PopTo(m_nDepth - 1);
    const TReopenFailure failure = Reopen();
    if (failure.nLevel > 0)
        Drop(failure);
    m_bCwdElsewhere = TRUE;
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

void CDirWalker::Report()
{
    m_nNextFile = 0;
    m_bReported = TRUE;
    ++m_nReports;
}

void CDirWalker::Finish()
{
    m_bDone = TRUE;
    CloseLevels();
}

BOOL CDirWalker::NextDir()
{
    if (m_bDone || m_bStopped)
        return FALSE;
    if (m_bReported) {
        m_bReported = FALSE;
        if (m_nDepth == 0) {
            Finish();
            return FALSE;
        }
        Leave();
    }
    for (;;) {
        TLevel& level = Level(m_nDepth);
        if (!level.bListed)
            List(level);
        if (m_bStopped)
            return FALSE;
        if (level.nNextSub < level.subs.size()) {
            if (!Tick())
                return FALSE;
            const TSub sub = level.subs[level.nNextSub++];
            Enter(level.names.c_str() + sub.nName, sub.qwInode);
            continue;
        }
        // A failure leaves the parent current; the files were counted when listed.
        if (m_bCwdElsewhere && m_rules.Options().bEachDirCurrent)
            m_bCwdElsewhere = fchdir(level.fd.get()) != 0;
        Report();
        return TRUE;
    }
}

// The levels below m_nDepth are gone already; the one at m_nDepth still
// waits for its report unless it was reported or its listing was cut.
BOOL CDirWalker::NextOpenAncestor()
{
    if (m_bDone)
        return FALSE;
    m_bStopped = TRUE;
    if (m_bReported || m_bListingCut || !Level(m_nDepth).bListed) {
        m_bReported = FALSE;
        m_bListingCut = FALSE;
        if (m_nDepth == 0) {
            Finish();
            return FALSE;
        }
        PopTo(m_nDepth - 1);
    }
    Report();
    return TRUE;
}

const CDirWalker::TFile* CDirWalker::NextFileEntry()
{
    if (!m_bReported)
        return nullptr;
    const TLevel& level = Level(m_nDepth);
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
