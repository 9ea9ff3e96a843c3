// SPDX-License-Identifier: MIT
#pragma once

#include "platform/gui/Dialog.h"

class CDirTable;

// The "Scanning..." window the scan shows, modeless, while it runs: what the
// scan has counted and the directory it reads, refreshed ten times a second,
// and a Stop button. Stop, Escape and the close box stop the scan; the
// window stays until the scan has ended.
class CScanDlg : public CDialog
{
public:
    // The refresh period of the live lines.
    static constexpr UINT kRefreshMs = 100;

    explicit CScanDlg(CDirTable& table, CWnd* pParent = nullptr);

    // Reads the table's progress into the live lines now.
    void ShowProgress();

protected:
    BOOL OnInitDialog() override;
    void OnCancel() override;
    void OnTimer(UINT_PTR nIDEvent) override;

private:
    CDirTable& m_table;
};
