// SPDX-License-Identifier: MIT
#include "kelvo/ui/RemoveAction.h"

#include "kelvo/core/ReportTexts.h"
#include "kelvo/ui/ConfirmDeleteDlg.h"
#include "kelvo/ui/StayedDlg.h"
#include "platform/gui/MessageBox.h"

#include <string>
#include <utility>

namespace {

// Exactly 1 takes the singular; 0 reads "0 files".
std::string Counted(std::uint64_t qwCount, const char* pszOne, const char* pszMany)
{
    return std::to_string(qwCount) + " " + (qwCount == 1 ? pszOne : pszMany);
}

void Say(const std::string& text)
{
    AfxMessageBox(text.c_str(), MB_OK | MB_ICONEXCLAMATION);
}

} // namespace

// Run dereferences pTable without a test, so the host must supply a table that outlives the
// action's use.
CRemoveAction::CRemoveAction(THost host) : m_host(std::move(host)) {}

// Defaulted here, where CStayedDlg is a complete type: the unique_ptr in the header could not
// delete it from the forward declaration.
CRemoveAction::~CRemoveAction() = default;

CString CRemoveAction::ConfirmText(const CDirTable& table, const CRowRemoval::TTarget& target,
                                   const CRowRemoval::TCount& count)
{
    std::string holds = Counted(count.qwFiles, "file", "files");
    // An empty files list means the target is a whole directory, so directories are named too: "3
    // files and 1 directory". A selection of files names just the files.
    if (target.files.empty())
        holds += " and " + Counted(count.qwDirs, "directory", "directories");
    return CString("Delete " + CRowRemoval::TargetText(table, target) + " permanently?\n\n" +
                   CReportTexts::HumanBytes(count.qwBytes).str() + " (" +
                   CReportTexts::Bytes(count.qwBytes).str() + " bytes) in " + holds +
                   ".\n\nThis cannot be undone.");
}

void CRemoveAction::Run(const CRowRemoval::TTarget& target, bool bPermanent)
{
    // A refused target stops here, before anything is counted, asked or moved.
    const std::string why = CRowRemoval::Refusal(*m_host.pTable, target);
    if (!why.empty()) {
        Say(why);
        return;
    }
    if (bPermanent) {
        Delete(target);
        return;
    }
    const CRowRemoval::TOutcome outcome =
        CRowRemoval::Apply(*m_host.pTable, target, CRowRemoval::EHow::kTrash);
    // With a reason set, the run skips Finish, so neither callback hears of the failed attempt. A
    // Yes leads to Delete, which still shows its own confirmation with the figures.
    if (!outcome.strTrashReason.empty()) {
        const std::string ask = outcome.strTrashReason + "\n\nDelete " +
                                CRowRemoval::TargetText(*m_host.pTable, target) +
                                " permanently instead?";
        if (AfxMessageBox(ask.c_str(), MB_YESNO | MB_ICONEXCLAMATION) == IDYES)
            Delete(target);
        return;
    }
    Finish(outcome);
}

// The figures are counted now, by descriptors: they are what goes.
void CRemoveAction::Delete(const CRowRemoval::TTarget& target)
{
    const CRowRemoval::TCount count = CRowRemoval::Count(*m_host.pTable, target);
    CConfirmDeleteDlg dlg(ConfirmText(*m_host.pTable, target, count), m_host.pParent);
    // Apply runs after IDOK alone; closing the dialog another way leaves the table and the disk as
    // they were.
    if (dlg.DoModal() != IDOK)
        return;
    Finish(CRowRemoval::Apply(*m_host.pTable, target, CRowRemoval::EHow::kDelete));
}

void CRemoveAction::Finish(const CRowRemoval::TOutcome& outcome)
{
    // A refusal ends before the callbacks, since there is no new result to show.
    if (!outcome.strRefused.empty()) {
        Say(outcome.strRefused);
        return;
    }
    // The callbacks are optional, and calling an empty std::function would throw.
    if (m_host.tableChanged)
        m_host.tableChanged();
    if (m_host.showStatus)
        m_host.showStatus(CString(outcome.strStatus));
    if (outcome.stayed.empty())
        return;
    // Made by the first removal that leaves something and reused by later ones, so StayedList is
    // null until then.
    if (!m_pStayed)
        m_pStayed = std::make_unique<CStayedDlg>(m_host.pParent);
    m_pStayed->Show(outcome.stayed);
}
