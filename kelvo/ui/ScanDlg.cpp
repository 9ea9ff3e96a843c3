// SPDX-License-Identifier: MIT
#include "kelvo/ui/ScanDlg.h"

#include "kelvo/core/DirTable.h"
#include "kelvo/core/ReportTexts.h"
#include "kelvo/res/resource.h"
#include "platform/gui/QtConvert.h"

#include <QFontMetrics>
#include <QWidget>

namespace {

constexpr UINT_PTR kRefreshTimer = 1;

} // namespace

CScanDlg::CScanDlg(CDirTable& table, CWnd* pParent) : CDialog(IDD_SCANNING, pParent), m_table(table)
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
    const TScanProgress progress = m_table.Progress();
    SetDlgItemText(IDC_SCAN_COUNTS, CReportTexts::ScanCounts(progress));
    CWnd* pDir = GetDlgItem(IDC_SCAN_DIR);
    if (!pDir || !pDir->m_hWnd)
        return;
    // The middle goes, so that both the start and the name being read show.
    const QWidget* pLabel = pDir->m_hWnd;
    const QString path = QString::fromUtf8(progress.strDir.c_str());
    pDir->SetWindowText(FromQString(
        QFontMetrics(pLabel->font()).elidedText(path, Qt::ElideMiddle, pLabel->width())));
}

void CScanDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kRefreshTimer)
        ShowProgress();
}

// The window stays up with the partial counts until the scan has ended.
void CScanDlg::OnCancel()
{
    m_table.StopScan();
}
