// SPDX-License-Identifier: MIT
#include "kelvo/core/SubtreeRecords.h"

#include "kelvo/core/ByteSum.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace {

// A chunk grows up to this size in place; the entries after it go to new
// chunks of this size.
constexpr std::size_t kChunkBytes = std::size_t{16} << 10;
// A subtree whose entries fit in one chunk this small is copied, not linked:
// it saves a chunk and its header.
constexpr std::size_t kCopyBelow = 1024;
// A head is stored without the padding after its last field.
constexpr std::size_t kHeadBytes = sizeof(std::uint64_t) * 2 + sizeof(std::uint32_t) * 3;

} // namespace

CSubtreeRecords::~CSubtreeRecords()
{
    FreeAll();
}

CSubtreeRecords::CSubtreeRecords(CSubtreeRecords&& other) noexcept
    : m_pHead(std::exchange(other.m_pHead, nullptr)),
      m_pTail(std::exchange(other.m_pTail, nullptr)),
      m_pBeforeTail(std::exchange(other.m_pBeforeTail, nullptr))
{
}

CSubtreeRecords& CSubtreeRecords::operator=(CSubtreeRecords&& other) noexcept
{
    if (this != &other) {
        FreeAll();
        m_pHead = std::exchange(other.m_pHead, nullptr);
        m_pTail = std::exchange(other.m_pTail, nullptr);
        m_pBeforeTail = std::exchange(other.m_pBeforeTail, nullptr);
    }
    return *this;
}

char* CSubtreeRecords::Bytes(TChunk* chunk)
{
    return reinterpret_cast<char*>(chunk) + sizeof(TChunk);
}

std::size_t CSubtreeRecords::EntryBytes(const THead& head)
{
    const std::size_t nLinks = head.nDepth == kUnread ? 0 : head.nLinks;
    return kHeadBytes + nLinks * sizeof(TLinkedFile) + head.nLength;
}

void CSubtreeRecords::AddRecord(int nDepth, std::string_view name, std::uint64_t qwBytes,
                                std::uint64_t qwFiles, const std::vector<TLinkedFile>& links)
{
    const THead head{qwBytes, qwFiles, static_cast<std::uint32_t>(nDepth),
                     static_cast<std::uint32_t>(name.size()),
                     static_cast<std::uint32_t>(links.size())};
    char* pLinks = Write(head, name);
    if (!links.empty())
        std::memcpy(pLinks, links.data(), links.size() * sizeof(TLinkedFile));
}

void CSubtreeRecords::AddUnread(std::string_view path, int nErrno)
{
    const THead head{0, 0, kUnread, static_cast<std::uint32_t>(path.size()),
                     static_cast<std::uint32_t>(nErrno)};
    Write(head, path);
}

// The entry's head and name; the linked files go where it points.
char* CSubtreeRecords::Write(const THead& head, std::string_view name)
{
    const std::size_t nBytes = EntryBytes(head);
    char* p = Room(nBytes);
    std::memcpy(p, &head, kHeadBytes);
    std::memcpy(p + nBytes - name.size(), name.data(), name.size());
    m_pTail->nUsed += static_cast<std::uint32_t>(nBytes);
    return p + kHeadBytes;
}

// Room for nBytes more at the end of the tail. The first chunk fits its
// first entry exactly: most subtrees are a single directory.
char* CSubtreeRecords::Room(std::size_t nBytes)
{
    if (m_pTail && m_pTail->nCapacity - m_pTail->nUsed >= nBytes)
        return Bytes(m_pTail) + m_pTail->nUsed;
    if (m_pTail && m_pTail->nCapacity < kChunkBytes) {
        const std::size_t nCapacity =
            std::max<std::size_t>(std::min<std::size_t>(std::size_t{m_pTail->nCapacity} * 2, kChunkBytes),
                                  m_pTail->nUsed + nBytes);
        void* grown = std::realloc(m_pTail, sizeof(TChunk) + nCapacity);
        if (!grown)
            throw std::bad_alloc();
        m_pTail = static_cast<TChunk*>(grown);
        m_pTail->nCapacity = static_cast<std::uint32_t>(nCapacity);
        (m_pBeforeTail ? m_pBeforeTail->pNext : m_pHead) = m_pTail;
        return Bytes(m_pTail) + m_pTail->nUsed;
    }
    const std::size_t nCapacity = m_pTail ? std::max(nBytes, kChunkBytes) : nBytes;
    auto* chunk = static_cast<TChunk*>(std::malloc(sizeof(TChunk) + nCapacity));
    if (!chunk)
        throw std::bad_alloc();
    *chunk = TChunk{nullptr, 0, static_cast<std::uint32_t>(nCapacity)};
    if (m_pTail)
        m_pTail->pNext = chunk;
    else
        m_pHead = chunk;
    m_pBeforeTail = m_pTail;
    m_pTail = chunk;
    return Bytes(chunk);
}

