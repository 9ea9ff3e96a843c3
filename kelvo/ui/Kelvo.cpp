// SPDX-License-Identifier: MIT
#include "kelvo/ui/Kelvo.h"

#include "kelvo/res/KelvoResources.h"
#include "kelvo/res/resource.h"
#include "kelvo/ui/FindDlg.h"
#include "kelvo/ui/KelvoCommandLineInfo.h"
#include "kelvo/ui/KelvoDoc.h"
#include "kelvo/ui/KelvoView.h"
#include "kelvo/ui/MainFrm.h"
#include "platform/gui/ResourceRegistry.h"
#include "platform/settings/Settings.h"

#include <cstdio>

namespace {

constexpr const char* kRegistryKey = "Quillan";
constexpr const char* kHelpFile = ":/kelvo/help.html";
constexpr const char* kDesktopFileName = "kelvo";

// The title from the program's string table, which is registered first.
CString AppTitle()
{
    // This runs while the argument for the CWinApp base is being made, before any member of the
    // application exists, so it may use nothing but the registry. The table must be registered
    // first, or LoadString would have no program strings to search.
    CResourceRegistry::SetProgram(&KelvoResources);
    CString strTitle;
    CResourceRegistry::LoadString(AFX_IDS_APP_TITLE, strTitle);
    return strTitle;
}

} // namespace

CKelvoApp::CKelvoApp() : CWinApp(AppTitle()) {}

CKelvoApp::~CKelvoApp() = default;

BOOL CKelvoApp::InitInstance()
{
    SetDesktopFileName(kDesktopFileName);
    SetRegistryKey(kRegistryKey);
    m_pszHelpFilePath = kHelpFile;
    // The view's lambda reads the two path strings when it is called, not here, so they have to be
    // filled in before ProcessShellCommand.
    m_pDocTemplate = std::make_unique<CSingleDocTemplate>(
        IDR_MAINFRAME, [] { return std::make_unique<CKelvoDoc>(); },
        [] { return std::make_unique<CMainFrame>(); },
        [this] { return std::make_unique<CKelvoView>(*this, m_strStartPath, m_strImportFile); });
    CKelvoCommandLineInfo cmdInfo;
    cmdInfo.ParseCommandLine(m_argc, m_argv);
    m_strImportFile = cmdInfo.m_strImport;
    // An import wins over a path: with both given, the start path stays empty and the view opens
    // the export.
    m_strStartPath = m_strImportFile.IsEmpty() ? cmdInfo.m_strPath : CString();
    cmdInfo.WarnIgnored(stderr);
    Load(*GetProfile());
    return m_pDocTemplate->ProcessShellCommand(cmdInfo);
}

int CKelvoApp::ExitInstance()
{
    // One write for the list and Match Case: of two instances closing
    // together, the file keeps the one that closed last, never a mix.
    if (CSettings* pProfile = GetProfile()) {
        pProfile->BeginUpdate();
        Save(*pProfile);
        CFindDlg::RewriteMatchCase(*pProfile);
        pProfile->EndUpdate();
    }
    // The template goes here and not with the other members, so that it is destroyed before the
    // base class ends the run.
    m_pDocTemplate.reset();
    return CWinApp::ExitInstance();
}

BOOL CKelvoApp::OnCmdMsg(UINT nID, int /*nCode*/)
{
    // FALSE tells the caller that the command was not handled here.
    if (nID != ID_APP_ABOUT)
        return FALSE;
    OnAppAbout();
    return TRUE;
}

void CKelvoApp::OnAppAbout()
{
    m_about.SetAttribs("Kelvo", "1.0", 1997, 1998);
    m_about.DoModal();
}
