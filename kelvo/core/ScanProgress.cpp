// SPDX-License-Identifier: MIT
#include "kelvo/core/ScanProgress.h"

#include "kelvo/core/ByteSum.h"

// Only the scanning thread writes, so a load and a store make each update;
// readers need no order between the counts, only each count whole.
void CScanProgress::Reset()
{
    m_nDirs.store(0, std::memory_order_relaxed);
    m_qwFiles.store(0, std::memory_order_relaxed);
    m_qwBytes.store(0, std::memory_order_relaxed);
    // An empty view clears the path, which takes the lock.
    SetDir({});
}

void CScanProgress::AddDir(std::uint64_t qwFiles, std::uint64_t qwBytes)
{
    // Right for a single writer only: with two, both could load 5 and both store 6, and a
    // directory would be lost.
    m_nDirs.store(m_nDirs.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    m_qwFiles.store(m_qwFiles.load(std::memory_order_relaxed) + qwFiles, std::memory_order_relaxed);
    m_qwBytes.store(CByteSum::Add(m_qwBytes.load(std::memory_order_relaxed), qwBytes),
                    std::memory_order_relaxed);
}

void CScanProgress::SetDir(std::string_view path)
{
    // A string cannot be replaced in one step, so the lock keeps a reader from copying it half
    // written.
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_strDir.assign(path);
}

// Replaces the counts instead of adding to them; a later AddDir goes on from these values.
void CScanProgress::Set(const TScanProgress& progress)
{
    m_nDirs.store(progress.nDirs, std::memory_order_relaxed);
    m_qwFiles.store(progress.qwFiles, std::memory_order_relaxed);
    m_qwBytes.store(progress.qwBytes, std::memory_order_relaxed);
    SetDir(progress.strDir);
}

TScanProgress CScanProgress::Read() const
{
    TScanProgress progress;
    progress.nDirs = m_nDirs.load(std::memory_order_relaxed);
    progress.qwFiles = m_qwFiles.load(std::memory_order_relaxed);
    progress.qwBytes = m_qwBytes.load(std::memory_order_relaxed);
    // Taken just for the copy of the path, which may therefore be newer than the counts loaded
    // above.
    const std::lock_guard<std::mutex> lock(m_mutex);
    progress.strDir = m_strDir;
    return progress;
}