void CSubtreeRecords::Append(CSubtreeRecords&& later)
{
    if (later.Empty())
        return;
    if (Empty()) {
        *this = std::move(later);
        return;
    }
    if (later.m_pHead == later.m_pTail && later.m_pHead->nUsed <= kCopyBelow) {
        const std::uint32_t nUsed = later.m_pHead->nUsed;
        std::memcpy(Room(nUsed), Bytes(later.m_pHead), nUsed);
        m_pTail->nUsed += nUsed;
        later.FreeAll();
        return;
    }
    m_pTail->pNext = later.m_pHead;
    m_pBeforeTail = later.m_pBeforeTail ? later.m_pBeforeTail : m_pTail;
    m_pTail = later.m_pTail;
    later.m_pHead = later.m_pTail = later.m_pBeforeTail = nullptr;
}

void CSubtreeRecords::Trim()
{
    if (!m_pTail || m_pTail->nUsed == m_pTail->nCapacity)
        return;
    // Shrinking keeps the chunk where it is; should it move, the links follow.
    void* trimmed = std::realloc(m_pTail, sizeof(TChunk) + m_pTail->nUsed);
    if (!trimmed)
        return;
    m_pTail = static_cast<TChunk*>(trimmed);
    m_pTail->nCapacity = m_pTail->nUsed;
    (m_pBeforeTail ? m_pBeforeTail->pNext : m_pHead) = m_pTail;
}

void CSubtreeRecords::FreeAll()
{
    while (m_pHead)
        std::free(std::exchange(m_pHead, m_pHead->pNext));
    m_pTail = m_pBeforeTail = nullptr;
}

// visit(entry, head) for each entry in order, entry its first byte.
template <typename F> void CSubtreeRecords::ForEach(F&& visit)
{
    for (TChunk* chunk = m_pHead; chunk; chunk = chunk->pNext) {
        char* p = Bytes(chunk);
        char* const pEnd = p + chunk->nUsed;
        while (p < pEnd) {
            THead head{};
            std::memcpy(&head, p, kHeadBytes);
            visit(p, head);
            p += EntryBytes(head);
        }
    }
}

// In post-order a record's subtree is the run of records that ends with it;
// the directories before it in pre-order are those before that run and its
// ancestors, as many as its depth.
void CSubtreeRecords::Settle(CSeenFiles& seen)
{
    struct TLinked
    {
        std::uint64_t nPreOrder;
        char* pEntry;
    };
    struct TRun
    {
        std::uint32_t nDepth;
        std::uint64_t nStart;
    };
    std::vector<TLinked> linked;
    std::vector<TRun> runs; // the subtrees whose parent is still to come
    std::uint64_t nIndex = 0;
    ForEach([&](char* pEntry, const THead& head) {
        if (head.nDepth == kUnread)
            return;
        std::uint64_t nStart = nIndex++;
        while (!runs.empty() && runs.back().nDepth > head.nDepth) {
            nStart = runs.back().nStart;
            runs.pop_back();
        }
        runs.push_back({head.nDepth, nStart});
        if (head.nLinks != 0)
            linked.push_back({nStart + head.nDepth, pEntry});
    });
    std::sort(linked.begin(), linked.end(),
              [](const TLinked& a, const TLinked& b) { return a.nPreOrder < b.nPreOrder; });
    for (const TLinked& entry : linked) {
        THead head{};
        std::memcpy(&head, entry.pEntry, kHeadBytes);
        for (std::uint32_t i = 0; i < head.nLinks; ++i) {
            TLinkedFile file{};
            std::memcpy(&file, entry.pEntry + kHeadBytes + i * sizeof(TLinkedFile), sizeof(file));
            if (seen.FirstTime(file.qwDevice, file.qwInode)) {
                head.qwBytes = CByteSum::Add(head.qwBytes, file.qwSize);
                ++head.qwFiles;
            }
        }
        std::memcpy(entry.pEntry, &head, kHeadBytes);
    }
}

void CSubtreeRecords::Drain(const std::function<void(const TRecord&)>& onRecord,
                            std::vector<TUnread>& unread)
{
    while (m_pHead) {
        const char* p = Bytes(m_pHead);
        const char* const pEnd = p + m_pHead->nUsed;
        while (p < pEnd) {
            THead head{};
            std::memcpy(&head, p, kHeadBytes);
            const std::size_t nName = EntryBytes(head) - head.nLength;
            const std::string_view name(p + nName, head.nLength);
            if (head.nDepth == kUnread)
                unread.push_back({std::string(name), static_cast<int>(head.nLinks)});
            else
                onRecord({static_cast<int>(head.nDepth), name, head.qwBytes, head.qwFiles});
            p += EntryBytes(head);
        }
        std::free(std::exchange(m_pHead, m_pHead->pNext));
    }
    m_pTail = m_pBeforeTail = nullptr;
}
