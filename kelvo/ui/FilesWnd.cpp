// SPDX-License-Identifier: MIT
#include "kelvo/ui/FilesWnd.h"

#include "kelvo/res/resource.h"
#include "platform/gui/Ddx.h"
#include "platform/gui/Keys.h"

#include <utility>

namespace {

// Pixels; the name takes what the others leave.
constexpr int kSizeWidth = 110;
constexpr int kModifiedWidth = 140;
constexpr int kTypeWidth = 110;

} // namespace

CFilesWnd::CFilesWnd(CWnd* pParent, CFileListing listing)
    : CDialog(IDD_FILES, pParent), m_listing(std::move(listing))
{
    MapNotify(IDC_FILES_LIST, LVN_COLUMNCLICK, [this](NMHDR* pHeader, LRESULT* /*pResult*/) {
        OnColumnClick(*reinterpret_cast<const NMLISTVIEW*>(pHeader));
    });
    MapNotify(IDC_FILES_LIST, LVN_KEYDOWN, [this](NMHDR* pHeader, LRESULT* /*pResult*/) {
        OnListKey(*reinterpret_cast<const NMLVKEYDOWN*>(pHeader));
    });
    // The buttons depend on the selection, so each item change sets them again.
    MapNotify(IDC_FILES_LIST, LVN_ITEMCHANGED,
              [this](NMHDR* /*pHeader*/, LRESULT* /*pResult*/) { EnableActions(); });
    MapCommand(IDC_FILES_TRASH, [this] { Act(false); });
    MapCommand(IDC_FILES_DELETE, [this] { Act(true); });
}

// Create runs OnInitDialog, which binds and fills m_list, so the list can take the focus
// afterwards.
BOOL CFilesWnd::Open()
{
    if (!Create(IDD_FILES))
        return FALSE;
    ShowWindow(SW_SHOW);
    SetForegroundWindow();
    m_list.SetFocus();
    return TRUE;
}

void CFilesWnd::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FILES_LIST, m_list);
}

BOOL CFilesWnd::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(m_listing.Path().c_str());
    m_list.InsertColumn("Name");
    m_list.InsertColumn("Size", LVCFMT_RIGHT, kSizeWidth);
    m_list.InsertColumn("Modified", LVCFMT_LEFT, kModifiedWidth);
    m_list.InsertColumn("Type", LVCFMT_LEFT, kTypeWidth);
    // The list asks for each cell's text by row and column instead of storing it, so a new order
    // in m_listing needs no rows rewritten.
    m_list.SetTextSource(
        [this](int nItem, int nSubItem) { return m_listing.Text(nItem, nSubItem); });
    ShowListing(true);
    return TRUE;
}

// A modeless window must be destroyed; the base version would only end a modal dialog. The object
// itself stays with its owner.
void CFilesWnd::OnCancel()
{
    DestroyWindow();
}

// Works before or after the window exists; the buttons are updated at once if it does.
void CFilesWnd::SetActionHandler(TActionHandler handler)
{
    m_actionHandler = std::move(handler);
    EnableActions();
}

void CFilesWnd::Reload()
{
    // A failed read passes false, which empties the list and leaves the listing's message in the
    // status line.
    ShowListing(m_listing.Read());
}

// bListed: false shows no rows, only why.
void CFilesWnd::ShowListing(bool bListed)
{
    // Reload may be called on a window already closed, which has no controls to fill.
    if (!m_hWnd)
        return;
    m_list.SetItemCount(bListed ? m_listing.GetCount() : 0);
    m_list.SetSortIndicator(m_listing.SortColumn(), m_listing.IsAscending());
    SetDlgItemText(IDC_FILES_STATUS, m_listing.Message());
    EnableActions();
}

void CFilesWnd::OnColumnClick(const NMLISTVIEW& column)
{
    m_listing.SortBy(column.iSubItem);
    ShowListing(true);
}

void CFilesWnd::OnListKey(const NMLVKEYDOWN& key)
{
    // GetKeyState is negative while the key is down, so Shift+Delete passes true and Delete alone
    // false.
    if (key.wVKey == VK_DELETE)
        Act(GetKeyState(VK_SHIFT) < 0);
}

std::vector<std::string> CFilesWnd::SelectedNames() const
{
    std::vector<std::string> names;
    for (const int nItem : m_list.GetSelectedItems())
        names.push_back(m_listing.NameAt(nItem));
    return names;
}

void CFilesWnd::Act(bool bPermanent)
{
    // The Delete key gets here even when the buttons are disabled, so both conditions are tested
    // again.
    if (!m_actionHandler || !m_list.HasSelection())
        return;
    // The names are copied out first, so the handler may call Reload without changing the list it
    // was given.
    m_actionHandler(SelectedNames(), bPermanent);
}

void CFilesWnd::EnableActions()
{
    if (!m_hWnd)
        return;
    // Both a handler and a selection are needed; either one missing turns both buttons off.
    const BOOL bEnable = m_actionHandler && m_list.HasSelection();
    for (const int nID : {IDC_FILES_TRASH, IDC_FILES_DELETE})
        if (CWnd* pButton = GetDlgItem(nID))
            pButton->EnableWindow(bEnable);
}
