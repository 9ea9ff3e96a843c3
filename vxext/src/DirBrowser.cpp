// SPDX-License-Identifier: MIT
#include "vxext/DirBrowser.h"

#include "platform/base/CurrentDir.h"
#include "platform/base/DirListing.h"
#include "platform/gui/Ddx.h"
#include "platform/gui/DriveSource.h"
#include "vxext/res/VxResourceIds.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int kClosedFolder = 0;
constexpr int kOpenFolder = 1;

// Picture and mask of each image-list index.
struct TPicturePair
{
    UINT picture;
    UINT mask;
};
constexpr TPicturePair kPictures[6] = {
    {IDB_FOLDER_CLOSED, IDB_MASK_FOLDER_CLOSED},     {IDB_FOLDER_OPEN, IDB_MASK_FOLDER_OPEN},
    {IDB_DRIVE_REMOVABLE, IDB_MASK_DRIVE_REMOVABLE}, {IDB_DRIVE_FIXED, IDB_MASK_DRIVE_FIXED},
    {IDB_DRIVE_NETWORK, IDB_MASK_DRIVE_NETWORK},     {IDB_DRIVE_OPTICAL, IDB_MASK_DRIVE_OPTICAL},
};

// The drive kinds share their numbers with the pictures 2 to 5.
int PictureOf(CDriveList::EKind kind)
{
    const int n = static_cast<int>(kind);
    return (n >= 2 && n <= 5) ? n : kClosedFolder;
}

} // namespace

CDirBrowser::CDirBrowser(CWnd* pParent) : CDialog(IDD_DIRBROWSER, pParent)
{
    MapNotify(IDC_DIRTREE, NM_DBLCLK,
              [this](NMHDR* pNMHDR, LRESULT* pResult) { OnDblclkTree(pNMHDR, pResult); });
    MapNotify(IDC_DIRTREE, TVN_KEYDOWN,
              [this](NMHDR* pNMHDR, LRESULT* pResult) { OnKeydownTree(pNMHDR, pResult); });
    MapCommand(IDOK, [this] { TakeHighlighted(); });
    for (int i = 0; i < 6; ++i) {
        m_bmPictures[i].LoadBitmap(kPictures[i].picture);
        m_bmMasks[i].LoadBitmap(kPictures[i].mask);
    }
}

CDirBrowser::~CDirBrowser()
{
    m_pImageList.reset();
    if (m_bInitialised)
        CCurrentDir::Set(m_szStartDir.c_str());
}

// The path goes to the label only: it is kept as the bytes that were
// listed, which the label's text could not give back for every name.
void CDirBrowser::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, static_cast<int>(IDC_DIRTREE), m_Tree);
    if (!pDX->m_bSaveAndValidate)
        DDX_Text(pDX, static_cast<int>(IDC_DIRPATH), m_strPath);
}

BOOL CDirBrowser::OnInitDialog()
{
    // The label shows only paths the tree has listed.
    const std::string strStart = m_strPath.str();
    m_strPath = CString();
    CDialog::OnInitDialog();
    m_szStartDir = CCurrentDir::Get().str();
    m_bInitialised = true;
    m_Tree.ModifyStyle(0, TVS_HASBUTTONS | TVS_HASLINES | TVS_DISABLEDRAGDROP | TVS_SHOWSELALWAYS);
    m_pImageList = std::make_unique<CImageList>();
    m_pImageList->Create(16, 16, ILC_MASK | ILC_COLOR4, 6, 0);
    for (int i = 0; i < 6; ++i)
        m_pImageList->Add(&m_bmPictures[i], &m_bmMasks[i]);
    m_Tree.SetImageList(m_pImageList.get(), TVSIL_NORMAL);
    AddDrives();
    OpenAt(strStart);
    return TRUE;
}

void CDirBrowser::AddDrives()
{
    for (const CDriveList::TDrive& drive : CDriveSource::List()) {
        const int nPicture = PictureOf(drive.kind);
        m_Tree.InsertItem(drive.mountPoint.c_str(), nPicture, nPicture, TVI_ROOT, TVI_LAST);
    }
}

namespace {

// The names of an absolute path, "." and empty ones left out, ".." taking
// the one before it away.
std::vector<std::string> NamesOf(const std::string& path)
{
    std::vector<std::string> names;
    std::size_t nStart = 0;
    while (nStart <= path.size()) {
        std::size_t nEnd = path.find('/', nStart);
        if (nEnd == std::string::npos)
            nEnd = path.size();
        std::string name = path.substr(nStart, nEnd - nStart);
        if (name == "..") {
            if (!names.empty())
                names.pop_back();
        } else if (!name.empty() && name != ".") {
            names.push_back(std::move(name));
        }
        nStart = nEnd + 1;
    }
    return names;
}

} // namespace

// The drive whose mount point is the longest start of the path, with the
// number of the path's names it covers; null when none is.
HTREEITEM CDirBrowser::DriveHolding(const std::string& path, std::size_t& nLength) const
{
    const std::vector<std::string> names = NamesOf(path);
    HTREEITEM hBest = nullptr;
    for (HTREEITEM h = m_Tree.GetRootItem(); h; h = m_Tree.GetNextSiblingItem(h)) {
        const std::vector<std::string> mount = NamesOf(m_Tree.GetItemText(h).str());
        const bool bHolds =
            mount.size() <= names.size() && std::equal(mount.begin(), mount.end(), names.begin());
        if (bHolds && (!hBest || mount.size() > nLength)) {
            hBest = h;
            nLength = mount.size();
        }
    }
    return hBest;
}

