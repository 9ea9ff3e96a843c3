// SPDX-License-Identifier: MIT
#include "kelvo/core/DirFiles.h"

#include "platform/base/DirListing.h"

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <numeric>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr std::int64_t kNsPerSecond = 1'000'000'000;
constexpr std::uint64_t kBlockBytes = 512;
// Threads for the status queries of one listing, and the files of a batch
// they take at a time.
constexpr std::size_t kMostThreads = 16;
constexpr std::size_t kFilesPerBatch = 8192;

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

void Stat(int nDirFd, const char* pszName, CDirFiles::TFile& file, bool bAllocated)
{
    struct stat st
    {
    };
    if (fstatat(nDirFd, pszName, &st, AT_SYMLINK_NOFOLLOW) != 0)
        return;
    file.bIsDir = S_ISDIR(st.st_mode); // its listing type was unknown
    file.type = TypeOf(st.st_mode);
    file.qwSize = bAllocated ? static_cast<std::uint64_t>(st.st_blocks) * kBlockBytes
                             : static_cast<std::uint64_t>(st.st_size);
    file.nModifiedNs = st.st_mtim.tv_sec * kNsPerSecond + st.st_mtim.tv_nsec;
}

// Status queries on a few threads for the batches a listing hands over
// (Ready) while it goes on; Finish waits for all of them.
class CStatPipeline
{
public:
    CStatPipeline(int nDirFd, bool bAllocated) : m_nDirFd(nDirFd), m_bAllocated(bAllocated) {}
    ~CStatPipeline() { Finish(); }
    CStatPipeline(const CStatPipeline&) = delete;
    CStatPipeline& operator=(const CStatPipeline&) = delete;

    // The batch to fill next; it stays where it is.
    CDirFiles::TBatch& NewBatch();
    // The batch filled last is complete.
    void Ready();
    void Finish();
    std::deque<CDirFiles::TBatch>& Batches() { return m_batches; }

private:
    void Work();

    const int m_nDirFd;
    const bool m_bAllocated;
    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::deque<CDirFiles::TBatch> m_batches; // grows under m_mutex
    std::size_t m_nReady = 0;                // batches complete; guarded by m_mutex
    std::size_t m_nTaken = 0;                // batches a thread took; guarded by m_mutex
    bool m_bListed = false;                  // no batch comes any more; guarded by m_mutex
    std::vector<std::thread> m_threads;
};

CDirFiles::TBatch& CStatPipeline::NewBatch()
{
    const std::lock_guard lock(m_mutex);
    return m_batches.emplace_back();
}

// The threads start with the second batch: a small directory is read by
// the caller's thread alone.
void CStatPipeline::Ready()
{
    std::size_t nReady = 0;
    {
        const std::lock_guard lock(m_mutex);
        nReady = ++m_nReady;
    }
    if (nReady == 2) {
        const std::size_t nThreads =
            std::min<std::size_t>(kMostThreads, std::max(1u, std::thread::hardware_concurrency()));
        for (std::size_t t = 0; t < nThreads; ++t)
            m_threads.emplace_back([this] { Work(); });
    }
    m_ready.notify_one();
}

void CStatPipeline::Finish()
{
    {
        const std::lock_guard lock(m_mutex);
        m_bListed = true;
    }
    m_ready.notify_all();
    Work();
    for (std::thread& thread : m_threads)
        thread.join();
    m_threads.clear();
}

// Takes the batches that are ready one at a time until the listing ended
// and none is left.
void CStatPipeline::Work()
{
    for (;;) {
        CDirFiles::TBatch* pBatch = nullptr;
        {
            std::unique_lock lock(m_mutex);
            m_ready.wait(lock, [this] { return m_nTaken < m_nReady || m_bListed; });
            if (m_nTaken == m_nReady)
                return;
            pBatch = &m_batches[m_nTaken++];
        }
        for (CDirFiles::TFile& file : pBatch->files)
            Stat(m_nDirFd, pBatch->names.c_str() + file.nName, file, m_bAllocated);
    }
}

} // namespace

