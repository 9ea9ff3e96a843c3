// SPDX-License-Identifier: MIT
#pragma once

#include "kelvo/core/FileListing.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/VirtualListCtrl.h"

#include <functional>
#include <string>
#include <vector>

// The modeless window of the files directly in one directory, with the
// directory's path as its caption: name, size, modified time and type, the
// largest first; a header click sorts by its column, a second click turns
// the order round. Move to Trash (Delete) and Delete... (Shift+Delete) hand
// the selected files' names to the owner's handler, and are off while there
// is none. Close and Escape destroy the window.
class CFilesWnd : public CDialog
{
public:
    // names: the selected files' own names in the directory (not escaped);
    // bPermanent: Delete... rather than Move to Trash.
    using TActionHandler =
        std::function<void(const std::vector<std::string>& names, bool bPermanent)>;

    // listing: read already, so that a directory that cannot be listed
    // opens no window.
    CFilesWnd(CWnd* pParent, CFileListing listing);

    // Builds and shows the window; FALSE when it cannot be made.
    BOOL Open();
    void SetActionHandler(TActionHandler handler);
    // Reads the directory again (after the owner acted on it) in the same
    // order; the status line tells when it can no longer be listed.
    void Reload();

    const CFileListing& Listing() const { return m_listing; }
    CVirtualListCtrl& List() { return m_list; }
    std::vector<std::string> SelectedNames() const;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override {} // Enter opens nothing
    void OnCancel() override;

private:
    void ShowListing(bool bListed);
    void OnColumnClick(const NMLISTVIEW& column);
    void OnListKey(const NMLVKEYDOWN& key);
    void Act(bool bPermanent);
    void EnableActions();

    CFileListing m_listing;
    CVirtualListCtrl m_list;
    TActionHandler m_actionHandler; // empty until the owner sets one
};