HTREEITEM CDirBrowser::ChildNamed(HTREEITEM hParent, const std::string& name) const
{
    for (HTREEITEM h = m_Tree.GetChildItem(hParent); h; h = m_Tree.GetNextSiblingItem(h)) {
        if (m_Tree.GetItemText(h).str() == name)
            return h;
    }
    return nullptr;
}

// Selects the node of path, entering and opening every node on the way and
// the last one, so the keys work from there at once. A name the tree does
// not show (hidden, a link, gone) ends the way at its parent.
void CDirBrowser::OpenAt(const std::string& path)
{
    const std::string absolute =
        (path.empty() || path[0] == '/') ? path : CCurrentDir::Get().str() + "/" + path;
    std::size_t nLength = 0;
    HTREEITEM hItem = absolute.empty() ? nullptr : DriveHolding(absolute, nLength);
    if (!hItem) {
        m_Tree.SelectItem(m_Tree.GetRootItem());
        return;
    }
    const std::vector<std::string> names = NamesOf(absolute);
    for (std::size_t i = nLength;; ++i) {
        m_Tree.SelectItem(hItem);
        EnterNode(hItem);
        m_Tree.Expand(hItem, TVE_EXPAND);
        SetFolderPicture(hItem, true);
        HTREEITEM hChild = i < names.size() ? ChildNamed(hItem, names[i]) : nullptr;
        if (!hChild)
            break;
        hItem = hChild;
    }
    m_Tree.EnsureVisible(hItem);
}

// Works on the selected node wherever the double-click landed (below the
// nodes too, where the tree opens nothing); the tree expands or collapses the
// node under the mouse afterwards.
void CDirBrowser::OnDblclkTree(NMHDR* /*pNMHDR*/, LRESULT* pResult)
{
    *pResult = 0;
    HTREEITEM hItem = m_Tree.GetSelectedItem();
    if (!hItem)
        return;
    const bool bExpanded = m_Tree.GetItemState(hItem, TVIS_EXPANDED) != 0;
    if (m_listed.count(hItem) == 0)
        EnterNode(hItem);
    SetFolderPicture(hItem, !bExpanded);
}

// Right opens the selected node, listing it first when it never was; Left
// closes it. The tree moves the selection itself when there is nothing to
// open or close.
void CDirBrowser::OnKeydownTree(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    HTREEITEM hItem = m_Tree.GetSelectedItem();
    if (!hItem)
        return;
    const bool bExpanded = m_Tree.GetItemState(hItem, TVIS_EXPANDED) != 0;
    if (reinterpret_cast<const NMTVKEYDOWN*>(pNMHDR)->wVKey == VK_RIGHT) {
        if (m_listed.count(hItem) == 0)
            EnterNode(hItem);
        SetFolderPicture(hItem, true);
    } else if (bExpanded) {
        SetFolderPicture(hItem, false);
    }
}

void CDirBrowser::SetFolderPicture(HTREEITEM hItem, bool bOpen)
{
    if (IsDrive(hItem))
        return;
    const int nPicture = bOpen ? kOpenFolder : kClosedFolder;
    m_Tree.SetItemImage(hItem, nPicture, nPicture);
}

// OK and Return take the node the user sees highlighted, listed or not.
void CDirBrowser::TakeHighlighted()
{
    if (HTREEITEM hItem = m_Tree.GetSelectedItem())
        m_strPath = PathOf(hItem);
    OnOK();
}

// A directory that cannot be entered gets no children, but its path is
// still shown and is what OK returns.
void CDirBrowser::EnterNode(HTREEITEM hItem)
{
    m_listed.insert(hItem);
    m_strPath = PathOf(hItem);
    if (CCurrentDir::Set(m_strPath))
        AddDirsToTree();
    UpdateData(FALSE);
}

// Node texts joined by "/" with a "/" at the end; a drive's mount point
// that ends in "/" (the root) gets no second one.
CString CDirBrowser::PathOf(HTREEITEM hItem) const
{
    CString path;
    for (HTREEITEM h = hItem; h; h = m_Tree.GetParentItem(h)) {
        const CString text = m_Tree.GetItemText(h);
        const bool bHasSlash = text.GetLength() > 0 && text[text.GetLength() - 1] == '/';
        path = text + (bHasSlash ? "" : "/") + path;
    }
    return path;
}

bool CDirBrowser::IsDrive(HTREEITEM hItem) const
{
    return m_Tree.GetParentItem(hItem) == nullptr;
}

void CDirBrowser::AddDirsToTree()
{
    HTREEITEM hParent = m_Tree.GetSelectedItem();
    if (!hParent)
        hParent = TVI_ROOT;
    CDirListing listing;
    if (listing.Open(".")) {
        CDirListing::TEntry entry;
        while (listing.Next(entry)) {
            if (entry.bIsDir && entry.pszName[0] != '.')
                m_Tree.InsertItem(entry.pszName, kClosedFolder, kClosedFolder, hParent, TVI_LAST);
        }
    }
    m_Tree.SortChildren(hParent);
}
