// SPDX-License-Identifier: MIT
#include "testsupport/TmpfsMount.h"

#include <cerrno>
#include <sys/mount.h>
#include <utility>

// Mounts a small tmpfs for the object's life. A failed mount does not throw but leaves m_bMounted
// false and its errno in m_nErrno.
CTmpfsMount::CTmpfsMount(std::string path) : m_path(std::move(path))
{
    m_bMounted = mount("kelvo-test", m_path.c_str(), "tmpfs", 0, "size=1m") == 0;
    m_nErrno = errno;
}

CTmpfsMount::~CTmpfsMount()
{
    // MNT_DETACH takes the mount out of the tree even while something still uses it.
    if (m_bMounted)
        umount2(m_path.c_str(), MNT_DETACH);
}
