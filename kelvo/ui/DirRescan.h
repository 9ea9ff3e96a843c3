// SPDX-License-Identifier: MIT
#pragma once

#include "kelvo/core/TableEdit.h"
#include "platform/base/Types.h"

#include <chrono>

class CDirTable;
class CWnd;

// Rescan This Directory: reads one directory of the table again with the
// table's scan options, showing the scanning window with its Stop as a full
// scan does and draining the queue meanwhile, and splices the result in.
class CDirRescan
{
public:
    // nIndex: the directory's scan-order index; the queue is drained once
    // drainInterval has passed. FALSE leaves the table as it was: Stop, or
    // the directory could not be entered.
    BOOL Run(CDirTable& table, int nIndex, CWnd* pParent, std::chrono::milliseconds drainInterval);
    // For the frame's closing: ends a running rescan, keeping the table.
    void Stop() { m_edit.StopRescan(); }
    bool IsRunning() const { return m_bRunning; }

private:
    CTableEdit m_edit;
    bool m_bRunning = false;
};
