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
// An entry's fields take at most this many bytes.
constexpr std::size_t kMostFieldBytes = std::size_t{7} * 10;

// Writes seven bits a byte, lowest first, with the top bit set on all but the last: 300 becomes
// 0xAC 0x02. A 64-bit number takes at most ten bytes, which is where kMostFieldBytes gets its
// factor. Returns the position after the number.
char* PutNumber(char* p, std::uint64_t n)
{
    for (; n >= 0x80; n >>= 7)
        *p++ = static_cast<char>((n & 0x7F) | 0x80);
    *p++ = static_cast<char>(n);
    return p;
}

// Undoes PutNumber and moves p past the number. It has no end to check against, so p must stand at
// the start of a number that PutNumber wrote.
std::uint64_t TakeNumber(const char*& p)
{
    std::uint64_t n = 0;
    for (int nShift = 0;; nShift += 7) {
        const auto byte = static_cast<unsigned char>(*p++);
        n |= std::uint64_t{byte & 0x7Fu} << nShift;
        if (byte < 0x80)
            return n;
    }
}

} // namespace

CSubtreeRecords::~CSubtreeRecords()
{
    FreeAll();
}

// The chunks change owner without being copied, so pointers into them stay valid. The source is
// left with no chunks and can be filled again.
CSubtreeRecords::CSubtreeRecords(CSubtreeRecords&& other) noexcept
    : m_pHead(std::exchange(other.m_pHead, nullptr)),
      m_pTail(std::exchange(other.m_pTail, nullptr)),
      m_pBeforeTail(std::exchange(other.m_pBeforeTail, nullptr)),
      m_nRecords(std::exchange(other.m_nRecords, 0)), m_settled(std::move(other.m_settled))
{
}

CSubtreeRecords& CSubtreeRecords::operator=(CSubtreeRecords&& other) noexcept
{
    if (this != &other) {
        // Our own chunks go first, as their only pointer is overwritten next; the self test above
        // keeps this from freeing what is about to be moved.
        FreeAll();
        m_pHead = std::exchange(other.m_pHead, nullptr);
        m_pTail = std::exchange(other.m_pTail, nullptr);
        m_pBeforeTail = std::exchange(other.m_pBeforeTail, nullptr);
        m_nRecords = std::exchange(other.m_nRecords, 0);
        m_settled = std::move(other.m_settled);
    }
    return *this;
}

// The entries' bytes lie right behind the chunk's header, in the same allocation.
char* CSubtreeRecords::Bytes(TChunk* chunk)
{
    return reinterpret_cast<char*>(chunk) + sizeof(TChunk);
}

void CSubtreeRecords::AddRecord(int nDepth, std::string_view name, std::uint64_t qwBytes,
                                std::uint64_t qwFiles, const TFileIdentity& identity,
                                const std::vector<TLinkedFile>& links)
{
    // The depth is stored one higher, so that 0 in first place is free to mark an unread path;
    // nDepth must therefore be 0 or more. Read takes the fields in this same order, so the two
    // change together.
    const std::uint64_t fields[] = {static_cast<std::uint64_t>(nDepth) + 1,
                                    qwBytes,
                                    qwFiles,
                                    identity.qwDevice,
                                    identity.qwInode,
                                    links.size(),
                                    name.size()};
    const std::size_t nLinkBytes = links.size() * sizeof(TLinkedFile);
    char* pLinks = Write(fields, std::size(fields), nLinkBytes, name);
    ++m_nRecords;
    // Write has reserved these bytes but not filled them, so they are copied before anything reads
    // the entry.
    if (nLinkBytes != 0)
        std::memcpy(pLinks, links.data(), nLinkBytes);
}

void CSubtreeRecords::AddUnread(std::string_view path, int nErrno)
{
    // TUnread's own reasons are negative.
    const std::uint64_t fields[] = {0, static_cast<std::uint32_t>(nErrno), path.size()};
    // An unread path adds an entry but no record: m_nRecords stays as it is.
    Write(fields, std::size(fields), 0, path);
}

