// SPDX-License-Identifier: MIT
#pragma once

#include "kelvo/core/RowRemoval.h"
#include "platform/base/String.h"

#include <functional>
#include <memory>

class CDirTable;
class CStayedDlg;
class CWnd;

// Move to Trash and Delete in the window, for a directory of the report or
// for files directly inside one (the files window's selection): refusals
// and the changed-since-the-scan check as message boxes, the confirmation of
// a permanent deletion, deletion offered where the trash cannot take the
// target, the list of what stayed, and the status bar's text.
//
//     CRemoveAction action({.pParent = this, .pTable = &table, ...});
//     action.Run({nIndex}, false);                 // Delete: to the trash
//     action.Run({nIndex, {"a.iso", "b.iso"}}, true); // Shift+Delete
class CRemoveAction
{
public:
    struct THost
    {
        CWnd* pParent = nullptr;
        CDirTable* pTable = nullptr;
        // After the table was edited: rows went or changed.
        std::function<void()> tableChanged = {};
        std::function<void(const CString&)> showStatus = {};
    };

    explicit CRemoveAction(THost host);
    ~CRemoveAction();
    CRemoveAction(const CRemoveAction&) = delete;
    CRemoveAction& operator=(const CRemoveAction&) = delete;

    // bPermanent: delete after the confirmation; else move to the trash.
    void Run(const CRowRemoval::TTarget& target, bool bPermanent);
    // The list of what the last removal left, once one left something.
    CStayedDlg* StayedList() const { return m_pStayed.get(); }

    // The confirmation's text: what goes, how much, "This cannot be undone."
    static CString ConfirmText(const CDirTable& table, const CRowRemoval::TTarget& target,
                               const CRowRemoval::TCount& count);

private:
    void Delete(const CRowRemoval::TTarget& target);
    void Finish(const CRowRemoval::TOutcome& outcome);

    THost m_host;
    std::unique_ptr<CStayedDlg> m_pStayed;
};
