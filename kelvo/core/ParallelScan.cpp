// SPDX-License-Identifier: MIT
#include "kelvo/core/ParallelScan.h"

#include "kelvo/core/ByteSum.h"
#include "platform/base/ChildDir.h"
#include "platform/base/CurrentDir.h"
#include "platform/base/FileStatus.h"
#include "platform/base/FileSystemType.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sys/resource.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <utility>

namespace {

// Descriptors the scan holds at most: a quarter of the limit, as the serial
// walk. Each worker may hold kPerWorker of them besides those kept in the
// nodes (the directory it lists, and two on a way down to a directory opened
// again), so a low limit runs fewer workers; the rest are kept in the nodes.
constexpr rlim_t kMostKept = 256;
constexpr rlim_t kFewestKept = 4;
constexpr int kPerWorker = 3;
// Entries listed between two looks at the stop flag.
constexpr unsigned kStopCheckEvery = 256;
constexpr auto kPollEvery = std::chrono::milliseconds(10);
constexpr auto kShowPathEvery = std::chrono::milliseconds(50);
// A directory this size holds at most a few hundred entries (st_size counts
// the bytes of its listing on the common file systems).
constexpr std::uint64_t kOneBlockListing = 4096;

int DescriptorBudget()
{
    rlimit limit{};
    const rlim_t quarter = getrlimit(RLIMIT_NOFILE, &limit) == 0 ? limit.rlim_cur / 4 : kMostKept;
    return static_cast<int>(std::clamp(quarter, kFewestKept, kMostKept));
}

// Errors of opening a directory by a name that no longer leads to one.
bool IsGone(int nErrno)
{
    return nErrno == ENOENT || nErrno == ENOTDIR || nErrno == ELOOP;
}

// What a thread takes of the address space: its stack, as large as the stack
// limit (or glibc's default without one), and the malloc arena it makes at
// its first allocation, which reserves up to 64 MiB.
constexpr rlim_t kUnlimitedStack = 32UL << 20;
constexpr rlim_t kArenaReserve = 64UL << 20;

rlim_t AddressSpaceUsed()
{
    std::ifstream statm("/proc/self/statm");
    rlim_t nPages = 0;
    statm >> nPages;
    return nPages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
}

// The threads an address-space limit leaves room for, when they may take
// half of what is left, so that the data read still fits.
std::size_t ThreadRoom()
{
    rlimit space{};
    if (getrlimit(RLIMIT_AS, &space) != 0 || space.rlim_cur == RLIM_INFINITY)
        return SIZE_MAX;
    rlimit stack{};
    const rlim_t nStack = getrlimit(RLIMIT_STACK, &stack) == 0 && stack.rlim_cur != RLIM_INFINITY
                              ? stack.rlim_cur
                              : kUnlimitedStack;
    const rlim_t nUsed = AddressSpaceUsed();
    if (nUsed >= space.rlim_cur)
        return 0;
    return (space.rlim_cur - nUsed) / 2 / (nStack + kArenaReserve);
}

} // namespace

CParallelScan::CParallelScan(const TWalkOptions& options, int nJobs) : m_nJobs(std::max(1, nJobs))
{
    m_rules.SetOptions(options);
    m_rules.SetMask("*.*");
    for (int i = 0; i < m_nJobs; ++i)
        m_workers.push_back(std::make_unique<TWorker>());
}

CParallelScan::~CParallelScan() = default;

