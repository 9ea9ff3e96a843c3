// SPDX-License-Identifier: MIT
#pragma once

// Owns an open file descriptor and closes it when it goes, so that no path
// out of a function leaves one open. -1 stands for none.
class CFileDescriptor
{
public:
    CFileDescriptor() = default;
    explicit CFileDescriptor(int fd) : m_fd(fd) {}
    ~CFileDescriptor() { reset(); }
    CFileDescriptor(CFileDescriptor&& other) noexcept : m_fd(other.release()) {}
    CFileDescriptor& operator=(CFileDescriptor&& other) noexcept;
    CFileDescriptor(const CFileDescriptor&) = delete;
    CFileDescriptor& operator=(const CFileDescriptor&) = delete;

    int get() const { return m_fd; }
    bool IsOpen() const { return m_fd >= 0; }
    // Gives the descriptor up without closing it; the caller owns it then.
    int release();
    // Closes the descriptor held, if any, and takes fd instead.
    void reset(int fd = -1);

private:
    int m_fd = -1;
};
