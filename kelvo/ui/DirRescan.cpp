// SPDX-License-Identifier: MIT
#include "kelvo/ui/DirRescan.h"

#include "kelvo/core/DrainPacer.h"
#include "kelvo/res/resource.h"
#include "kelvo/ui/ScanDlg.h"
#include "platform/gui/MessageQueue.h"

#include <optional>

// Runs a rescan through m_edit while a scanning window follows its progress and can stop it. The
// window is built in the started callback, and the pacer after it, so both exist before the file
// and directory callbacks drain the queue. Both are locals and go when Run returns.
BOOL CDirRescan::Run(CDirTable& table, int nIndex, CWnd* pParent,
                     std::chrono::milliseconds drainInterval)
{
    // Draining the queue can dispatch a command that calls Run again; that inner call ends here.
    if (m_bRunning)
        return FALSE;
    m_bRunning = true;
    std::optional<CScanDlg> dlgScan;
    std::optional<CDrainPacer> drain;
    // Dereferences drain, so it may only be called after started has filled it.
    const auto pace = [&drain] { (*drain)(); };
    const BOOL bDone =
        m_edit.Rescan(table, nIndex,
                      {.started =
                           [&] {
                               dlgScan.emplace([this] { return m_edit.RescanProgress(); },
                                               [this] { m_edit.StopRescan(); }, pParent);
                               dlgScan->Create(IDD_SCANNING, pParent);
                               CMessageQueue::Drain();
                               drain.emplace(&CMessageQueue::Drain, drainInterval);
                           },
                       .afterFile = pace,
                       .afterDir = pace});
    m_bRunning = false;
    return bDone;
}
