// SPDX-License-Identifier: MIT
#include "kelvo/ui/RowActions.h"

#include "kelvo/core/DirTable.h"
#include "kelvo/core/FileUrl.h"
#include "kelvo/core/NameEscape.h"
#include "kelvo/core/SafePath.h"
#include "kelvo/res/resource.h"
#include "kelvo/ui/DirRescan.h"
#include "kelvo/ui/FilesWnd.h"
#include "kelvo/ui/RemoveAction.h"
#include "kelvo/ui/ViewHistory.h"
#include "platform/gui/Clipboard.h"
#include "platform/gui/CmdUI.h"
#include "platform/gui/FileManager.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/Wnd.h"

// Carries out the commands on the report's selected row, reaching the report only through the
// host. A row is known by its display position, which the table's order turns into the index of
// its record. Removing and rescanning work on that index and need a table that may change and has
// identities; opening and copying need just the path. Edits wait for the history's save before
// they touch the table. The helpers that remove and rescan are made at their first use and kept.
CRowActions::CRowActions(THost host) : m_host(std::move(host)) {}

CRowActions::~CRowActions() = default;

// The lambdas hold this, so the object has to outlive the list it returns.
std::vector<TViewCommand> CRowActions::Commands()
{
    // An imported scan has no identities to check the disk against.
    const auto removable = [this](CCmdUI* pCmdUI) { pCmdUI->Enable(SelectedIndex() >= 0); };
    // Copy Path alone passes false: a path read from an export can still be copied, but its folder
    // cannot be opened here.
    return {{ID_OPEN_FOLDER, [this] { OnOpenFolder(); }, EnabledWithRow(true)},
            {ID_COPY_PATH, [this] { OnCopyPath(); }, EnabledWithRow(false)},
            {ID_SHOW_FILES, [this] { OnShowFiles(); }, EnabledWithRow(true)},
            {ID_MOVE_TO_TRASH, [this] { RemoveSelected(false); }, removable},
            {ID_DELETE_ROW, [this] { RemoveSelected(true); }, removable},
            {ID_RESCAN_DIR, [this] { OnRescanDir(); }, removable}};
}

// bHere: only when the report's directories are on this computer.
std::function<void(CCmdUI*)> CRowActions::EnabledWithRow(bool bHere) const
{
    // The host is asked each time the item is updated, not when the list is built, so one rule
    // follows the selection and the scan.
    return [this, bHere](CCmdUI* pCmdUI) {
        pCmdUI->Enable(m_host.canChangeTable() && m_host.selectedPosition() >= 0 &&
                       !(bHere && m_host.isImported()));
    };
}

void CRowActions::Stop()
{
    // Null until the first rescan, when there is nothing to stop.
    if (m_pRescan)
        m_pRescan->Stop();
}

CString CRowActions::SelectedPath() const
{
    // An empty string stands for no selection, and the callers test for it.
    const int nPos = m_host.selectedPosition();
    return nPos < 0 ? CString() : m_host.pTable->PathAt(nPos);
}

// The scan-order index of the selected row, -1 when none may be acted on.
int CRowActions::SelectedIndex() const
{
    // Tested before the position is used, so the order is not read while a scan rebuilds it.
    if (!m_host.canChangeTable() || !m_host.pTable->GetDirs().HasIdentities())
        return -1;
    const int nPos = m_host.selectedPosition();
    // With an order of 7, 3, 5 the row at position 0 gives index 7.
    return nPos < 0 ? -1 : m_host.pTable->GetOrder()[static_cast<std::size_t>(nPos)];
}

void CRowActions::OnOpenFolder()
{
    const CString strPath = SelectedPath();
    if (!strPath.IsEmpty())
        CFileManager::ShowFolder(strPath, m_host.pView);
}

void CRowActions::OnCopyPath()
{
    const CString strPath = SelectedPath();
    if (strPath.IsEmpty())
        return;
    // Only the text is escaped; the URL is made from the raw path, since it has to name the
    // directory itself.
    const CString strText(CNameEscape::Escaped(strPath.str()));
    // A file: URL would name a file of this computer, not of the export's.
    if (m_host.isImported())
        CClipboard::SetText(strText);
    else
        CClipboard::SetPath(strText, CFileUrl::FromPath(strPath.str()));
}

