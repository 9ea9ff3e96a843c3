// SPDX-License-Identifier: MIT
#pragma once

#include "kelvo/core/SeenFiles.h"
#include "kelvo/core/TFileIdentity.h"
#include "kelvo/core/TUnread.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

// The records of a subtree read to the end, in post-order, and the
// directories below it that could not be read, in the order a walk meets
// them, packed one after another in chunks. A directory takes its first
// sub-directory's chunks as they are, copies the small subtrees after it into
// its last chunk and links the large ones, so that a record is written about
// once however deep it lies, and a finished subtree costs little more than
// its names. A directory's files with several links, when they count once,
// wait with its record until Settle.
class CSubtreeRecords
{
public:
    struct TLinkedFile
    {
        std::uint64_t qwDevice;
        std::uint64_t qwInode;
        std::uint64_t qwSize;
    };
    struct TRecord
    {
        int nDepth;
        std::string_view name;
        std::uint64_t qwBytes;
        std::uint64_t qwFiles;
        TFileIdentity identity;
    };

    CSubtreeRecords() = default;
    ~CSubtreeRecords();
    CSubtreeRecords(CSubtreeRecords&& other) noexcept;
    CSubtreeRecords& operator=(CSubtreeRecords&& other) noexcept;
    CSubtreeRecords(const CSubtreeRecords&) = delete;
    CSubtreeRecords& operator=(const CSubtreeRecords&) = delete;

    bool Empty() const { return m_pHead == nullptr; }
    std::size_t RecordCount() const { return m_nRecords; }
    // A directory nDepth levels below the start, after everything below it.
    void AddRecord(int nDepth, std::string_view name, std::uint64_t qwBytes, std::uint64_t qwFiles,
                   const TFileIdentity& identity, const std::vector<TLinkedFile>& links);
    void AddUnread(std::string_view path, int nErrno);
    // Moves later's entries after these, leaving later empty.
    void Append(CSubtreeRecords&& later);
    // Gives back the room the last chunk keeps for more, for a subtree that
    // waits a while before its parent takes it.
    void Trim();
    // Counts each linked file, once, with the first directory that holds it
    // in pre-order (where a walk that lists a directory before going below it
    // meets it first); for the records of a whole tree, the start at depth 0.
    void Settle(CSeenFiles& seen);
    // Hands over every entry in order and gives back each chunk once read.
    void Drain(const std::function<void(const TRecord&)>& onRecord, std::vector<TUnread>& unread);

private:
    struct TChunk
    {
        TChunk* pNext;
        std::uint32_t nUsed;
        std::uint32_t nCapacity;
    };
    // An entry in its chunk: its fields as variable-length integers (a
    // record's depth + 1, bytes, files, device, inode, linked files and name length; 0 and
    // the errno and path length for an unread directory), then the linked
    // files, then the name (the full path for an unread directory).
    struct TEntry
    {
        bool bUnread = false;
        TRecord record{};
        int nErrno = 0;
        std::uint64_t nLinks = 0;
        const char* pLinks = nullptr;
        std::size_t nBytes = 0; // the whole entry's
    };
    // What Settle added to a record, by its place in post-order.
    struct TSettled
    {
        std::uint64_t nIndex;
        std::uint64_t qwBytes;
        std::uint64_t qwFiles;
    };

    static char* Bytes(TChunk* chunk);
    static TEntry Read(const char* p);
    char* Room(std::size_t nBytes);
    char* Write(const std::uint64_t* fields, std::size_t nFields, std::size_t nLinkBytes,
                std::string_view name);
    void FreeAll();
    template <typename F> void ForEach(F&& visit) const;

    TChunk* m_pHead = nullptr;
    TChunk* m_pTail = nullptr;
    TChunk* m_pBeforeTail = nullptr; // the chunk linking to the tail, nullptr when it is the head
    std::size_t m_nRecords = 0;
    std::unique_ptr<std::vector<TSettled>> m_settled; // in post-order, once settled
};
