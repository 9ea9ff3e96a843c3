#include "setup/ui/SetupApp.h"

#include "platform/gui/MessageBox.h"
#include "platform/gui/ResourceRegistry.h"
#include "setup/res/SetupResources.h"
#include "setup/res/SetupTexts.h"
#include "setup/ui/MainFrm.h"
#include "setup/ui/ReadingDlg.h"

CSetupApp::CSetupApp()
    : CWinApp(SetupTexts::kAppTitle), CSetupScript(static_cast<CSetupPrompt&>(*this))
{
    ResourceRegistry::SetProgram(&SetupResourceTable);
}

CSetupApp::~CSetupApp() = default;

BOOL CSetupApp::InitInstance()
{
    CReadingDlg notice;
    notice.Create();
    if (!ReadScript()) {
        notice.Close();
        return FALSE;
    }
    const BOOL bCreated = CreateMainFrame();
    notice.Close();
    return bCreated;
}

int CSetupApp::ExitInstance()
{
    m_pMainWnd = nullptr;
    m_pFrame.reset();
    return CWinApp::ExitInstance();
}

BOOL CSetupApp::CreateMainFrame()
{
    auto pFrame = std::make_unique<CMainFrame>();
    pFrame->LayoutOptions();
    if (!pFrame->CreateFrame())
        return FALSE;
    m_pFrame = std::move(pFrame);
    m_pMainWnd = m_pFrame.get();
    return TRUE;
}

void CSetupApp::ShowMessage(const CString& strText)
{
    AfxMessageBox(strText.c_str(), MB_OK);
}

BOOL CSetupApp::AskYesNo(const CString& strText)
{
    return AfxMessageBox(strText.c_str(), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

CSetupApp* SetupApp()
{
    return static_cast<CSetupApp*>(AfxGetApp());
}
