// SPDX-License-Identifier: MIT
#pragma once

#include "kelvo/core/DirFiles.h"
#include "kelvo/core/ReportTexts.h"

#include <cstdint>
#include <string>

class CDirList;
class CFileDescriptor;

// The files of one scanned directory as the Files window shows them: read
// afresh beneath the scanned root (nothing is kept from the scan), sorted by
// a column, and each cell's text. Read once, then ask:
//
//     CFileListing listing(CFileListing::WhereIs(table.GetDirs(), nIndex), bAllocated, style);
//     if (!listing.Read()) ... listing.Message()
//     listing.Text(nRow, CFileListing::kSizeColumn) ...
class CFileListing
{
public:
    // Columns in the window's order.
    static constexpr int kNameColumn = 0;
    static constexpr int kSizeColumn = 1;
    static constexpr int kModifiedColumn = 2;
    static constexpr int kTypeColumn = 3;
    static constexpr int kColumns = 4;

    struct TWhere
    {
        std::string strRoot;     // the scanned root's full path
        std::string strRelative; // the names below it, as CSafePath takes them
        std::string strPath;     // the whole path, for the caption and the messages
    };
    // Where record nIndex of a scan's list is.
    static TWhere WhereIs(const CDirList& dirs, int nIndex);

    CFileListing(TWhere where, bool bAllocated, CReportTexts::ESizeStyle sizeStyle);

    // Lists the directory again, reached from the root by CSafePath (so a
    // link put in its place since the scan leads nowhere), in the current
    // order. FALSE when nothing could be listed: Message says why, and what
    // was listed before stays.
    bool Read();
    // Sorts by nColumn; the column already sorted by turns round. Each
    // column starts in its own direction: names A to Z, the largest, the
    // newest, types in CDirFiles order.
    void SortBy(int nColumn);
    int SortColumn() const { return m_nColumn; }
    bool IsReversed() const { return m_bReversed; }
    // Whether the column's arrow points up (smallest, or A, first).
    bool IsAscending() const;

    const std::string& Path() const { return m_where.strPath; }
    int GetCount() const { return m_files.GetCount(); }
    // The cell as shown: the name escaped (CNameEscape), the size in the
    // window's style, the modification time in local time
    // ("2026-12-25 14:03:59"), the type.
    CString Text(int nRow, int nColumn) const;
    // The name's own bytes, for acting on the file.
    std::string NameAt(int nRow) const { return std::string(m_files.NameAt(nRow)); }
    // The status line after Read ("3 files, 1,234 bytes", with why the
    // listing stopped early when it did), or why nothing could be listed.
    const CString& Message() const { return m_strMessage; }

private:
    int Open(CFileDescriptor& dir) const;
    void Resort();

    TWhere m_where;
    bool m_bAllocated;
    CReportTexts::ESizeStyle m_sizeStyle;
    CDirFiles m_files;
    int m_nColumn = kSizeColumn;
    bool m_bReversed = false;
    CString m_strMessage;
};