void CParallelScan::Run(const std::function<BOOL()>& poll)
{
    // The start keeps one descriptor, and the nodes at least one.
    const int nBudget = DescriptorBudget();
    const auto nWorkers =
        static_cast<std::size_t>(std::clamp((nBudget - 2) / kPerWorker, 1, m_nJobs));
    m_workers.resize(std::min(m_workers.size(), nWorkers));
    m_nBudget = std::max(1, nBudget - 1 - kPerWorker * static_cast<int>(m_workers.size()));
    m_strStart = CCurrentDir::Get().str();
    m_root.pszName = m_strStart.c_str();
    const CChildDir::TOpened start = CChildDir::Open(AT_FDCWD, ".");
    CFileDescriptor fd(start.fd);
    CFileStatus status;
    if (fd.IsOpen() && CFileStatus::OfDescriptor(fd.get(), status)) {
        m_rules.SetStartDevice(status.m_qwDevice);
        m_root.qwDevice = status.m_qwDevice;
        m_root.qwInode = status.m_qwInode;
        m_root.bIdentity = true;
    }
    if (m_rules.IsPathLeftOut(m_root.pszName))
        return;
    m_root.nFsType = fd.IsOpen() ? CFileSystemType::OfDescriptor(fd.get()) : 0;
    m_root.nUsers = 1;          // held until the end
    m_root.bSearchKnown = true; // it is the current directory
    if (!fd.IsOpen() || start.nErrno != 0) {
        m_root.nListErrno = start.nErrno;
        m_root.bListed = true;
        Finish(&m_root);
        return;
    }
    // A stop asked for before anything is read leaves nothing read.
    if (!poll())
        return;
    // A start that has no sub-directories by its link count and whose
    // listing fits in one block is listed here at once: handing it to a
    // thread would cost more. Where the count misled, the threads go on.
    m_nPending.store(1);
    if (status.m_qwLinks == 2 && status.m_qwSize <= kOneBlockListing) {
        // fd stays, empty, for the threads' start below.
        if (!List(*m_workers.front(), &m_root, CFileDescriptor(fd.release()))) {
            Finish(&m_root);
            FinishTask();
            return;
        }
    }
    // Otherwise the first worker lists the start directory, so that a start
    // with a long listing of its own leaves the calling thread polling; the
    // others start only once there is work queued for them.
    m_nUnstarted.store(static_cast<int>(m_workers.size()) - 1);
    m_nThreadRoom = ThreadRoom();
    if (!StartWorker([this, &fd](TWorker& first) { ReadStart(first, std::move(fd)); })) {
        // The calling thread reads alone, and polls no more.
        ReadStart(*m_workers.front(), std::move(fd));
        return;
    }
    std::unique_lock<std::mutex> lock(m_queueMutex);
    while (!m_queueCv.wait_for(lock, kPollEvery, [this] { return m_nPending.load() == 0; })) {
        lock.unlock();
        if (!poll())
            m_bStop.store(true, std::memory_order_relaxed);
        lock.lock();
    }
    lock.unlock();
    // Workers start only while tasks are pending, so none starts now.
    const std::lock_guard<std::mutex> threadsLock(m_threadsMutex);
    for (std::thread& t : m_threads)
        t.join();
    m_root.fd.reset();
}

void CParallelScan::ReadStart(TWorker& first, CFileDescriptor fd)
{
    if (fd.IsOpen() && !List(first, &m_root, std::move(fd)))
        Finish(&m_root);
    ShareIfIdle(first);
    FinishTask();
    WorkerLoop(first, false);
}

// A thread that cannot be made (at a process or memory limit) leaves the
// scan to those already running. Thread i runs worker i.
bool CParallelScan::StartWorker(const std::function<void(TWorker&)>& body)
{
    const std::lock_guard<std::mutex> lock(m_threadsMutex);
    if (m_bStartFailed)
        return false;
    if (m_threads.size() >= m_nThreadRoom) {
        SayNotStarted("the address-space limit leaves no room for it");
        return false;
    }
    TWorker& w = *m_workers[m_threads.size()];
    try {
        m_threads.emplace_back(body, std::ref(w));
        return true;
    } catch (const std::system_error& e) {
        SayNotStarted(e.code().message());
        return false;
    }
}

// Said once: no thread starts after the first that could not.
void CParallelScan::SayNotStarted(const std::string& why)
{
    m_bStartFailed = true;
    m_nUnstarted.store(0);
    const std::size_t nRunning = std::max<std::size_t>(1, m_threads.size());
    std::fprintf(stderr, "%s: cannot start another thread (%s): reading on with %zu of %d\n",
                 program_invocation_short_name, why.c_str(), nRunning, m_nJobs);
}

