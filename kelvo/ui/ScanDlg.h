// SPDX-License-Identifier: MIT
#pragma once

#include "kelvo/core/TScanProgress.h"
#include "platform/gui/Dialog.h"

#include <functional>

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
    // For a scan that is not the table's own (one directory read again).
    CScanDlg(std::function<TScanProgress()> progress, std::function<void()> stop,
             CWnd* pParent = nullptr);

    // Reads the table's progress into the live lines now.
    void ShowProgress();

protected:
    BOOL OnInitDialog() override;
    void OnCancel() override;
    void OnTimer(UINT_PTR nIDEvent) override;

private:
    std::function<TScanProgress()> m_progress;
    std::function<void()> m_stop;
};
