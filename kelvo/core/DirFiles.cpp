// SPDX-License-Identifier: MIT
#include "kelvo/core/DirFiles.h"

#include "platform/base/DirListing.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <numeric>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::int64_t kNsPerSecond = 1'000'000'000;
constexpr std::uint64_t kBlockBytes = 512;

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
    // A listing of its own, opened afresh, so that the caller's descriptor
    // keeps its offset and stays open.
    CDirListing listing;
    const int fd = openat(nDirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || !listing.Adopt(fd)) {
        const int nErrno = errno;
        m_order.clear();
        return nErrno != 0 ? nErrno : EBADF;
    }
    CDirListing::TEntry entry;
    while (listing.Next(entry)) {
        if (entry.bIsDir)
            continue;
        TFile file;
        file.nName = static_cast<std::uint32_t>(m_names.size());
        file.nNameLength = static_cast<std::uint32_t>(std::strlen(entry.pszName));
        struct stat st
        {
        };
        if (fstatat(listing.Descriptor(), entry.pszName, &st, AT_SYMLINK_NOFOLLOW) == 0) {
            if (S_ISDIR(st.st_mode))
                continue; // a directory whose listing type was unknown
            file.type = TypeOf(st.st_mode);
            file.qwSize = bAllocated ? static_cast<std::uint64_t>(st.st_blocks) * kBlockBytes
                                     : static_cast<std::uint64_t>(st.st_size);
            file.nModifiedNs = st.st_mtim.tv_sec * kNsPerSecond + st.st_mtim.tv_nsec;
        }
        m_names.append(entry.pszName, file.nNameLength);
        m_files.push_back(file);
    }
    m_order.resize(m_files.size());
    std::iota(m_order.begin(), m_order.end(), 0u);
    return listing.Error();
}

std::string_view CDirFiles::NameAt(int nPos) const
{
    return NameOf(At(nPos));
}

int CDirFiles::Compare(const TFile& a, const TFile& b, EColumn column) const
{
    const auto sign = [](auto x, auto y) { return x == y ? 0 : (x < y ? -1 : 1); };
    switch (column) {
    case EColumn::kSize:
        return -sign(a.qwSize, b.qwSize);
    case EColumn::kModified:
        return -sign(a.nModifiedNs, b.nModifiedNs);
    case EColumn::kType:
        return sign(a.type, b.type);
    case EColumn::kName:
        break;
    }
    return sign(NameOf(a).compare(NameOf(b)), 0);
}

void CDirFiles::Sort(EColumn column, bool bReversed)
{
    std::sort(m_order.begin(), m_order.end(), [&](std::uint32_t ia, std::uint32_t ib) {
        const TFile& a = m_files[ia];
        const TFile& b = m_files[ib];
        const int order = Compare(a, b, column);
        if (order != 0)
            return bReversed ? order > 0 : order < 0;
        return NameOf(a) < NameOf(b);
    });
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
