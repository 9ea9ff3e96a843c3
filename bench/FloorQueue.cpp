// SPDX-License-Identifier: MIT
#include "FloorQueue.h"

#include <iterator>
#include <utility>

// Passes directories between threads under one mutex. Every thread starts out counted as busy,
// which its first Take undoes, and the walk ends once the queue is empty with none busy.
CFloorQueue::CFloorQueue(std::string root, int nThreads) : m_nBusy(nThreads)
{
    m_items.push_back(TItem{nullptr, std::move(root)});
}

bool CFloorQueue::Take(TItem& item)
{
    std::unique_lock lock(m_mutex);
    --m_nBusy;
    // The last busy thread found nothing queued, so the waiters must wake to return false.
    if (m_items.empty() && m_nBusy == 0)
        m_changed.notify_all();
    ++m_nWaiting;
    m_changed.wait(lock, [this] { return !m_items.empty() || m_nBusy == 0; });
    --m_nWaiting;
    if (m_items.empty())
        return false;
    item = std::move(m_items.back());
    m_items.pop_back();
    ++m_nBusy;
    return true;
}

void CFloorQueue::ShareIfWanted(std::vector<TItem>& stack)
{
    if (m_nWaiting.load(std::memory_order_relaxed) == 0 || stack.size() < 2)
        return;
    // Rounds down: of 5 items, the bottom 2 go and 3 stay.
    const auto half = stack.begin() + static_cast<std::ptrdiff_t>(stack.size() / 2);
    {
        const std::lock_guard lock(m_mutex);
        m_items.insert(m_items.end(), std::make_move_iterator(stack.begin()),
                       std::make_move_iterator(half));
    }
    stack.erase(stack.begin(), half);
    m_changed.notify_all();
}
