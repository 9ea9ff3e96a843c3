// SPDX-License-Identifier: MIT
#pragma once

#include "platform/gui/Bitmap.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/ImageList.h"
#include "platform/gui/TreeCtrl.h"
#include "vxext/VxExt.h"

#include <memory>
#include <set>
#include <string>

// A modal dialog for choosing a directory. The top level of its tree lists
// the drives (mount points); a double-click on a node, or Right, lists its
// subdirectories the first time, makes it the process's current directory
// and shows its path, which ends in "/"; a node is never listed twice. Left
// closes a node. The dialog opens on the node of the path in m_strPath
// (relative to the current directory), listing the nodes on the way to it,
// or as far down as the tree goes; with no path, or one on no drive, on the
// first drive. After OK (or Return), m_strPath is the path of the
// highlighted node, or the path listed last when none is highlighted.
// Destroying the object makes the directory that was current when the
// dialog opened current again.
class VXEXT_API CDirBrowser : public CDialog
{
public:
    explicit CDirBrowser(CWnd* pParent = nullptr);
    ~CDirBrowser() override;

    // Adds the subdirectories of the current directory under the selected
    // node (the top level when none is selected), sorted by name with
    // letter case ignored.
    void AddDirsToTree();

    CString m_strPath; // in: where to open; out: the chosen path, ending in "/"

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnDblclkTree(NMHDR* pNMHDR, LRESULT* pResult);

    CTreeCtrl m_Tree;

private:
    VXEXT_LOCAL void AddDrives();
    VXEXT_LOCAL CString PathOf(HTREEITEM hItem) const;
    VXEXT_LOCAL void EnterNode(HTREEITEM hItem);
    VXEXT_LOCAL HTREEITEM ChildNamed(HTREEITEM hParent, const std::string& name) const;
    VXEXT_LOCAL HTREEITEM DriveHolding(const std::string& path, std::size_t& nLength) const;
    VXEXT_LOCAL void OpenAt(const std::string& path);
    VXEXT_LOCAL bool IsDrive(HTREEITEM hItem) const;
    VXEXT_LOCAL void OnKeydownTree(NMHDR* pNMHDR, LRESULT* pResult);
    VXEXT_LOCAL void SetFolderPicture(HTREEITEM hItem, bool bOpen);
    VXEXT_LOCAL void TakeHighlighted();

    std::unique_ptr<CImageList> m_pImageList;
    CBitmap m_bmPictures[6]; // in image-list order
    CBitmap m_bmMasks[6];
    std::string m_szStartDir; // current at initialisation; restored at destruction
    bool m_bInitialised = false;
    std::set<HTREEITEM> m_listed; // the nodes whose subdirectories were added
};
