// SPDX-License-Identifier: MIT
#include "kelvo/core/FileListing.h"

#include "kelvo/core/DirList.h"
#include "kelvo/core/NameEscape.h"
#include "kelvo/core/SafePath.h"
#include "kelvo/core/TableEdit.h"
#include "kelvo/res/CoreTexts.h"
#include "platform/base/FileDescriptor.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <utility>

namespace {

// Lists one scanned directory afresh and turns its files into sorted rows of text. WhereIs turns a
// record of the scan into a root and the names below it; Read reaches that directory through Open,
// fills a new list and only then replaces the kept one. The sort column and direction live in the
// object, and Resort applies them after a successful Read and after SortBy, so a row number holds
// only until either is called.
constexpr std::int64_t kNsPerSecond = 1'000'000'000;

CDirFiles::EColumn ColumnOf(int nColumn)
{
    switch (nColumn) {
    case CFileListing::kNameColumn:
        return CDirFiles::EColumn::kName;
    case CFileListing::kModifiedColumn:
        return CDirFiles::EColumn::kModified;
    case CFileListing::kTypeColumn:
        return CDirFiles::EColumn::kType;
    // Any other column sorts by size, although Text gives empty cells for it.
    default:
        return CDirFiles::EColumn::kSize;
    }
}

CString ModifiedText(std::int64_t nModifiedNs)
{
    // Whole seconds, rounded down also before 1970.
    std::int64_t nSeconds = nModifiedNs / kNsPerSecond;
    // Division rounds toward zero, so a negative remainder needs one second less: -1,500,000,000
    // ns gives -1 with a remainder, and becomes -2.
    if (nModifiedNs % kNsPerSecond < 0)
        --nSeconds;
    const std::time_t when = nSeconds;
    std::tm local{};
    char text[32] = "";
    if (localtime_r(&when, &local))
        std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return CString(text);
}

// A directory gone or replaced by something else since the scan.
bool IsChanged(int nErrno)
{
    return nErrno == ENOENT || nErrno == ENOTDIR || nErrno == ELOOP || nErrno == ESTALE;
}

} // namespace

CFileListing::TWhere CFileListing::WhereIs(const CDirList& dirs, int nIndex)
{
    // Climbs by parent index to the record without a parent, whose name is the root's path.
    int nRoot = nIndex;
    while (dirs[nRoot].nParent != TDirInfo::kNoParent)
        nRoot = static_cast<int>(dirs[nRoot].nParent);
    return {.strRoot = std::string(dirs[nRoot].Name()),
            .strRelative = CTableEdit::RelativePath(dirs, nIndex),
            .strPath = dirs.PathOf(nIndex).str()};
}

CFileListing::CFileListing(TWhere where, bool bAllocated, CReportTexts::ESizeStyle sizeStyle)
    : m_where(std::move(where)), m_bAllocated(bAllocated), m_sizeStyle(sizeStyle)
{
}

// The root as the user named it (a link there was followed by the scan too),
// then each name below it without following any.
int CFileListing::Open(CFileDescriptor& dir) const
{
    const CFileDescriptor root(open(m_where.strRoot.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!root.IsOpen())
        return errno;
    CSafePath::TOpened opened = CSafePath::Open(root.get(), m_where.strRelative);
    if (opened.nErrno != 0)
        return opened.nErrno;
    // With no names below the root, the directory wanted is the one handed back as parent.
    if (m_where.strRelative.empty())
        opened.dir = std::move(opened.parent);
    // No error but no directory either: ENOTDIR makes Read report it as changed, through
    // IsChanged.
    if (!opened.dir.IsOpen())
        return ENOTDIR;
    if (opened.nUnlistable != 0)
        return opened.nUnlistable;
    dir = std::move(opened.dir);
    return 0;
}

bool CFileListing::Read()
{
    CFileDescriptor dir;
    int nErrno = Open(dir);
    if (nErrno == 0) {
        CDirFiles fresh;
        nErrno = fresh.Read(dir.get(), m_bAllocated);
        // A listing that broke off still counts if it got at least one file, and an empty
        // directory counts if it was read without error. Only an error with no files at all falls
        // through, leaving m_files as it was.
        if (nErrno == 0 || fresh.GetCount() > 0) {
            m_files = std::move(fresh);
            Resort();
            std::uint64_t qwBytes = 0;
            for (int i = 0; i < m_files.GetCount(); ++i)
                qwBytes += m_files.At(i).qwSize;
            const CString strCount = CReportTexts::Bytes(static_cast<std::uint64_t>(GetCount()));
            const CString strBytes = CReportTexts::Bytes(qwBytes);
            if (nErrno == 0)
                m_strMessage.Format(CoreTexts::kFilesCounts, strCount.c_str(), strBytes.c_str());
            else
                m_strMessage.Format(CoreTexts::kFilesCut, strCount.c_str(), strBytes.c_str(),
                                    std::strerror(nErrno));
            return true;
        }
    }
    if (IsChanged(nErrno))
        m_strMessage = CString(CSafePath::ChangedText(m_where.strPath));
    else
        m_strMessage.Format(CoreTexts::kFilesNotListed, m_where.strPath.c_str(),
                            std::strerror(nErrno));
    return false;
}

void CFileListing::SortBy(int nColumn)
{
    // Must come before m_nColumn is overwritten, as it compares with the old column. From the
    // initial size order, choosing size reverses it, choosing size again turns it back, and
    // choosing names starts unreversed.
    m_bReversed = nColumn == m_nColumn && !m_bReversed;
    m_nColumn = nColumn;
    Resort();
}

void CFileListing::Resort()
{
    m_files.Sort(ColumnOf(m_nColumn), m_bReversed);
}

bool CFileListing::IsAscending() const
{
    // Sizes and times start with the largest and newest, so unreversed they are descending;
    // reversing flips either kind. Size reversed gives false != true, which is ascending.
    const bool bOwnAscending = m_nColumn == kNameColumn || m_nColumn == kTypeColumn;
    return bOwnAscending != m_bReversed;
}

CString CFileListing::Text(int nRow, int nColumn) const
{
    if (nRow < 0 || nRow >= GetCount())
        return {};
    const CDirFiles::TFile& file = m_files.At(nRow);
    switch (nColumn) {
    case kNameColumn:
        return CString(CNameEscape::Escaped(m_files.NameAt(nRow)));
    case kSizeColumn:
        return CReportTexts::Size(file.qwSize, m_sizeStyle);
    case kModifiedColumn:
        return ModifiedText(file.nModifiedNs);
    case kTypeColumn:
        return CString(CDirFiles::TypeText(file.type));
    default:
        return {};
    }
}
