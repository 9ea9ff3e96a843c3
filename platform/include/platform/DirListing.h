#pragma once

#include "platform/Types.h"

#include <dirent.h>

// The entries of one directory in the file system's own order, each with its
// name and whether it is a directory. "." and ".." are left out; a symbolic
// link is never a directory, whatever it points to.
class CDirListing
{
public:
    struct TEntry
    {
        const char* pszName = nullptr; // valid until the next call of Next
        BOOL bIsDir = FALSE;
    };

    CDirListing() = default;
    ~CDirListing() { Close(); }
    CDirListing(const CDirListing&) = delete;
    CDirListing& operator=(const CDirListing&) = delete;

    // Opens pszPath (absolute or relative to the current directory).
    BOOL Open(LPCTSTR pszPath);
    // Takes over fd, an open directory descriptor; it is closed with the listing.
    BOOL Adopt(int fd);
    void Close();
    BOOL IsOpen() const { return m_pDir != nullptr; }
    // The descriptor of the open directory, for status queries relative to it.
    int Descriptor() const { return m_pDir ? dirfd(m_pDir) : -1; }

    // The next entry; FALSE when there is none.
    BOOL Next(TEntry& entry);

private:
    DIR* m_pDir = nullptr;
};
