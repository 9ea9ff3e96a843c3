// SPDX-License-Identifier: MIT
#pragma once

#include "platform/gui/FrameWnd.h"
#include "platform/gui/StatusBar.h"

// The main window: menu, accelerators and icon of resource 128, the report
// view, and a status bar with the message pane and the lock-key panes.
class CMainFrame : public CFrameWnd
{
public:
    CStatusBar m_wndStatusBar;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    // The window's size and place are kept for the next run.
    void OnDestroy() override;
};
