// SPDX-License-Identifier: MIT
#include "kelvo/core/DirFiles.h"

#include "platform/base/DirListing.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <numeric>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr std::int64_t kNsPerSecond = 1'000'000'000;
constexpr std::uint64_t kBlockBytes = 512;
// Threads for the status queries of one listing, and the least files each.
constexpr std::size_t kMostThreads = 16;
constexpr std::size_t kFilesPerThread = 8192;

CDirFiles::EType TypeOf(mode_t mode)
{
    switch (mode & S_IFMT) {
    case S_IFREG:
        return CDirFiles::EType::kRegular;
    case S_IFLNK:
        return CDirFiles::EType::kLink;
    case S_IFIFO:
        return CDirFiles::EType::kFifo;
    case S_IFSOCK:
        return CDirFiles::EType::kSocket;
    case S_IFCHR:
        return CDirFiles::EType::kCharDevice;
    case S_IFBLK:
        return CDirFiles::EType::kBlockDevice;
    default:
        return CDirFiles::EType::kUnknown;
    }
}

} // namespace

int CDirFiles::Read(int nDirFd, bool bAllocated)
{
    m_files.clear();
    m_names.clear();
    m_order.clear();
    // A descriptor of its own, opened afresh, so that the caller's keeps its
    // offset and stays open.
    CDirListing listing;
    const int fd = openat(nDirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || !listing.Adopt(fd))
        return errno != 0 ? errno : EBADF;
    CDirListing::TEntry entry;
    while (listing.Next(entry)) {
        if (entry.bIsDir)
            continue;
        TFile file;
        file.nName = static_cast<std::uint32_t>(m_names.size());
        file.nNameLength = static_cast<std::uint32_t>(std::strlen(entry.pszName));
        m_names.append(entry.pszName, file.nNameLength + 1);
        m_files.push_back(file);
    }
    StatAll(listing.Descriptor(), bAllocated);
    std::erase_if(m_files, [](const TFile& file) { return file.bIsDir; });
    m_order.resize(m_files.size());
    std::iota(m_order.begin(), m_order.end(), 0u);
    return listing.Error();
}

// The status queries are most of the time a large directory takes, and they
// are independent: a large listing is split among a few threads.
void CDirFiles::StatAll(int nDirFd, bool bAllocated)
{
    const auto statRange = [&](std::size_t nFrom, std::size_t nTo) {
        for (std::size_t i = nFrom; i < nTo; ++i)
            Stat(nDirFd, m_files[i], bAllocated);
    };
    const std::size_t nThreads =
        std::min<std::size_t>({kMostThreads, std::max(1u, std::thread::hardware_concurrency()),
                               m_files.size() / kFilesPerThread + 1});
    const std::size_t nChunk = m_files.size() / nThreads + 1;
    std::vector<std::thread> threads;
    for (std::size_t t = 1; t < nThreads; ++t)
        threads.emplace_back(statRange, t * nChunk, std::min(m_files.size(), (t + 1) * nChunk));
    statRange(0, std::min(m_files.size(), nChunk));
    for (std::thread& thread : threads)
        thread.join();
}

void CDirFiles::Stat(int nDirFd, TFile& file, bool bAllocated) const
{
    struct stat st
    {
    };
    if (fstatat(nDirFd, m_names.c_str() + file.nName, &st, AT_SYMLINK_NOFOLLOW) != 0)
        return;
    file.bIsDir = S_ISDIR(st.st_mode); // its listing type was unknown
    file.type = TypeOf(st.st_mode);
    file.qwSize = bAllocated ? static_cast<std::uint64_t>(st.st_blocks) * kBlockBytes
                             : static_cast<std::uint64_t>(st.st_size);
    file.nModifiedNs = st.st_mtim.tv_sec * kNsPerSecond + st.st_mtim.tv_nsec;
}

std::string_view CDirFiles::NameAt(int nPos) const
{
    return NameOf(At(nPos));
}

// The column's key, smallest first in the column's own direction.
std::uint64_t CDirFiles::KeyOf(const TFile& file, EColumn column)
{
    constexpr std::uint64_t kSignBit = std::uint64_t{1} << 63;
    switch (column) {
    case EColumn::kSize:
        return ~file.qwSize;
    case EColumn::kModified:
        return ~(static_cast<std::uint64_t>(file.nModifiedNs) ^ kSignBit);
    case EColumn::kType:
        return static_cast<std::uint64_t>(file.type);
    case EColumn::kName:
        break;
    }
    return 0;
}

// The keys sit beside the indexes, so that the sort reads names only for ties.
void CDirFiles::Sort(EColumn column, bool bReversed)
{
    struct TKeyed
    {
        std::uint64_t qwKey;
        std::uint32_t nIndex;
    };
    const bool bNameReversed = bReversed && column == EColumn::kName;
    const std::uint64_t qwFlip = bReversed ? ~std::uint64_t{0} : 0;
    std::vector<TKeyed> keyed;
    keyed.reserve(m_files.size());
    for (std::uint32_t i = 0; i < m_files.size(); ++i)
        keyed.push_back({KeyOf(m_files[i], column) ^ qwFlip, i});
    std::sort(keyed.begin(), keyed.end(), [](const TKeyed& a, const TKeyed& b) {
        return a.qwKey != b.qwKey ? a.qwKey < b.qwKey : a.nIndex < b.nIndex;
    });
    const auto byName = [&](const TKeyed& a, const TKeyed& b) {
        const int order = NameOf(m_files[a.nIndex]).compare(NameOf(m_files[b.nIndex]));
        return bNameReversed ? order > 0 : order < 0;
    };
    for (auto run = keyed.begin(); run != keyed.end();) {
        const auto end =
            std::find_if(run, keyed.end(), [&](const TKeyed& k) { return k.qwKey != run->qwKey; });
        std::sort(run, end, byName);
        run = end;
    }
    for (std::size_t p = 0; p < keyed.size(); ++p)
        m_order[p] = keyed[p].nIndex;
}

const char* CDirFiles::TypeText(EType type)
{
    switch (type) {
    case EType::kRegular:
        return "File";
    case EType::kLink:
        return "Link";
    case EType::kFifo:
        return "FIFO";
    case EType::kSocket:
        return "Socket";
    case EType::kCharDevice:
        return "Character device";
    case EType::kBlockDevice:
        return "Block device";
    case EType::kUnknown:
        break;
    }
    return "Unknown";
}