// The entry's fields and name; the linked files go where it points.
char* CSubtreeRecords::Write(const std::uint64_t* fields, std::size_t nFields,
                             std::size_t nLinkBytes, std::string_view name)
{
    // The fields are encoded here first because their length varies, and Room needs the entry's
    // full size.
    char head[kMostFieldBytes];
    char* pEnd = head;
    for (std::size_t i = 0; i < nFields; ++i)
        pEnd = PutNumber(pEnd, fields[i]);
    const auto nHead = static_cast<std::size_t>(pEnd - head);
    const std::size_t nBytes = nHead + nLinkBytes + name.size();
    // Room may move the tail, so name must not point into this list, and the pointer returned
    // below holds only until the next entry is written.
    char* p = Room(nBytes);
    std::memcpy(p, head, nHead);
    std::memcpy(p + nHead + nLinkBytes, name.data(), name.size());
    // Counted only now, after Room has succeeded: if it throws, the list still ends with its last
    // whole entry.
    m_pTail->nUsed += static_cast<std::uint32_t>(nBytes);
    return p + nHead;
}

// Decodes the entry at p without copying: the name and pLinks point into the chunk and are valid
// only while it is neither moved nor freed. nBytes is the entry's full length, by which the caller
// steps to the next one.
CSubtreeRecords::TEntry CSubtreeRecords::Read(const char* p)
{
    const char* const pStart = p;
    TEntry entry;
    const std::uint64_t nDepth = TakeNumber(p);
    entry.bUnread = nDepth == 0;
    std::size_t nLength = 0;
    if (entry.bUnread) {
        // The reason was stored as 32 bits, so -1 went in as 0xFFFFFFFF, five bytes instead of
        // ten, and comes back as -1 here.
        entry.nErrno = static_cast<int>(static_cast<std::uint32_t>(TakeNumber(p)));
        nLength = TakeNumber(p);
    } else {
        entry.record.nDepth = static_cast<int>(nDepth - 1);
        entry.record.qwBytes = TakeNumber(p);
        entry.record.qwFiles = TakeNumber(p);
        entry.record.identity.qwDevice = TakeNumber(p);
        entry.record.identity.qwInode = TakeNumber(p);
        entry.nLinks = TakeNumber(p);
        nLength = TakeNumber(p);
        // The links follow numbers of varying length, so they may not be aligned; Settle copies
        // each one out before using it.
        entry.pLinks = p;
        p += entry.nLinks * sizeof(TLinkedFile);
    }
    entry.record.name = std::string_view(p, nLength);
    entry.nBytes = static_cast<std::size_t>(p + nLength - pStart);
    return entry;
}

