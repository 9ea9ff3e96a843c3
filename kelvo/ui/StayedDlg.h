// SPDX-License-Identifier: MIT
#pragma once

#include "platform/base/String.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/ListCtrl.h"

#include <string>
#include <utility>
#include <vector>

// The modeless list of what a removal had to leave, each with the reason
// ("Permission denied", "Cannot delete a mount point"). Show fills it anew;
// Close and Escape hide it.
class CStayedDlg : public CDialog
{
public:
    explicit CStayedDlg(CWnd* pParent);

    void Show(const std::vector<std::pair<std::string, std::string>>& stayed);
    // The rows as shown: path and reason.
    std::vector<std::pair<CString, CString>> Rows() const;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CListCtrl m_list;
};
