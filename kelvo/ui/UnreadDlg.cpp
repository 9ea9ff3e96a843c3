// SPDX-License-Identifier: MIT
#include "kelvo/ui/UnreadDlg.h"

#include "kelvo/res/resource.h"
#include "platform/gui/Ddx.h"

// Creates the dialog's window on the first Show and uses the same one while it exists, so each
// later Show only replaces the rows and brings it forward. Rows reads the texts back from the list
// control, the one place they are held.
CUnreadDlg::CUnreadDlg(CWnd* pParent) : CDialog(IDD_UNREAD, pParent) {}

void CUnreadDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_UNREAD_LIST, m_list);
}

// The path takes the width the reason leaves.
BOOL CUnreadDlg::OnInitDialog()
{
    // The base call runs DoDataExchange, which ties m_list to its control; the columns need that
    // done.
    CDialog::OnInitDialog();
    m_list.InsertColumn(0, "Directory");
    m_list.InsertColumn(1, "Reason");
    m_list.SetColumnWidth(0, LVSCW_AUTOSIZE_USEHEADER);
    m_list.SetColumnWidth(1, LVSCW_AUTOSIZE);
    return TRUE;
}

void CUnreadDlg::Show(const std::vector<TUnread>& unread)
{
    // A failed Create leaves before m_list is touched.
    if (!m_hWnd && !Create(IDD_UNREAD))
        return;
    m_list.DeleteAllItems();
    for (const TUnread& dir : unread) {
        const int nRow = m_list.InsertItem(m_list.GetItemCount(), dir.strPath.c_str());
        m_list.SetItemText(nRow, 1, dir.Reason());
    }
    ShowWindow(SW_SHOW);
    SetForegroundWindow();
}

std::vector<std::pair<CString, CString>> CUnreadDlg::Rows() const
{
    std::vector<std::pair<CString, CString>> rows;
    rows.reserve(static_cast<std::size_t>(m_list.GetItemCount()));
    for (int i = 0; i < m_list.GetItemCount(); ++i)
        rows.emplace_back(m_list.GetItemText(i, 0), m_list.GetItemText(i, 1));
    return rows;
}
