// SPDX-License-Identifier: MIT
#include "setup/core/RegularFile.h"

#include "platform/base/FileDescriptor.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// The open does not wait (a FIFO would block it); the type is taken from the
// descriptor, so what is read is what was checked.
BOOL CRegularFile::Read(LPCTSTR pszPath, std::size_t nMax, std::string& bytes)
{
    const CFileDescriptor fd(open(pszPath ? pszPath : "", O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat st
    {
    };
    if (!fd.IsOpen() || fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
        return FALSE;
    std::string read(std::min(nMax, static_cast<std::size_t>(st.st_size)), '\0');
    std::size_t done = 0;
    while (done < read.size()) {
        const ssize_t n = ::read(fd.get(), read.data() + done, read.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return FALSE;
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    read.resize(done);
    bytes = std::move(read);
    return TRUE;
}
