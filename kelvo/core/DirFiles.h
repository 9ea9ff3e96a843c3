// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

// The files directly in one directory (everything but its sub-directories),
// read when asked through a descriptor, so the report's table keeps no file
// records. A view reads once, then sorts and shows:
//
//     CDirFiles files;
//     if (int nErrno = files.Read(fd, options.bAllocated)) ... strerror(nErrno)
//     files.Sort(CDirFiles::EColumn::kSize);
//     for (int i = 0; i < files.GetCount(); ++i) files.NameAt(i), files.At(i).qwSize ...
class CDirFiles
{
public:
    enum class EType : std::uint8_t
    {
        kRegular,
        kLink,
        kFifo,
        kSocket,
        kCharDevice,
        kBlockDevice,
        kUnknown, // its status could not be read
    };
    enum class EColumn
    {
        kName,     // name bytes, ascending
        kSize,     // largest first
        kModified, // newest first
        kType,     // in EType order
    };
    struct TFile
    {
        std::uint64_t qwSize = 0;      // apparent or allocated, as Read was asked; 0 if unknown
        std::int64_t nModifiedNs = 0;  // modification time, nanoseconds since the epoch
        std::uint32_t nName = 0;       // offset of the name in the listing's name bytes
        std::uint32_t nNameLength = 0; // bytes, no terminator
        EType type = EType::kUnknown;
        bool bIsDir = false; // found to be a directory after all: not listed
    };

    // Lists the directory open as nDirFd (the descriptor stays the caller's),
    // sizing each file by st_size, or by st_blocks x 512 when bAllocated, and
    // shows it in listing order. Returns 0, or the errno that stopped the
    // listing (what was read before it is kept).
    int Read(int nDirFd, bool bAllocated);
    // Orders by one column; bReversed turns the column's own direction
    // round. Ties go by name bytes ascending in either direction, so the
    // order is the same on every read of an unchanged directory.
    void Sort(EColumn column, bool bReversed = false);

    int GetCount() const { return static_cast<int>(m_order.size()); }
    // The file shown at display position nPos.
    const TFile& At(int nPos) const { return m_files[m_order[static_cast<std::size_t>(nPos)]]; }
    std::string_view NameAt(int nPos) const;
    // "File", "Link", "FIFO", "Socket", "Character device", "Block device", "Unknown".
    static const char* TypeText(EType type);

    // Files as the listing read them, nName an offset in the batch's own
    // names: a batch at a time goes to the threads that read the status.
    struct TBatch
    {
        std::vector<TFile> files;
        std::string names;
    };

private:
    static std::uint64_t KeyOf(const TFile& file, EColumn column);
    static std::uint64_t PrefixOf(std::string_view name, std::size_t nFrom);
    void Gather(std::deque<TBatch>& batches);
    std::string_view NameOf(const TFile& file) const
    {
        return {m_names.data() + file.nName, file.nNameLength};
    }

    std::vector<TFile> m_files;         // in listing order
    std::vector<std::uint32_t> m_order; // display position -> index in m_files
    std::string m_names;                // every name, back to back
};
