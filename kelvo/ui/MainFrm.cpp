// SPDX-License-Identifier: MIT
#include "kelvo/ui/MainFrm.h"

#include "kelvo/res/SettingsSections.h"
#include "kelvo/res/resource.h"
#include "platform/gui/Trace.h"
#include "platform/gui/WinApp.h"
#include "platform/gui/WindowPlacement.h"

namespace {

// Gives the main window its status bar and carries its placement from one run to the next:
// OnCreate restores what OnDestroy saved under the same section and key, and both skip this when
// there is no application or settings profile.
constexpr const char* kPlacement = "Window";
constexpr DWORD kStatusBarStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP;

const UINT kIndicators[] = {
    ID_SEPARATOR,
    ID_INDICATOR_CAPS,
    ID_INDICATOR_NUM,
    ID_INDICATOR_SCRL,
};

} // namespace

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // Returning -1 makes the creation of the window fail, so the frame does not open without its
    // status bar.
    if (!m_wndStatusBar.Create(this, kStatusBarStyle, AFX_IDW_STATUS_BAR) ||
        !m_wndStatusBar.SetIndicators(kIndicators, sizeof(kIndicators) / sizeof(UINT))) {
        TRACE("Failed to create status bar\n");
        return -1;
    }
    if (const CWinApp* pApp = AfxGetApp(); pApp && pApp->GetProfile())
        CWindowPlacement::Restore(this, *pApp->GetProfile(), SettingsSections::kSettings,
                                  kPlacement);
    return 0;
}

void CMainFrame::OnDestroy()
{
    // Comes before the base handler, while the window can still be measured.
    if (const CWinApp* pApp = AfxGetApp(); pApp && pApp->GetProfile())
        CWindowPlacement::Save(this, *pApp->GetProfile(), SettingsSections::kSettings, kPlacement);
    CFrameWnd::OnDestroy();
}
