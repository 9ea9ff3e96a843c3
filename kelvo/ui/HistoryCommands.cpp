// SPDX-License-Identifier: MIT
#include "kelvo/ui/HistoryCommands.h"

#include "kelvo/core/DirTable.h"
#include "kelvo/res/resource.h"
#include "kelvo/ui/CompareDlg.h"
#include "kelvo/ui/ViewHistory.h"
#include "platform/gui/CmdUI.h"
#include "platform/gui/MessageBox.h"

// The lambdas hold this and references to the history and the table, so the commands may run only
// while this object and both of those live. Each update lambda asks for the state anew, so check
// marks and enabling follow the history without being told.
std::vector<TViewCommand> CHistoryCommands::Commands()
{
    CViewHistory& history = *m_host.pHistory;
    const CDirTable& table = *m_host.pTable;
    const auto changing = [this](CCmdUI* pCmdUI) { pCmdUI->Enable(m_host.canChangeTable()); };
    return {{ID_KEEP_HISTORY, [&history] { history.SetKeeping(!history.IsKeeping()); },
             [&history](CCmdUI* pCmdUI) { pCmdUI->SetCheck(history.IsKeeping() ? 1 : 0); }},
            {ID_SHOW_CHANGES, [this] { OnShowChanges(); },
             [changing, &history](CCmdUI* pCmdUI) {
                 changing(pCmdUI);
                 pCmdUI->SetCheck(history.IsShowingChanges() ? 1 : 0);
             }},
            {ID_SORT_BY_GROWTH, [this] { OnSortByGrowth(); },
             [&table, &history](CCmdUI* pCmdUI) {
                 // Growth is measured against a baseline, so the command needs a comparison as
                 // well as a table that can be sorted.
                 pCmdUI->Enable(table.CanSort() && history.IsCompared());
             }},
            {ID_COMPARE_WITH, [this] { OnCompareWith(); },
             [this, &table](CCmdUI* pCmdUI) {
                 pCmdUI->Enable(m_host.canChangeTable() && table.GetDirCount() > 0);
             }},
            {ID_CLEAR_HISTORY, [this] { OnClearHistory(); }, changing}};
}

// Does nothing unless the table reports kByKey, the mode this class takes for its growth order, so
// a name or size order the user picked stays.
void CHistoryCommands::KeepGrowthOrder()
{
    if (m_host.pTable->GetSortMode() == CDirTable::kByKey)
        SortByGrowth();
}

void CHistoryCommands::OnShowChanges()
{
    m_host.pHistory->SetShowingChanges(!m_host.pHistory->IsShowingChanges());
    m_host.compared();
}

void CHistoryCommands::OnSortByGrowth()
{
    SortByGrowth();
    m_host.reordered();
}

void CHistoryCommands::SortByGrowth()
{
    const CViewHistory& history = *m_host.pHistory;
    if (!history.IsCompared())
        return;
    CDirTable& table = *m_host.pTable;
    // The strict comparison puts the largest growth first and gives equal rows no order of their
    // own, which is what lets the stable sort keep their earlier order.
    table.SortStably([&history, &table](int a, int b) {
        return history.Growth(table, a) > history.Growth(table, b);
    });
}

void CHistoryCommands::OnCompareWith()
{
    CViewHistory& history = *m_host.pHistory;
    CCompareDlg dlg(history.ComparableScans(), m_host.pTable->TotalBytes(), m_host.sizeStyle(),
                    m_host.pView);
    // A choice of 0 counts as no choice, even after OK.
    const bool bChosen = dlg.DoModal() == IDOK && dlg.m_nChosen != 0;
    // Rows are sorted again before compared() runs, so the lines are refreshed from the final
    // order.
    if (bChosen && history.CompareWith(dlg.m_nChosen, *m_host.pTable) &&
        m_host.pTable->GetSortMode() == CDirTable::kByKey)
        OnSortByGrowth();
    // Runs for a failed comparison too, since the attempt may have changed what the history shows.
    if (bChosen)
        m_host.compared();
    history.ReportFault();
}

void CHistoryCommands::OnClearHistory()
{
    if (AfxMessageBox("Remove every saved scan from the scan history?",
                      MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    m_host.pHistory->Clear();
    m_host.compared();
    m_host.pHistory->ReportFault();
}