// Starts a worker for each shared task that the idle ones will not take.
void CParallelScan::StartWanted()
{
    int nWanted = 0;
    {
        const std::lock_guard<std::mutex> lock(m_queueMutex);
        const auto nQueued = static_cast<long>(m_shared.size());
        // A failed start elsewhere may have cleared the count since.
        const long nUnstarted = std::max(0, m_nUnstarted.load());
        nWanted = static_cast<int>(std::clamp<long>(nQueued - m_nIdle.load(), 0, nUnstarted));
        m_nUnstarted.fetch_sub(nWanted);
        m_nIdle += nWanted; // as each will be once it runs
    }
    for (int i = 0; i < nWanted; ++i) {
        if (!StartWorker([this](TWorker& w) { WorkerLoop(w, true); })) {
            m_nIdle -= nWanted - i;
            return;
        }
    }
}

void CParallelScan::WorkerLoop(TWorker& w, bool bCountedIdle)
{
    for (;;) {
        TNode* task = nullptr;
        if (!w.stack.empty()) {
            task = w.stack.back();
            w.stack.pop_back();
        } else {
            w.held.reset();
            w.heldFor = nullptr;
            task = TakeShared(bCountedIdle);
            bCountedIdle = false;
            if (!task)
                return;
        }
        Process(w, task);
        FinishTask();
        ShareIfIdle(w);
    }
}

// The last task done wakes the idle workers and the calling thread.
void CParallelScan::FinishTask()
{
    if (m_nPending.fetch_sub(1) == 1) {
        const std::lock_guard<std::mutex> lock(m_queueMutex);
        m_queueCv.notify_all();
    }
}

CParallelScan::TNode* CParallelScan::TakeShared(bool bCountedIdle)
{
    std::unique_lock<std::mutex> lock(m_queueMutex);
    if (!bCountedIdle)
        ++m_nIdle;
    m_queueCv.wait(lock, [this] { return !m_shared.empty() || m_nPending.load() == 0; });
    --m_nIdle;
    if (m_shared.empty())
        return nullptr;
    TNode* task = m_shared.front();
    m_shared.pop_front();
    return task;
}

// The oldest tasks of a stack are the shallowest, those with most below
// them: the older half goes to the shared queue, so that the idle workers
// all find work at once, workers not yet started included. Tasks whose
// parent keeps no descriptor stay: another worker would have to open the
// whole way down to them again. The half goes to the front of the queue,
// before tasks shared earlier: these are shallower still, and each one a
// worker takes lists a directory whose sub-directories' nodes wait until
// they are all read; taken last, they keep few such directories open.
void CParallelScan::ShareIfIdle(TWorker& w)
{
    if ((m_nIdle.load(std::memory_order_relaxed) == 0 &&
         m_nUnstarted.load(std::memory_order_relaxed) <= 0) ||
        w.stack.size() < 2)
        return;
    std::size_t nShared = 0;
    const std::size_t nMost = w.stack.size() / 2;
    while (nShared < nMost && HasDescriptor(w.stack[nShared]->parent))
        ++nShared;
    if (nShared == 0)
        return;
    {
        const std::lock_guard<std::mutex> lock(m_queueMutex);
        m_shared.insert(m_shared.begin(), w.stack.begin(),
                        w.stack.begin() + static_cast<std::ptrdiff_t>(nShared));
        w.stack.erase(w.stack.begin(), w.stack.begin() + static_cast<std::ptrdiff_t>(nShared));
        m_queueCv.notify_all();
    }
    StartWanted();
}

// Every task ends here; one that leaves sub-directories to read is
// finished by the last of them.
void CParallelScan::Process(TWorker& w, TNode* node)
{
    CFileDescriptor fd = OpenTask(w, node);
    if (!fd.IsOpen() || !List(w, node, std::move(fd)))
        Finish(node);
}

// The task's directory opened to be listed, or none (it is then finished:
// given up at a stop, not entered, or not to be listed).
CFileDescriptor CParallelScan::OpenTask(TWorker& w, TNode* node)
{
    TNode* parent = node->parent;
    if (m_bStop.load(std::memory_order_relaxed)) {
        Opened(w, parent, false);
        return CFileDescriptor();
    }
    CFileDescriptor own;
    if (w.heldFor != parent) {
        w.held.reset();
        w.heldFor = nullptr;
    }
    int nErrno = 0;
    const int parentFd = w.heldFor ? w.held.get() : Acquire(parent, own, nErrno);
    CEntryRules::TChild child;
    if (parentFd >= 0)
        child = m_rules.OpenChild(parentFd, parent->nFsType, node->pszName);
    else
        child.nErrno = nErrno;
    Opened(w, parent, parentFd >= 0 && !own.IsOpen() && !w.heldFor);
    own.reset();
    if (child.fd.IsOpen())
        child.nErrno = Enter(node, child);
    if (child.nErrno != 0 || !child.fd.IsOpen()) {
        node->nEnterErrno = child.nErrno;
        return CFileDescriptor();
    }
    if (child.nUnreadable != 0) {
        node->nListErrno = child.nUnreadable;
        node->bListed = true;
        return CFileDescriptor();
    }
    return std::move(child.fd);
}

