// SPDX-License-Identifier: MIT
#pragma once

#include "platform/base/Types.h"

#include <cstddef>
#include <cstdint>
#include <memory>

// The entries of one directory in the file system's own order, each with its
// name and whether it is a directory. "." and ".." are left out; a symbolic
// link is never a directory, whatever it points to. Reads the kernel's
// records straight into one buffer that a listing keeps for its whole life,
// so listing many directories with one object allocates nothing.
class CDirListing
{
public:
    struct TEntry
    {
        const char* pszName = nullptr; // valid until the next call of Next
        BOOL bIsDir = FALSE;
        std::uint64_t qwInode = 0; // as the directory lists it
    };

    CDirListing() = default;
    ~CDirListing() { Close(); }
    CDirListing(const CDirListing&) = delete;
    CDirListing& operator=(const CDirListing&) = delete;

    // Opens pszPath (absolute or relative to the current directory).
    BOOL Open(LPCTSTR pszPath);
    // Takes over fd, an open directory descriptor; it is closed with the listing.
    BOOL Adopt(int fd);
    // Reads fd, an open directory descriptor that stays the caller's: Close
    // leaves it open, at the end of the directory.
    BOOL Borrow(int fd);
    void Close();
    BOOL IsOpen() const { return m_fd >= 0; }
    // The descriptor of the open directory, for status queries relative to it.
    int Descriptor() const { return m_fd; }

    // The next entry; FALSE when there is none or the directory cannot be read.
    BOOL Next(TEntry& entry);
    // Why the last read failed (errno), 0 when the listing ended normally.
    int Error() const { return m_nErrno; }

private:
    BOOL Fill();

    int m_fd = -1;
    bool m_bOwned = false; // Close closes m_fd
    int m_nErrno = 0;
    std::unique_ptr<char[]> m_buffer; // kernel records, allocated at the first Adopt
    std::size_t m_nFilled = 0;
    std::size_t m_nNext = 0;
    BOOL m_bEnd = FALSE;
};
