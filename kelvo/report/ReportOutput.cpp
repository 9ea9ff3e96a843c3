// SPDX-License-Identifier: MIT
#include "kelvo/report/ReportOutput.h"

#include <cerrno>
#include <unistd.h>

namespace {

constexpr std::size_t kFlushBytes = 1 << 16;

} // namespace

void CReportOutput::FlushIfFull()
{
    if (m_buffer.size() >= kFlushBytes)
        Flush();
}

bool CReportOutput::Flush()
{
    std::size_t nDone = 0;
    while (m_nErrno == 0 && nDone < m_buffer.size()) {
        const ssize_t n = write(m_fd, m_buffer.data() + nDone, m_buffer.size() - nDone);
        if (n > 0)
            nDone += static_cast<std::size_t>(n);
        else if (n < 0 && errno != EINTR)
            m_nErrno = errno;
    }
    m_buffer.clear();
    return m_nErrno == 0;
}