// Once every sub-directory of parent is opened, parent may be finished and
// freed: a descriptor the worker holds for it goes.
void CParallelScan::Opened(TWorker& w, TNode* parent, bool bStored)
{
    if (Release(parent, bStored) && w.heldFor == parent) {
        w.held.reset();
        w.heldFor = nullptr;
    }
}

// What the serial walk asks of a directory it has opened before it enters
// it: that it is none of its own ancestors, which only below a mount root it
// can be, and that it can be searched or at least listed; one that can be
// listed is found out while listing. The errno (or TUnread's reason) that
// keeps it from being entered, 0 if none.
int CParallelScan::Enter(TNode* node, const CEntryRules::TChild& child)
{
    node->nFsType = child.nFsType;
    if (child.bMountRoot) {
        // The identity listed was that of the directory the mount covers.
        node->bIdentity = false;
        node->above = IdentitiesUpTo(node->parent);
    }
    node->pAbove = node->above ? node->above.get() : node->parent->pAbove;
    if (node->pAbove) {
        if (!TakeIdentity(node, child.fd.get()))
            return errno;
        if (node->pAbove->Contains(node->qwDevice, node->qwInode))
            return TUnread::kCycle;
    }
    if (child.nUnreadable == 0)
        return 0;
    const int nUnsearchable = CEntryRules::SearchError(child.fd.get());
    if (nUnsearchable != 0)
        return nUnsearchable;
    node->bSearchKnown = true;
    return 0;
}

// A node's identity, unless its parent's listing gave it: every record
// keeps it, and the nodes below a mount root and those opened again are
// checked against it.
bool CParallelScan::TakeIdentity(TNode* node, int fd)
{
    if (node->bIdentity)
        return true;
    CFileStatus status;
    if (!CFileStatus::OfDescriptor(fd, status))
        return false;
    node->qwDevice = status.m_qwDevice;
    node->qwInode = status.m_qwInode;
    node->bIdentity = true;
    return true;
}

// Whether the node, listed so far as if it could be searched, cannot be:
// then it holds an entry the rules keep, so it is unread and keeps nothing.
bool CParallelScan::IsUnsearchable(TWorker& w, TNode* node, int fd)
{
    if (node->bSearchKnown)
        return false;
    node->bSearchKnown = true;
    node->nUnsearchable = CEntryRules::SearchError(fd);
    if (node->nUnsearchable == 0)
        return false;
    w.listing.Close();
    node->qwBytes = 0;
    node->qwFiles = 0;
    node->links.clear();
    node->nListErrno = node->nUnsearchable;
    node->bListed = true;
    CountListed(w, node);
    return true;
}

std::unique_ptr<CDirIdentities> CParallelScan::IdentitiesUpTo(const TNode* node)
{
    auto ids = std::make_unique<CDirIdentities>();
    for (; node; node = node->parent)
        ids->Add(node->qwDevice, node->qwInode);
    return ids;
}