// Room for nBytes more at the end of the tail. The first chunk fits its
// first entry exactly: most subtrees are a single directory.
char* CSubtreeRecords::Room(std::size_t nBytes)
{
    if (m_pTail && m_pTail->nCapacity - m_pTail->nUsed >= nBytes)
        return Bytes(m_pTail) + m_pTail->nUsed;
    // A small tail is enlarged, not followed by another chunk. With 40 of 40 bytes used and 50
    // more needed, doubling gives 80, which is too little, so it becomes 90; from 10000 bytes,
    // doubling stops at 16384.
    if (m_pTail && m_pTail->nCapacity < kChunkBytes) {
        const std::size_t nCapacity = std::max<std::size_t>(
            std::min<std::size_t>(std::size_t{m_pTail->nCapacity} * 2, kChunkBytes),
            m_pTail->nUsed + nBytes);
        void* grown = std::realloc(m_pTail, sizeof(TChunk) + nCapacity);
        // A failed realloc leaves the old block in place, and m_pTail still points to it, so the
        // list stays whole.
        if (!grown)
            throw std::bad_alloc();
        m_pTail = static_cast<TChunk*>(grown);
        // realloc may have moved the chunk, so the pointer that leads to it, in the chunk before
        // or in the head, is set again next.
        m_pTail->nCapacity = static_cast<std::uint32_t>(nCapacity);
        (m_pBeforeTail ? m_pBeforeTail->pNext : m_pHead) = m_pTail;
        return Bytes(m_pTail) + m_pTail->nUsed;
    }
    // An entry larger than kChunkBytes gets a chunk of its own size. No entry is split between
    // chunks, which lets the readers treat each chunk by itself.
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

// Puts the entries of later behind ours, in order, and leaves later without entries. Records are
// numbered by their place in the joined list, so Settle belongs after the last Append.
void CSubtreeRecords::Append(CSubtreeRecords&& later)
{
    if (later.Empty())
        return;
    if (Empty()) {
        *this = std::move(later);
        return;
    }
    m_nRecords += std::exchange(later.m_nRecords, 0);
    // Copying a few bytes lets the current tail go on being filled; linking would leave its free
    // space unused, as Room looks at the last chunk only.
    if (later.m_pHead == later.m_pTail && later.m_pHead->nUsed <= kCopyBelow) {
        const std::uint32_t nUsed = later.m_pHead->nUsed;
        std::memcpy(Room(nUsed), Bytes(later.m_pHead), nUsed);
        m_pTail->nUsed += nUsed;
        later.FreeAll();
        return;
    }
    m_pTail->pNext = later.m_pHead;
    // When later has a single chunk, the one before its tail is our old tail, so this must run
    // before m_pTail changes.
    m_pBeforeTail = later.m_pBeforeTail ? later.m_pBeforeTail : m_pTail;
    m_pTail = later.m_pTail;
    // The chunks are ours now; without this, the destructor of later would free them too.
    later.m_pHead = later.m_pTail = later.m_pBeforeTail = nullptr;
}

// Gives back the unused end of the last chunk. A later entry can still be added, as Room enlarges
// the chunk again.
void CSubtreeRecords::Trim()
{
    if (!m_pTail || m_pTail->nUsed == m_pTail->nCapacity)
        return;
    // Shrinking keeps the chunk where it is; should it move, the links follow.
    void* trimmed = std::realloc(m_pTail, sizeof(TChunk) + m_pTail->nUsed);
    // Only space was to be saved, so a failure is ignored and the chunk stays as it was.
    if (!trimmed)
        return;
    m_pTail = static_cast<TChunk*>(trimmed);
    m_pTail->nCapacity = m_pTail->nUsed;
    (m_pBeforeTail ? m_pBeforeTail->pNext : m_pHead) = m_pTail;
}

void CSubtreeRecords::FreeAll()
{
    // The next pointer is read before the chunk that holds it is freed.
    while (m_pHead)
        std::free(std::exchange(m_pHead, m_pHead->pNext));
    m_pTail = m_pBeforeTail = nullptr;
    m_nRecords = 0;
}

// visit(entry) for each entry in order.
template <typename F> void CSubtreeRecords::ForEach(F&& visit) const
{
    for (TChunk* chunk = m_pHead; chunk; chunk = chunk->pNext) {
        const char* p = Bytes(chunk);
        const char* const pEnd = p + chunk->nUsed;
        while (p < pEnd) {
            const TEntry entry = Read(p);
            visit(entry);
            p += entry.nBytes;
        }
    }
}

// In post-order a record's subtree is the run of records that ends with it;
// the directories before it in pre-order are those before that run and its
// ancestors, as many as its depth.
void CSubtreeRecords::Settle(CSeenFiles& seen)
{
    // A record that has linked files, with its place in both orders: pre-order to decide who
    // counts a file, post-order to find the record again.
    struct TLinked
    {
        std::uint64_t nPreOrder;
        std::uint64_t nIndex;
        std::uint64_t nLinks;
        const char* pLinks;
    };
    struct TRun
    {
        int nDepth;
        std::uint64_t nStart;
    };
    std::vector<TLinked> linked;
    std::vector<TRun> runs; // the subtrees whose parent is still to come
    std::uint64_t nIndex = 0;
    ForEach([&](const TEntry& entry) {
        // Unread paths take no number, here or in Drain; the two must agree for the indexes to
        // match.
        if (entry.bUnread)
            return;
        const int nDepth = entry.record.nDepth;
        std::uint64_t nStart = nIndex;
        // Deeper runs are the children's subtrees, so this record's run begins where the earliest
        // of them does; a sibling has the same depth and stays. For r holding a and c, with b in
        // a, the order is b, a, c, r: a starts at 0 and c at 2, so their pre-order places are 0 +
        // 1 = 1 and 2 + 1 = 3.
        while (!runs.empty() && runs.back().nDepth > nDepth) {
            nStart = runs.back().nStart;
            runs.pop_back();
        }
        runs.push_back({nDepth, nStart});
        if (entry.nLinks != 0)
            linked.push_back(
                {nStart + static_cast<std::uint64_t>(nDepth), nIndex, entry.nLinks, entry.pLinks});
        ++nIndex;
    });
    // A file with several links is thus counted in the first directory in pre-order that holds it,
    // whatever order the records were added in.
    std::sort(linked.begin(), linked.end(),
              [](const TLinked& a, const TLinked& b) { return a.nPreOrder < b.nPreOrder; });
    m_settled = std::make_unique<std::vector<TSettled>>();
    for (const TLinked& entry : linked) {
        TSettled settled{entry.nIndex, 0, 0};
        for (std::uint64_t i = 0; i < entry.nLinks; ++i) {
            TLinkedFile file{};
            std::memcpy(&file, entry.pLinks + i * sizeof(TLinkedFile), sizeof(file));
            // Files already in seen add nothing, so a set shared between lists counts each file
            // once across them.
            if (seen.FirstTime(file.qwDevice, file.qwInode)) {
                settled.qwBytes = CByteSum::Add(settled.qwBytes, file.qwSize);
                ++settled.qwFiles;
            }
        }
        // Added even when it stays at zero; Drain simply adds nothing for it.
        m_settled->push_back(settled);
    }
    // Back to the order of the records, so that Drain can walk both lists side by side without
    // searching.
    std::sort(m_settled->begin(), m_settled->end(),
              [](const TSettled& a, const TSettled& b) { return a.nIndex < b.nIndex; });
}

// Hands over the entries in order and frees each chunk as soon as it is read, so memory shrinks on
// the way. A record's name points into its chunk, so onRecord must copy it to keep it.
void CSubtreeRecords::Drain(const std::function<void(const TRecord&)>& onRecord,
                            std::vector<TUnread>& unread)
{
    // Without a Settle beforehand, the records go out with the sizes they were added with, and
    // their linked files are left out.
    const std::vector<TSettled> none;
    const std::vector<TSettled>& added = m_settled ? *m_settled : none;
    std::uint64_t nIndex = 0;
    auto settled = added.cbegin();
    while (m_pHead) {
        const char* p = Bytes(m_pHead);
        const char* const pEnd = p + m_pHead->nUsed;
        while (p < pEnd) {
            TEntry entry = Read(p);
            p += entry.nBytes;
            if (entry.bUnread) {
                // The path is copied because its chunk is freed after this loop.
                unread.push_back({std::string(entry.record.name), entry.nErrno});
                continue;
            }
            // Both lists rise by index, so comparing with the next settled item is enough.
            if (settled != added.cend() && settled->nIndex == nIndex) {
                entry.record.qwBytes = CByteSum::Add(entry.record.qwBytes, settled->qwBytes);
                entry.record.qwFiles += settled->qwFiles;
                ++settled;
            }
            onRecord(entry.record);
            ++nIndex;
        }
        std::free(std::exchange(m_pHead, m_pHead->pNext));
    }
    // The loop has emptied m_pHead; with the rest cleared, the list can be filled again.
    m_pTail = m_pBeforeTail = nullptr;
    m_nRecords = 0;
    m_settled.reset();
}
