#include "kelvo/ui/Kelvo.h"

#include "kelvo/res/KelvoResources.h"
#include "kelvo/res/resource.h"
#include "kelvo/ui/KelvoCommandLineInfo.h"
#include "kelvo/ui/KelvoDoc.h"
#include "kelvo/ui/KelvoView.h"
#include "kelvo/ui/MainFrm.h"
#include "platform/gui/Menu.h"
#include "platform/gui/ResourceRegistry.h"

namespace {

constexpr const char* kRegistryKey = "Quillan";
constexpr const char* kHelpFile = ":/kelvo/help.html";
constexpr int kFileMenu = 0;
constexpr UINT kFirstRecentItem = 2; // below the File menu's first separator

// The title from the program's string table, which is registered first.
CString AppTitle()
{
    ResourceRegistry::SetProgram(&KelvoResources);
    CString strTitle;
    ResourceRegistry::LoadString(AFX_IDS_APP_TITLE, strTitle);
    return strTitle;
}

} // namespace

CKelvoApp::CKelvoApp() : CWinApp(AppTitle()) {}

CKelvoApp::~CKelvoApp() = default;

BOOL CKelvoApp::InitInstance()
{
    SetRegistryKey(kRegistryKey);
    m_pszHelpFilePath = kHelpFile;
    m_pDocTemplate = CSingleDocTemplate::Make<CKelvoDoc, CMainFrame, CKelvoView>(IDR_MAINFRAME);
    CKelvoCommandLineInfo cmdInfo;
    cmdInfo.ParseCommandLine(m_argc, m_argv);
    m_strStartPath = cmdInfo.m_strPath;
    Load(*GetProfile());
    return m_pDocTemplate->ProcessShellCommand(cmdInfo);
}

int CKelvoApp::ExitInstance()
{
    if (GetProfile())
        Save(*GetProfile());
    m_pDocTemplate.reset();
    return CWinApp::ExitInstance();
}

BOOL CKelvoApp::OnCmdMsg(UINT nID, int /*nCode*/)
{
    if (nID != ID_APP_ABOUT)
        return FALSE;
    OnAppAbout();
    return TRUE;
}

void CKelvoApp::AddRecentPath(CString strPath)
{
    AddPath(strPath);
    if (m_pMainWnd)
        RebuildRecentMenu();
}

void CKelvoApp::MoveRecentToTop(int nIndex)
{
    MoveToTop(nIndex);
    RebuildRecentMenu();
}

void CKelvoApp::RebuildRecentMenu()
{
    auto* pFrame = dynamic_cast<CFrameWnd*>(m_pMainWnd);
    CMenu* pFile = pFrame && pFrame->GetMenu() ? pFrame->GetMenu()->GetSubMenu(kFileMenu) : nullptr;
    if (!pFile)
        return;
    for (UINT nState = pFile->GetMenuState(kFirstRecentItem, MF_BYPOSITION);
         nState != kMenuNoItem && !(nState & MF_SEPARATOR);
         nState = pFile->GetMenuState(kFirstRecentItem, MF_BYPOSITION))
        pFile->DeleteMenu(kFirstRecentItem, MF_BYPOSITION);
    for (int i = m_nRecent - 1; i >= 0; --i)
        pFile->InsertMenu(kFirstRecentItem, MF_BYPOSITION | MF_STRING, ID_RECENT_FIRST + i,
                          MenuText(m_strRecent[i]));
    pFrame->DrawMenuBar();
}

void CKelvoApp::OnAppAbout()
{
    m_about.SetAttribs("Kelvo", "1.0", 1997, 1998);
    m_about.DoModal();
}
