// SPDX-License-Identifier: MIT
#include "kelvo/ui/CompareDlg.h"

#include "kelvo/history/HistoryTime.h"
#include "kelvo/history/ReportChange.h"
#include "kelvo/res/resource.h"
#include "platform/gui/Ddx.h"

#include <utility>

// Lists saved scans against the current total and keeps the id of the one picked. OnInitDialog
// adds one row per scan in the order of m_scans, and OnOK relies on that by using the row number
// as an index into the same vector. Sorting the rows alone would therefore pick the wrong scan.
CCompareDlg::CCompareDlg(std::vector<THistoryScan> scans, std::uint64_t qwTotal,
                         CReportTexts::ESizeStyle style, CWnd* pParent)
    : CDialog(IDD_COMPARE, pParent), m_scans(std::move(scans)), m_qwTotal(qwTotal), m_style(style)
{
}

void CCompareDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_COMPARE_LIST, m_list);
}

BOOL CCompareDlg::OnInitDialog()
{
    // The base call runs DoDataExchange, which binds m_list to its control, so the columns can
    // only go in after it.
    CDialog::OnInitDialog();
    m_list.InsertColumn(0, "Scan of");
    m_list.InsertColumn(1, "Total");
    m_list.InsertColumn(2, "Change since");
    for (const THistoryScan& scan : m_scans) {
        const int nRow =
            m_list.InsertItem(m_list.GetItemCount(), CHistoryTime::Local(scan.strStarted).c_str());
        m_list.SetItemText(nRow, 1, CReportTexts::Size(scan.qwTotal, m_style));
        m_list.SetItemText(nRow, 2, CReportChange::Shown(m_qwTotal, scan.qwTotal, m_style).c_str());
    }
    for (int nCol = 0; nCol < 3; ++nCol)
        m_list.SetColumnWidth(nCol, LVSCW_AUTOSIZE_USEHEADER);
    // Marks the first row, so that OK without another choice takes the first scan.
    m_list.SetSelectionMark(0);
    return TRUE;
}

void CCompareDlg::OnOK()
{
    const int nRow = m_list.GetSelectionMark();
    // A mark outside the scans, as with an empty list, gives 0.
    m_nChosen = nRow >= 0 && nRow < static_cast<int>(m_scans.size())
                    ? m_scans[static_cast<std::size_t>(nRow)].nId
                    : 0;
    CDialog::OnOK();
}

std::vector<std::vector<CString>> CCompareDlg::Rows() const
{
    std::vector<std::vector<CString>> rows;
    rows.reserve(static_cast<std::size_t>(m_list.GetItemCount()));
    for (int i = 0; i < m_list.GetItemCount(); ++i)
        rows.push_back(
            {m_list.GetItemText(i, 0), m_list.GetItemText(i, 1), m_list.GetItemText(i, 2)});
    return rows;
}
