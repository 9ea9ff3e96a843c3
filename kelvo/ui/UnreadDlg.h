// SPDX-License-Identifier: MIT
#pragma once

#include "kelvo/core/TUnread.h"
#include "platform/base/String.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/ListCtrl.h"

#include <utility>
#include <vector>

// The modeless list of the directories the last scan could not read, each
// with the system's reason ("Permission denied"). Show fills it anew; Close
// and Escape hide it.
class CUnreadDlg : public CDialog
{
public:
    explicit CUnreadDlg(CWnd* pParent);

    void Show(const std::vector<TUnread>& unread);
    // The rows as shown: path and reason.
    std::vector<std::pair<CString, CString>> Rows() const;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CListCtrl m_list;
};
