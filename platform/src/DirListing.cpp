/*
 * Walks a directory one entry at a time, skipping "." and "..". Open or Adopt must succeed before
 * Next yields anything, and either one first closes the previous listing. Next returns FALSE both
 * at the end and when nothing is open.
 */
#include "platform/DirListing.h"

#include "platform/FileStatus.h"

#include <fcntl.h>
#include <unistd.h>

BOOL CDirListing::Open(LPCTSTR pszPath)
{
    Close();
    if (!pszPath)
        return FALSE;
    const int fd = open(pszPath, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return fd >= 0 && Adopt(fd);
}

BOOL CDirListing::Adopt(int fd)
{
    Close();
    m_pDir = fdopendir(fd);
    if (!m_pDir) {
        // Adopt owns the descriptor from the call on: it is closed here on failure, otherwise by
        // closedir in Close.
        close(fd);
        return FALSE;
    }
    return TRUE;
}

void CDirListing::Close()
{
    if (m_pDir)
        closedir(m_pDir);
    m_pDir = nullptr;
}

BOOL CDirListing::Next(TEntry& entry)
{
    if (!m_pDir)
        return FALSE;
    while (const dirent* e = readdir(m_pDir)) {
        const char* name = e->d_name;
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
            continue;
        entry.pszName = name;
        if (e->d_type != DT_UNKNOWN) {
            entry.bIsDir = e->d_type == DT_DIR ? TRUE : FALSE;
        } else {
            // Some file systems leave the type out; ask without following links.
            CFileStatus status;
            entry.bIsDir = CFileStatus::GetAt(dirfd(m_pDir), name, status) && status.m_bIsDir;
        }
        return TRUE;
    }
    return FALSE;
}
