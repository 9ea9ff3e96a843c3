// SPDX-License-Identifier: MIT
#include "kelvo/report/ReportOutput.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <sys/uio.h>
#include <unistd.h>

namespace {

// Gathers small pieces in a buffer and hands it to writev ahead of any long piece, so bytes leave
// in the order they were appended. Appending a small piece never writes. The buffer grows until
// FlushIfFull, Flush or a long piece empties it.
constexpr std::size_t kFlushBytes = 1 << 16;
// From here on a piece costs more to copy than a call of its own.
constexpr std::size_t kInPlaceBytes = kFlushBytes / 4;

iovec PieceOf(std::string_view text)
{
    // writev reads the pieces and never writes them.
    return {const_cast<char*>(text.data()), text.size()};
}

} // namespace

CReportOutput& CReportOutput::operator+=(std::string_view text)
{
    if (text.size() < kInPlaceBytes)
        m_buffer += text;
    else
        WriteWith(text);
    return *this;
}

void CReportOutput::FlushIfFull()
{
    if (m_buffer.size() >= kFlushBytes)
        Flush();
}

bool CReportOutput::Flush()
{
    WriteWith({});
    return m_nErrno == 0;
}

void CReportOutput::WriteWith(std::string_view text)
{
    std::array<iovec, 2> pieces = {PieceOf(m_buffer), PieceOf(text)};
    std::size_t nPiece = 0;
    while (m_nErrno == 0 && nPiece < pieces.size()) {
        // Without this skip, writev with only empty pieces left would return 0 and the loop would
        // never end.
        if (pieces[nPiece].iov_len == 0) {
            ++nPiece;
            continue;
        }
        const ssize_t n = writev(m_fd, &pieces[nPiece], static_cast<int>(pieces.size() - nPiece));
        if (n < 0 && errno != EINTR)
            m_nErrno = errno;
        // With 10 bytes buffered and 20000 in text, n = 15 uses up the first piece and leaves
        // 19995 of the second. EINTR counts as 0 here, so the same pieces are tried again.
        for (auto nLeft = static_cast<std::size_t>(std::max<ssize_t>(n, 0)); nLeft > 0;) {
            iovec& piece = pieces[nPiece];
            const std::size_t nTaken = std::min(nLeft, piece.iov_len);
            piece.iov_base = static_cast<char*>(piece.iov_base) + nTaken;
            piece.iov_len -= nTaken;
            nLeft -= nTaken;
            nPiece += piece.iov_len == 0 ? 1 : 0;
        }
    }
    // Cleared only now because pieces points into it.
    m_buffer.clear();
}
