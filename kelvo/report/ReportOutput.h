// SPDX-License-Identifier: MIT
#pragma once

#include <string>

// Standard output of the report, written in large pieces with write(2). The
// first failure is kept and everything after it dropped, so that the
// program can name the error once at the end.
class CReportOutput
{
public:
    explicit CReportOutput(int fd) : m_fd(fd) {}

    // Where the formats append; written out by Flush.
    std::string& Buffer() { return m_buffer; }
    // Writes the buffer once it holds enough to be worth a call.
    void FlushIfFull();
    // Writes the buffer; false when this or an earlier write failed.
    bool Flush();
    // The errno of the first failed write, 0 while none failed.
    int Errno() const { return m_nErrno; }

private:
    int m_fd;
    std::string m_buffer;
    int m_nErrno = 0;
};
