// SPDX-License-Identifier: MIT
#include "kelvo/ui/StayedDlg.h"

#include "kelvo/res/resource.h"
#include "platform/gui/Ddx.h"

// Lists paths and reasons in one window, created by the first Show and filled again by later ones.
// Creating it runs OnInitDialog, whose base call binds m_list through DoDataExchange; the columns
// can be added only after that, and the rows after the columns.
CStayedDlg::CStayedDlg(CWnd* pParent) : CDialog(IDD_STAYED, pParent) {}

void CStayedDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_STAYED_LIST, m_list);
}

BOOL CStayedDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_list.InsertColumn(0, "Not removed");
    m_list.InsertColumn(1, "Reason");
    m_list.SetColumnWidth(0, LVSCW_AUTOSIZE_USEHEADER);
    m_list.SetColumnWidth(1, LVSCW_AUTOSIZE);
    return TRUE;
}

void CStayedDlg::Show(const std::vector<std::pair<std::string, std::string>>& stayed)
{
    // When the window cannot be created, Show returns without a list.
    if (!m_hWnd && !Create(IDD_STAYED))
        return;
    m_list.DeleteAllItems();
    for (const auto& [path, reason] : stayed) {
        const int nRow = m_list.InsertItem(m_list.GetItemCount(), path.c_str());
        // InsertItem gives the new row's index, which the reason needs to land beside its path.
        m_list.SetItemText(nRow, 1, reason.c_str());
    }
    ShowWindow(SW_SHOW);
    SetForegroundWindow();
}

std::vector<std::pair<CString, CString>> CStayedDlg::Rows() const
{
    std::vector<std::pair<CString, CString>> rows;
    rows.reserve(static_cast<std::size_t>(m_list.GetItemCount()));
    for (int i = 0; i < m_list.GetItemCount(); ++i)
        rows.emplace_back(m_list.GetItemText(i, 0), m_list.GetItemText(i, 1));
    return rows;
}