void CRowActions::OnShowFiles()
{
    const int nPos = m_host.selectedPosition();
    // An imported report's directories are on the computer that made it.
    if (nPos < 0 || m_host.isImported())
        return;
    const CDirTable& table = *m_host.pTable;
    const int nIndex = table.GetOrder()[static_cast<std::size_t>(nPos)];
    CFilesWnd* pWnd = m_filesWindows.Open(m_host.pView, table, nIndex, m_host.sizeStyle());
    const CDirList& dirs = table.GetDirs();
    // Without identities the window still lists the files, but gets no handler for removing them.
    if (!pWnd || !dirs.HasIdentities())
        return;
    // The handler keeps copies of the identity and the path, not nIndex, which goes stale as soon
    // as a removal or a rescan moves the records.
    pWnd->SetActionHandler(
        [this, pWnd, dir = dirs.IdentityOf(nIndex),
         strPath = dirs.PathOf(nIndex)](const std::vector<std::string>& names, bool bPermanent) {
            RemoveFiles(dir, strPath, names, bPermanent);
            pWnd->Reload();
        });
}

void CRowActions::RemoveSelected(bool bPermanent)
{
    const int nIndex = SelectedIndex();
    if (nIndex >= 0)
        RunRemoval({nIndex}, bPermanent);
}

// A Files window's selection. Its directory is found again by its identity:
// rows before it may have gone since the window opened.
void CRowActions::RemoveFiles(const TFileIdentity& dir, const CString& strPath,
                              const std::vector<std::string>& names, bool bPermanent)
{
    if (!m_host.canChangeTable())
        return;
    const CDirList& dirs = m_host.pTable->GetDirs();
    for (int i = 0; i < dirs.GetCount(); ++i) {
        // The index found here is the current one, so it may differ from the index the window was
        // opened with.
        if (dirs.IdentityOf(i) == dir) {
            RunRemoval({i, names}, bPermanent);
            return;
        }
    }
    // No record has the identity any more: nothing is removed, and the user is told.
    AfxMessageBox(CString(CSafePath::ChangedText(strPath.str())), MB_OK | MB_ICONEXCLAMATION);
}

void CRowActions::RunRemoval(const CRowRemoval::TTarget& target, bool bPermanent)
{
    // Has to come before Run, which changes the records the save may still be reading.
    m_host.pHistory->WaitForSave();
    if (!m_pRemove)
        m_pRemove = std::make_unique<CRemoveAction>(
            CRemoveAction::THost{.pParent = m_host.pView,
                                 .pTable = m_host.pTable,
                                 .tableChanged = m_host.tableChanged,
                                 .showStatus = m_host.showStatus});
    m_pRemove->Run(target, bPermanent);
}

void CRowActions::OnRescanDir()
{
    const int nIndex = SelectedIndex();
    if (nIndex < 0)
        return;
    // As for a removal, the save must be through with the records before the rescan replaces them.
    m_host.pHistory->WaitForSave();
    if (!m_pRescan)
        m_pRescan = std::make_unique<CDirRescan>();
    // Taken before Run, after which nIndex may belong to another directory.
    const CString strPath = m_host.pTable->GetDirs().PathOf(nIndex);
    // Set before updateCommands, so that a rule asking IsRescanning already sees the reading under
    // way.
    m_bRescanning = true;
    m_host.updateCommands();
    const BOOL bDone = m_pRescan->Run(*m_host.pTable, nIndex, m_host.pView, m_host.drainInterval);
    m_bRescanning = false;
    // The window may have been closed while Run was reading; then there is no report left to
    // refresh.
    if (!m_host.pView->m_hWnd)
        return;
    m_host.tableChanged();
    m_host.showStatus((bDone ? "Rescanned: " + strPath.str()
                             : strPath.str() + " was not read again; the report is unchanged.")
                          .c_str());
}
