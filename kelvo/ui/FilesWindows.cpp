// SPDX-License-Identifier: MIT
#include "kelvo/ui/FilesWindows.h"

#include "kelvo/core/DirTable.h"
#include "kelvo/core/FileListing.h"
#include "kelvo/ui/FilesWnd.h"
#include "platform/gui/MessageBox.h"

#include <algorithm>

// Owns the Files windows and opens new ones. Open reads the listing before it builds a window, and
// stores the window only once it is on screen. A closed window's object stays in m_windows until
// the next Open drops it, so a null m_hWnd marks it as closed.
CFilesWindows::CFilesWindows() = default;

// Defined here, where CFilesWnd is complete, because the unique_ptrs must delete it.
CFilesWindows::~CFilesWindows() = default;

CFilesWnd* CFilesWindows::Open(CWnd* pParent, const CDirTable& table, int nIndex,
                               CReportTexts::ESizeStyle sizeStyle)
{
    // A closed window's listing goes now, not with the report.
    std::erase_if(m_windows, [](const std::unique_ptr<CFilesWnd>& pWnd) { return !pWnd->m_hWnd; });
    CFileListing listing(CFileListing::WhereIs(table.GetDirs(), nIndex),
                         table.GetScanOptions().bAllocated != FALSE, sizeStyle);
    if (!listing.Read()) {
        AfxMessageBox(listing.Message(), MB_OK | MB_ICONEXCLAMATION);
        return nullptr;
    }
    auto pWnd = std::make_unique<CFilesWnd>(pParent, std::move(listing));
    // On failure pWnd frees the window, and m_windows never holds it.
    if (!pWnd->Open())
        return nullptr;
    m_windows.push_back(std::move(pWnd));
    return m_windows.back().get();
}

std::vector<CFilesWnd*> CFilesWindows::OpenWindows() const
{
    std::vector<CFilesWnd*> open;
    for (const std::unique_ptr<CFilesWnd>& pWnd : m_windows)
        if (pWnd->m_hWnd)
            open.push_back(pWnd.get());
    return open;
}
