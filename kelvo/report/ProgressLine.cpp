// SPDX-License-Identifier: MIT
#include "kelvo/report/ProgressLine.h"

#include "kelvo/core/NameEscape.h"
#include "kelvo/core/ReportTexts.h"

#include <sys/ioctl.h>
#include <unistd.h>

namespace {

constexpr auto kPeriod = std::chrono::milliseconds(100);
constexpr std::size_t kDefaultColumns = 80;
// Back to the start of the line, then the line erased to its end.
constexpr std::string_view kWipe = "\r\033[K";

std::size_t TerminalColumns(int fd)
{
    winsize size{};
    if (ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
    return kDefaultColumns;
}

bool IsContinuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Characters of UTF-8 text, taken as one column each.
std::size_t Columns(std::string_view text)
{
    std::size_t n = 0;
    for (char c : text)
        n += IsContinuation(c) ? 0 : 1;
    return n;
}

// The end of text that fits nColumns, "..." in front when cut.
std::string Tail(std::string_view text, std::size_t nColumns)
{
    if (Columns(text) <= nColumns)
        return std::string(text);
    const std::string_view kCut = "...";
    if (nColumns <= kCut.size())
        return {};
    std::size_t nStart = text.size();
    for (std::size_t nKept = 0; nStart > 0 && nKept < nColumns - kCut.size();) {
        --nStart;
        nKept += IsContinuation(text[nStart]) ? 0 : 1;
    }
    return std::string(kCut) + std::string(text.substr(nStart));
}

} // namespace

CProgressLine::CProgressLine(int fd) : m_fd(fd), m_nColumns(TerminalColumns(fd)) {}

void CProgressLine::Update(const TScanProgress& progress, TClock::time_point now)
{
    if (!IsDue(m_bShown, m_last, now))
        return;
    // One column spare: a line that fills the width would wrap on some terminals.
    Put(std::string(kWipe) + Text(progress, m_nColumns - 1));
    m_bShown = true;
    m_last = now;
}

void CProgressLine::Clear()
{
    if (m_bShown)
        Put(std::string(kWipe));
    m_bShown = false;
}

bool CProgressLine::IsDue(bool bShown, TClock::time_point last, TClock::time_point now)
{
    return !bShown || now - last >= kPeriod;
}

std::string CProgressLine::Text(const TScanProgress& progress, std::size_t nColumns)
{
    const std::string counts = CReportTexts::ProgressCounts(progress);
    if (counts.size() >= nColumns)
        return counts.substr(0, nColumns);
    return counts + Tail(CNameEscape::Escaped(progress.strDir), nColumns - counts.size());
}

void CProgressLine::Put(const std::string& text) const
{
    (void)!write(m_fd, text.data(), text.size());
}