// Reads the directory once: its files are sized now, its sub-directories
// become tasks of this worker. Whether it has any: those then finish it.
bool CParallelScan::List(TWorker& w, TNode* node, CFileDescriptor fd)
{
    // Taken for every node, as its record keeps it; failing, the
    // sub-directories cannot be reached through it by name.
    TakeIdentity(node, fd.get());
    if (!w.listing.Borrow(fd.get()))
        return false;
    SetReading(w, node);
    if (!m_rules.Options().excludes.empty())
        PathOf(node, w.path);
    std::string names;
    std::vector<TListedSub> subs;
    const bool bRead = ListEntries(w, node, fd.get(), names, subs);
    SetReading(w, nullptr);
    if (!bRead)
        return false;
    if (!subs.empty() && IsUnsearchable(w, node, fd.get()))
        return false;
    node->nListErrno = w.listing.Error();
    w.listing.Close();
    node->bListed = true;
    CountListed(w, node);
    if (subs.empty())
        return false;
    AddSubs(node, names, subs);
    CFileDescriptor beyondBudget;
    {
        const std::lock_guard<std::mutex> lock(node->mutex);
        node->nUnopened = subs.size();
        if (node == &m_root || TakeBudget())
            node->fd = std::move(fd);
        else
            beyondBudget = std::move(fd);
    }
    // Beyond the budget the worker keeps the descriptor for the sub-directory
    // it takes next, the last pushed: a chain of single sub-directories then
    // needs no opening again.
    if (beyondBudget.IsOpen()) {
        w.held = std::move(beyondBudget);
        w.heldFor = node;
    }
    m_nPending.fetch_add(static_cast<long>(subs.size()));
    for (std::size_t i = node->nSubs; i-- > 0;)
        w.stack.push_back(&node->subs[i]);
    return true;
}

// The listing's files summed into node, its sub-directories' names in
// names at offsets. false when a stop or a directory that cannot be searched
// ended it.
bool CParallelScan::ListEntries(TWorker& w, TNode* node, int fd, std::string& names,
                                std::vector<TListedSub>& subs)
{
    CDirListing::TEntry entry;
    unsigned nSeen = 0;
    while (w.listing.Next(entry)) {
        if (++nSeen % kStopCheckEvery == 0 && m_bStop.load(std::memory_order_relaxed)) {
            w.listing.Close();
            return false;
        }
        if (m_rules.IsLeftOut(entry, w.path, w.scratch))
            continue;
        if (entry.bIsDir) {
            subs.push_back({names.size(), entry.qwInode});
            names.append(entry.pszName).push_back('\0');
            continue;
        }
        CEntryRules::TFileSize size;
        const CEntryRules::ECount count =
            m_rules.SizeOf(w.listing.Descriptor(), entry.pszName, size);
        if (size.nErrno == 0)
            node->bSearchKnown = true;
        else if (IsUnsearchable(w, node, fd))
            return false;
        switch (count) {
        case CEntryRules::ECount::kNot:
            break;
        case CEntryRules::ECount::kAlways:
            node->qwBytes = CByteSum::Add(node->qwBytes, size.qwSize);
            ++node->qwFiles;
            break;
        case CEntryRules::ECount::kIfFirstLink:
            node->links.push_back({size.qwDevice, size.qwInode, size.qwSize});
            break;
        }
    }
    return true;
}

// The sub-directories' nodes, all at once: they are freed together when
// node is finished.
void CParallelScan::AddSubs(TNode* node, const std::string& names,
                            const std::vector<TListedSub>& listed)
{
    node->subNames = std::make_unique_for_overwrite<char[]>(names.size());
    std::memcpy(node->subNames.get(), names.data(), names.size());
    node->nSubs = static_cast<std::uint32_t>(listed.size());
    node->subs = std::make_unique<TNode[]>(node->nSubs);
    node->nUnfinished.store(node->nSubs, std::memory_order_relaxed);
    const bool bListedIdentity = node->bIdentity && CFileSystemType::ListsOwnInodes(node->nFsType);
    for (std::size_t i = 0; i < node->nSubs; ++i) {
        TNode& sub = node->subs[i];
        sub.pszName = node->subNames.get() + listed[i].nNameAt;
        sub.parent = node;
        sub.nDepth = node->nDepth + 1;
        if (bListedIdentity) {
            sub.qwDevice = node->qwDevice;
            sub.qwInode = listed[i].qwInode;
            sub.bIdentity = true;
        }
    }
}

void CParallelScan::SetReading(TWorker& w, const TNode* node)
{
    const std::lock_guard<std::mutex> lock(w.readingMutex);
    w.reading = node;
}