// The listing and the status queries overlap: each batch of names read is
// handed to a few threads for their status while the listing goes on, so a
// large directory takes about as long as the slower of the two.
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
    CStatPipeline pipeline(listing.Descriptor(), bAllocated);
    CDirListing::TEntry entry;
    TBatch* pBatch = nullptr;
    while (listing.Next(entry)) {
        if (entry.bIsDir)
            continue;
        if (!pBatch || pBatch->files.size() == kFilesPerBatch) {
            if (pBatch)
                pipeline.Ready();
            pBatch = &pipeline.NewBatch();
        }
        TFile file;
        file.nName = static_cast<std::uint32_t>(pBatch->names.size());
        file.nNameLength = static_cast<std::uint32_t>(std::strlen(entry.pszName));
        pBatch->names.append(entry.pszName, file.nNameLength + 1);
        pBatch->files.push_back(file);
    }
    if (pBatch)
        pipeline.Ready();
    pipeline.Finish();
    Gather(pipeline.Batches());
    m_order.resize(m_files.size());
    std::iota(m_order.begin(), m_order.end(), 0u);
    return listing.Error();
}

// One list of files and names out of the batches, without the directories
// found among them.
void CDirFiles::Gather(std::deque<TBatch>& batches)
{
    std::size_t nFiles = 0;
    std::size_t nNameBytes = 0;
    for (const TBatch& batch : batches) {
        nFiles += batch.files.size();
        nNameBytes += batch.names.size();
    }
    m_files.reserve(nFiles);
    m_names.reserve(nNameBytes);
    for (TBatch& batch : batches) {
        const auto nBase = static_cast<std::uint32_t>(m_names.size());
        m_names += batch.names;
        for (TFile& file : batch.files) {
            if (file.bIsDir)
                continue;
            file.nName += nBase;
            m_files.push_back(file);
        }
        batch = TBatch();
    }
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

// Eight bytes of a name from nFrom as a number that orders as the bytes do
// (a shorter name padded with zeros, as it sorts before a longer one).
std::uint64_t CDirFiles::PrefixOf(std::string_view name, std::size_t nFrom)
{
    std::uint64_t qwPrefix = 0;
    for (std::size_t i = nFrom; i < nFrom + sizeof qwPrefix; ++i)
        qwPrefix = (qwPrefix << 8U) | (i < name.size() ? static_cast<unsigned char>(name[i]) : 0U);
    return qwPrefix;
}

// The keys sit beside the indexes with the names' first sixteen bytes, so
// that the sort reads a name only when two files tie on all of them.
void CDirFiles::Sort(EColumn column, bool bReversed)
{
    struct TKeyed
    {
        std::uint64_t qwKey;
        std::uint64_t qwPrefix;
        std::uint64_t qwPrefix2;
        std::uint32_t nIndex;
    };
    const bool bNameReversed = bReversed && column == EColumn::kName;
    const std::uint64_t qwFlip = bReversed ? ~std::uint64_t{0} : 0;
    const std::uint64_t qwPrefixFlip = bNameReversed ? ~std::uint64_t{0} : 0;
    std::vector<TKeyed> keyed;
    keyed.reserve(m_files.size());
    for (std::uint32_t i = 0; i < m_files.size(); ++i) {
        const std::string_view name = NameOf(m_files[i]);
        keyed.push_back({KeyOf(m_files[i], column) ^ qwFlip, PrefixOf(name, 0) ^ qwPrefixFlip,
                         PrefixOf(name, sizeof(std::uint64_t)) ^ qwPrefixFlip, i});
    }
    std::sort(keyed.begin(), keyed.end(), [&](const TKeyed& a, const TKeyed& b) {
        if (a.qwKey != b.qwKey)
            return a.qwKey < b.qwKey;
        if (a.qwPrefix != b.qwPrefix)
            return a.qwPrefix < b.qwPrefix;
        if (a.qwPrefix2 != b.qwPrefix2)
            return a.qwPrefix2 < b.qwPrefix2;
        const int order = NameOf(m_files[a.nIndex]).compare(NameOf(m_files[b.nIndex]));
        return bNameReversed ? order > 0 : order < 0;
    });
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
