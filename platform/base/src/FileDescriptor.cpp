// SPDX-License-Identifier: MIT
#include "platform/base/FileDescriptor.h"

#include <unistd.h>
#include <utility>

CFileDescriptor& CFileDescriptor::operator=(CFileDescriptor&& other) noexcept
{
    if (this != &other)
        reset(other.release());
    return *this;
}

int CFileDescriptor::release()
{
    return std::exchange(m_fd, -1);
}

void CFileDescriptor::reset(int fd)
{
    // Passing the descriptor already held keeps it open; without the second test it would be
    // closed and then stored as a dead number.
    if (m_fd >= 0 && m_fd != fd)
        close(m_fd);
    m_fd = fd;
}