void CParallelScan::CountListed(TWorker& w, const TNode* node)
{
    w.nDirs.store(w.nDirs.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    w.qwFiles.store(w.qwFiles.load(std::memory_order_relaxed) + node->qwFiles,
                    std::memory_order_relaxed);
    w.qwBytes.store(CByteSum::Add(w.qwBytes.load(std::memory_order_relaxed), node->qwBytes),
                    std::memory_order_relaxed);
}

// A node's name and parents are written before it is handed to the worker
// that reads it, so the path of one being read is whole; the workers take
// turns at being shown, so that the path moves on. The path is found again
// only every kShowPathEvery: on a deep tree it takes a while, and the worker
// waits for it to begin its next directory.
TScanProgress CParallelScan::Progress()
{
    TScanProgress progress;
    for (const auto& w : m_workers) {
        progress.nDirs += w->nDirs.load(std::memory_order_relaxed);
        progress.qwFiles += w->qwFiles.load(std::memory_order_relaxed);
        progress.qwBytes =
            CByteSum::Add(progress.qwBytes, w->qwBytes.load(std::memory_order_relaxed));
    }
    const auto now = std::chrono::steady_clock::now();
    // Until a worker reads a directory there is nothing to hold on to.
    if (m_strShown.empty() || now - m_shownAt >= kShowPathEvery) {
        m_shownAt = now;
        m_strShown.clear();
        for (std::size_t i = 0; i < m_workers.size() && m_strShown.empty(); ++i) {
            TWorker& w = *m_workers[(m_nNextShown + i) % m_workers.size()];
            const std::lock_guard<std::mutex> lock(w.readingMutex);
            if (w.reading)
                PathOf(w.reading, m_strShown);
        }
        m_nNextShown = (m_nNextShown + 1) % m_workers.size();
    }
    progress.strDir = m_strShown;
    return progress;
}

// The descriptor to open a sub-directory of node through: node's own, or
// one opened again from the nearest open ancestor, kept in node within the
// budget and otherwise in own. -1 when it cannot be opened again: nErrno
// then tells why, or is 0 when the way there no longer leads to it (the
// directory where it did not is dropped).
// No two nodes are ever locked at once.
int CParallelScan::Acquire(TNode* node, CFileDescriptor& own, int& nErrno)
{
    if (const int fd = Use(node); fd >= 0)
        return fd;
    std::vector<TNode*> chain{node};
    TNode* open = node->parent;
    int openFd = -1;
    // The start keeps its descriptor to the end, so the climb ends there.
    while ((openFd = Use(open)) < 0) {
        chain.push_back(open);
        open = open->parent;
    }
    CFileDescriptor again = OpenAgain(openFd, chain, nErrno);
    Unuse(open);
    if (!again.IsOpen())
        return -1;
    const std::lock_guard<std::mutex> lock(node->mutex);
    if (!node->fd.IsOpen()) {
        if (!TakeBudget()) {
            own = std::move(again);
            return own.get();
        }
        node->fd = std::move(again);
    }
    ++node->nUsers;
    return node->fd.get();
}

// node's descriptor, held for the caller until Unuse or Release; -1 when it
// keeps none.
int CParallelScan::Use(TNode* node)
{
    const std::lock_guard<std::mutex> lock(node->mutex);
    if (!node->fd.IsOpen())
        return -1;
    ++node->nUsers;
    return node->fd.get();
}

void CParallelScan::Unuse(TNode* node)
{
    const std::lock_guard<std::mutex> lock(node->mutex);
    --node->nUsers;
    MaybeClose(node);
}

bool CParallelScan::HasDescriptor(TNode* node)
{
    const std::lock_guard<std::mutex> lock(node->mutex);
    return node->fd.IsOpen();
}

bool CParallelScan::TakeBudget()
{
    if (m_nOpen.fetch_add(1, std::memory_order_relaxed) < m_nBudget)
        return true;
    m_nOpen.fetch_sub(1, std::memory_order_relaxed);
    return false;
}

// Opens the chain (deepest first) from fd down by names; a name that no
// longer leads to the directory first opened there drops it out, and any
// other failure is kept in nErrno.
CFileDescriptor CParallelScan::OpenAgain(int fd, const std::vector<TNode*>& chain, int& nErrno)
{
    CFileDescriptor current;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        TNode* n = *it;
        const CChildDir::TOpened opened = CChildDir::Open(fd, n->pszName);
        CFileDescriptor next(opened.fd);
        CFileStatus now;
        nErrno = !next.IsOpen()                                ? opened.nErrno
                 : !CFileStatus::OfDescriptor(next.get(), now) ? errno
                                                               : 0;
        if (nErrno != 0 && !IsGone(nErrno))
            return CFileDescriptor();
        if (nErrno != 0 || now.m_qwDevice != n->qwDevice || now.m_qwInode != n->qwInode) {
            nErrno = 0;
            const std::lock_guard<std::mutex> lock(n->mutex);
            n->bDropped = true;
            return CFileDescriptor();
        }
        current = std::move(next);
        fd = current.get();
    }
    return current;
}

