// SPDX-License-Identifier: MIT
#include "testsupport/CurrentDirGuard.h"

#include <cstdlib>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

// Remembers the current directory as an open descriptor and as a path, and returns through the
// descriptor on destruction, which works even after the directory was renamed.
CCurrentDirGuard::CCurrentDirGuard() : m_fd(open(".", O_PATH | O_DIRECTORY | O_CLOEXEC))
{
    char* cwd = getcwd(nullptr, 0);
    if (!cwd || m_fd < 0)
        throw std::runtime_error("cannot read the current directory");
    m_path = cwd;
    std::free(cwd);
}

CCurrentDirGuard::~CCurrentDirGuard()
{
    (void)!fchdir(m_fd);
    close(m_fd);
}
