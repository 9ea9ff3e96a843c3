// SPDX-License-Identifier: MIT
#pragma once

#include <string>

// A small tmpfs mounted on a directory for one test, unmounted when the
// object goes (before the test's tree is removed). Mounting needs rights a
// test may not have: IsMounted says whether it worked.
class CTmpfsMount
{
public:
    explicit CTmpfsMount(std::string path);
    ~CTmpfsMount();
    CTmpfsMount(const CTmpfsMount&) = delete;
    CTmpfsMount& operator=(const CTmpfsMount&) = delete;

    bool IsMounted() const { return m_bMounted; }
    int Errno() const { return m_nErrno; }

private:
    std::string m_path;
    bool m_bMounted = false;
    int m_nErrno = 0;
};