// One sub-directory of node has been opened (or given up). Whether that was
// the last.
bool CParallelScan::Release(TNode* node, bool bStored)
{
    const std::lock_guard<std::mutex> lock(node->mutex);
    if (bStored)
        --node->nUsers;
    --node->nUnopened;
    MaybeClose(node);
    return node->nUnopened == 0;
}

void CParallelScan::MaybeClose(TNode* node)
{
    if (node->nUsers == 0 && node->nUnopened == 0 && node->fd.IsOpen()) {
        node->fd.reset();
        m_nOpen.fetch_sub(1, std::memory_order_relaxed);
    }
}

void CParallelScan::PathOf(const TNode* node, std::string& path) const
{
    std::vector<const TNode*> chain;
    for (; node; node = node->parent)
        chain.push_back(node);
    path = chain.back()->pszName;
    for (auto it = chain.rbegin() + 1; it != chain.rend(); ++it)
        CEntryRules::AppendName(path, (*it)->pszName);
}

void CParallelScan::AddUnread(const TNode* node, int nErrno, CSubtreeRecords& records) const
{
    std::string path;
    PathOf(node, path);
    records.AddUnread(path, nErrno);
}

// A finished directory takes its sub-directories' records and frees them;
// the last sub-directory of its parent to finish goes on with the parent. A
// subtree that waits for its siblings gives back its spare room first.
void CParallelScan::Finish(TNode* node)
{
    for (;;) {
        node->records = RecordsOf(node);
        TNode* parent = node->parent;
        if (!parent)
            return;
        if (parent->nUnfinished.load(std::memory_order_relaxed) > 1)
            node->records.Trim();
        if (parent->nUnfinished.fetch_sub(1, std::memory_order_acq_rel) != 1)
            return;
        node = parent;
    }
}

// What the serial walk reports of a directory it has listed: its unread
// listing first, then each sub-directory's subtree or why it was not
// entered, then its own record. Nothing for one whose listing was cut short
// or that dropped out.
CSubtreeRecords CParallelScan::RecordsOf(TNode* node) const
{
    CSubtreeRecords records;
    if (!node->bListed || node->bDropped) {
        node->subs.reset();
        return records;
    }
    if (node->nListErrno != 0)
        AddUnread(node, node->nListErrno, records);
    for (std::size_t i = 0; i < node->nSubs; ++i) {
        TNode& sub = node->subs[i];
        if (sub.nEnterErrno != 0)
            AddUnread(&sub, sub.nEnterErrno, records);
        else if (sub.bDropped)
            AddUnread(&sub, TUnread::kMoved, records);
        else if (sub.bListed)
            records.Append(std::move(sub.records));
    }
    node->subs.reset();
    node->nSubs = 0;
    node->subNames.reset();
    records.AddRecord(node->nDepth, node->pszName, node->qwBytes, node->qwFiles,
                      {node->qwDevice, node->qwInode}, node->links);
    std::vector<CSubtreeRecords::TLinkedFile>().swap(node->links);
    return records;
}

void CParallelScan::Emit(CDirList& dirs, std::vector<TUnread>& unread,
                         const std::function<void(std::uint64_t, std::uint64_t)>& onRecord)
{
    if (!m_root.bListed)
        return;
    if (m_rules.Options().bLinksOnce) {
        CSeenFiles seen;
        m_root.records.Settle(seen);
    }
    dirs.Reserve(m_root.records.RecordCount());
    m_root.records.Drain(
        [&](const CSubtreeRecords::TRecord& record) {
            dirs.Append(record.nDepth, record.name, record.qwBytes, record.identity);
            onRecord(record.qwFiles, record.qwBytes);
        },
        unread);
}
