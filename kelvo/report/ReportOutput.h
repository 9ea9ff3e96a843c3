// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

// Standard output of the report, written in large pieces with write(2). The
// first failure is kept and everything after it dropped, so that the
// program can name the error once at the end.
class CReportOutput
{
public:
    explicit CReportOutput(int fd) : m_fd(fd) {}

    // Where text is gathered before it is written.
    std::string& Buffer() { return m_buffer; }
    // Appends text. A long piece (the path of a directory thousands of levels
    // deep) is written from where it lies, after what the buffer holds:
    // copying it would cost more than the call.
    CReportOutput& operator+=(std::string_view text);
    CReportOutput& operator+=(char c)
    {
        m_buffer += c;
        return *this;
    }
    // Writes the buffer once it holds enough to be worth a call.
    void FlushIfFull();
    // Writes the buffer; false when this or an earlier write failed.
    bool Flush();
    // The errno of the first failed write, 0 while none failed.
    int Errno() const { return m_nErrno; }

private:
    // Writes the buffer, then text, and empties the buffer.
    void WriteWith(std::string_view text);

    int m_fd;
    std::string m_buffer;
    int m_nErrno = 0;
};
