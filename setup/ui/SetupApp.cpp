// SPDX-License-Identifier: MIT
#include "setup/ui/SetupApp.h"

#include "platform/gui/ResourceRegistry.h"
#include "setup/res/SetupResources.h"
#include "setup/res/SetupTexts.h"
#include "setup/ui/MainFrm.h"
#include "setup/ui/ReadingDlg.h"

// Registers the resources, reads the script under a notice, then opens the start window; a failed
// step makes InitInstance return FALSE.
CSetupApp::CSetupApp() : CWinApp(SetupTexts::kAppTitle)
{
    CResourceRegistry::SetProgram(&SetupResourceTable);
}

CSetupApp::~CSetupApp() = default;

BOOL CSetupApp::InitInstance()
{
    CReadingDlg notice;
    notice.Create();
    if (!m_script.ReadScript()) {
        notice.Close();
        return FALSE;
    }
    const BOOL bCreated = CreateMainFrame();
    notice.Close();
    return bCreated;
}

int CSetupApp::ExitInstance()
{
    // Cleared before the frame it points to is destroyed.
    m_pMainWnd = nullptr;
    m_pFrame.reset();
    return CWinApp::ExitInstance();
}

BOOL CSetupApp::CreateMainFrame()
{
    auto pFrame = std::make_unique<CMainFrame>(m_script, m_prompt);
    // Done first because the window is created visible and its painting copies the drawn options.
    pFrame->LayoutOptions();
    if (!pFrame->CreateFrame())
        return FALSE;
    // Kept only once the window exists; after a failure the local pointer destroys the frame.
    m_pFrame = std::move(pFrame);
    m_pMainWnd = m_pFrame.get();
    return TRUE;
}
