// SPDX-License-Identifier: MIT
#include "kelvo/ui/ScanDlg.h"

#include "kelvo/core/DirTable.h"
#include "kelvo/core/ReportTexts.h"
#include "kelvo/res/resource.h"

#include <utility>

namespace {

constexpr UINT_PTR kRefreshTimer = 1;

} // namespace

CScanDlg::CScanDlg(CDirTable& table, CWnd* pParent)
    : CScanDlg([&table] { return table.Progress(); }, [&table] { table.StopScan(); }, pParent)
{
}

CScanDlg::CScanDlg(std::function<TScanProgress()> progress, std::function<void()> stop,
                   CWnd* pParent)
    : CDialog(IDD_SCANNING, pParent), m_progress(std::move(progress)), m_stop(std::move(stop))
{
}

BOOL CScanDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    ShowProgress();
    SetTimer(kRefreshTimer, kRefreshMs);
    return TRUE;
}

void CScanDlg::ShowProgress()
{
    const TScanProgress progress = m_progress();
    SetDlgItemText(IDC_SCAN_COUNTS, CReportTexts::ScanCounts(progress));
    // The item loses the path's middle, so that both its start and the name
    // being read show.
    SetDlgItemText(IDC_SCAN_DIR, progress.strDir.c_str());
}

void CScanDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kRefreshTimer)
        ShowProgress();
}

// The window stays up with the partial counts until the scan has ended.
void CScanDlg::OnCancel()
{
    m_stop();
}
