// SPDX-License-Identifier: MIT
#pragma once

#include "kelvo/core/DirIdentities.h"
#include "kelvo/core/DirList.h"
#include "kelvo/core/EntryRules.h"
#include "kelvo/core/SeenFiles.h"
#include "kelvo/core/SubtreeRecords.h"
#include "kelvo/core/TScanProgress.h"
#include "kelvo/core/TUnread.h"
#include "kelvo/core/TWalkOptions.h"
#include "platform/base/DirListing.h"
#include "platform/base/FileDescriptor.h"
#include "platform/base/Types.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Reads the tree below the current directory on several threads and then
// gives exactly what the serial walk (CDirWalker with CDirTable) gives: the
// same records in the same post-order, the same sizes, the same unread list.
//
// A task is a directory to open: a node and its name in its parent. A worker
// opens it relative to the parent's descriptor, lists it once with the same
// rules as the serial walk and pushes its sub-directories onto its own stack
// (last in, first out), handing the oldest to the shared queue while other
// workers are idle; descriptors so stay near threads x depth. A worker's
// thread starts only when a task is queued that no idle worker will take, so a
// small tree costs no more threads than it can use. A parent keeps
// its descriptor until all its sub-directories are opened. Beyond a budget
// taken from the descriptor limit a directory keeps none for everyone: the
// worker that listed it holds it for the sub-directory it takes next, and the
// others open it again by its names from the nearest ancestor still open,
// each name checked against the device and inode first seen, or the part that
// moved drops out. The start directory stays open throughout.
//
// A directory whose sub-directories have all been read packs its records
// and theirs in post-order (CSubtreeRecords) and frees their nodes, on the
// thread that read the last of them, so that the nodes kept are about those
// on the way to the directories being read, however large the tree. Hard
// links counted once are settled afterwards, in the serial order of meeting
// them, from the device and inode kept for each file with several links.
class CParallelScan
{
public:
    CParallelScan(const TWalkOptions& options, int nJobs);
    ~CParallelScan();
    CParallelScan(const CParallelScan&) = delete;
    CParallelScan& operator=(const CParallelScan&) = delete;

    // Reads the tree below the current directory, which it leaves as it is.
    // poll runs on the calling thread once before anything is read and then
    // every few milliseconds while the workers read, the start directory's
    // own listing included; when it returns FALSE the workers stop after the
    // entries they are at, and what was listed to the end before is kept
    // (nothing at the first call).
    void Run(const std::function<BOOL()>& poll);
    // What the workers have listed to the end so far and a directory one of
    // them is reading; for Run's poll. Files with
    // several links that count once are left out until Emit settles them.
    TScanProgress Progress();
    // Appends the records to dirs in post-order and the directories that
    // could not be entered or listed to unread, in the order the serial walk
    // meets them. After a stop: the directories listed to the end whose
    // ancestors all were. onRecord gets each record's file count and bytes.
    void Emit(CDirList& dirs, std::vector<TUnread>& unread,
              const std::function<void(std::uint64_t, std::uint64_t)>& onRecord);

private:
    struct TNode
    {
        const char* pszName = nullptr; // in the parent's subNames; the full path for the start
        TNode* parent = nullptr;
        int nDepth = 0;
        long nFsType = 0;
        std::uint64_t qwDevice = 0; // identity, for opening it again by name
        std::uint64_t qwInode = 0;
        bool bIdentity = false;
        bool bSearchKnown = false; // nUnsearchable holds, or is yet to be found
        bool bListed = false;      // listed to the end
        std::uint64_t qwBytes = 0;
        std::uint64_t qwFiles = 0;
        // Files with several links, when they count once.
        std::vector<CSubtreeRecords::TLinkedFile> links;
        int nEnterErrno = 0;   // why it could not be entered (or TUnread's reasons)
        int nListErrno = 0;    // why it could not be listed (to the end)
        int nUnsearchable = 0; // why its entries cannot be sized: it is listed only
        // As CDirWalker's levels: the directories above the nearest mount
        // root on the way here, owned by that root.
        const CDirIdentities* pAbove = nullptr;
        std::unique_ptr<CDirIdentities> above;
        // The sub-directories in listing order, until it is finished.
        std::unique_ptr<TNode[]> subs;
        std::unique_ptr<char[]> subNames;
        std::uint32_t nSubs = 0;
        // Sub-directories not yet finished: the one that takes it to 0
        // finishes this one.
        std::atomic<std::uint32_t> nUnfinished{0};
        // Once finished: its subtree's records, for its parent to take.
        CSubtreeRecords records;
        // Guarded by mutex: the descriptor and who needs it.
        std::mutex mutex;
        bool bDropped = false; // a name on the way to it no longer led to it
        CFileDescriptor fd;
        std::size_t nUnopened = 0; // sub-directories not yet opened
        int nUsers = 0;            // workers opening a sub-directory through fd
    };
    // A sub-directory as its parent lists it: where its name starts in the
    // names listed, and its inode number.
    struct TListedSub
    {
        std::size_t nNameAt;
        std::uint64_t qwInode;
    };
    struct TWorker
    {
        std::deque<TNode*> stack;
        CDirListing listing;
        std::string path;
        std::string scratch;
        CFileDescriptor held; // of heldFor, a directory beyond the budget
        TNode* heldFor = nullptr;
        // Written by the worker alone, read by Progress.
        std::atomic<int> nDirs{0};
        std::atomic<std::uint64_t> qwFiles{0};
        std::atomic<std::uint64_t> qwBytes{0};
        // The directory it lists, while it does: Progress reads its path,
        // which the worker's finishing of a parent could otherwise free.
        std::mutex readingMutex;
        const TNode* reading = nullptr;
    };

