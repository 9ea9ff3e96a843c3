// SPDX-License-Identifier: MIT
#pragma once

#include "FloorDir.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// The directories the threaded floor walk has still to read, each named by
// its parent (whose descriptor stays open until the last of its queued
// children is opened) and its name. A thread walks depth first from a stack of
// its own and hands the oldest half of it here only while another thread
// waits, so the common case takes no lock and the open descriptors stay near
// the tree's depth times the threads.
class CFloorQueue
{
public:
    struct TItem
    {
        std::shared_ptr<const CFloorDir> parent; // null: name is a path
        std::string name;
    };

    CFloorQueue(std::string root, int nThreads);

    // Waits for a directory to read; false when the walk is over: nothing is
    // queued and every thread waits.
    bool Take(TItem& item);
    // Moves the oldest half of stack here when a thread waits for work.
    void ShareIfWanted(std::vector<TItem>& stack);

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<TItem> m_items;
    int m_nBusy;                     // threads not waiting in Take
    std::atomic<int> m_nWaiting = 0; // read without the lock, as a hint
};