    void ReadStart(TWorker& first, CFileDescriptor fd);
    bool StartWorker(const std::function<void(TWorker&)>& body);
    void SayNotStarted(const std::string& why);
    void StartWanted();
    void WorkerLoop(TWorker& w, bool bCountedIdle);
    void FinishTask();
    TNode* TakeShared(bool bCountedIdle);
    void ShareIfIdle(TWorker& w);
    void Process(TWorker& w, TNode* node);
    CFileDescriptor OpenTask(TWorker& w, TNode* node);
    void Opened(TWorker& w, TNode* parent, bool bStored);
    bool List(TWorker& w, TNode* node, CFileDescriptor fd);
    bool ListEntries(TWorker& w, TNode* node, int fd, std::string& names,
                     std::vector<TListedSub>& subs);
    static void AddSubs(TNode* node, const std::string& names,
                        const std::vector<TListedSub>& listed);
    static void SetReading(TWorker& w, const TNode* node);
    void Finish(TNode* node);
    CSubtreeRecords RecordsOf(TNode* node) const;
    static bool TakeIdentity(TNode* node, int fd);
    bool IsUnsearchable(TWorker& w, TNode* node, int fd);
    int Enter(TNode* node, const CEntryRules::TChild& child);
    static std::unique_ptr<CDirIdentities> IdentitiesUpTo(const TNode* node);
    static void CountListed(TWorker& w, const TNode* node);
    int Acquire(TNode* node, CFileDescriptor& own, int& nErrno);
    static int Use(TNode* node);
    void Unuse(TNode* node);
    static bool HasDescriptor(TNode* node);
    bool TakeBudget();
    bool Release(TNode* node, bool bStored);
    void MaybeClose(TNode* node);
    static CFileDescriptor OpenAgain(int fd, const std::vector<TNode*>& chain, int& nErrno);
    void PathOf(const TNode* node, std::string& path) const;
    void AddUnread(const TNode* node, int nErrno, CSubtreeRecords& records) const;

    CEntryRules m_rules;
    int m_nJobs;
    std::vector<std::unique_ptr<TWorker>> m_workers;
    std::string m_strStart; // the start's full path
    TNode m_root;
    std::atomic<bool> m_bStop{false};
    std::size_t m_nNextShown = 0; // the worker whose directory Progress shows first
    std::string m_strShown;       // ... and the path it showed last, found at m_shownAt
    std::chrono::steady_clock::time_point m_shownAt{};

    std::mutex m_queueMutex; // guards m_shared
    std::condition_variable m_queueCv;
    std::deque<TNode*> m_shared;
    std::atomic<long> m_nPending{0};  // tasks pushed and not yet done
    std::atomic<int> m_nIdle{0};      // waiting for a task, or started to take one
    std::atomic<int> m_nUnstarted{0}; // workers no thread runs yet

    std::mutex m_threadsMutex; // guards m_threads, which may grow while the workers read
    std::vector<std::thread> m_threads;
    bool m_bStartFailed = false;
    std::size_t m_nThreadRoom = 0; // threads the address-space limit leaves room for

    std::atomic<int> m_nOpen{0}; // descriptors the nodes below the start hold
    int m_nBudget = 1;           // ... at most, beyond those of the directories being opened
};
