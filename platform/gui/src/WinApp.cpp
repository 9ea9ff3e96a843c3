// SPDX-License-Identifier: MIT
#include "platform/gui/WinApp.h"

#include "platform/gui/CmdUI.h"
#include "platform/gui/QtConvert.h"
#include "platform/gui/Wnd.h"
#include "platform/settings/Settings.h"

#include <QApplication>
#include <memory>

namespace {
CWinApp* g_pApp = nullptr; // the one application object; not owned
}

CWinApp::CWinApp(LPCTSTR lpszAppName)
{
    if (lpszAppName)
        m_strAppName = lpszAppName;
    m_pszAppName = m_strAppName.empty() ? nullptr : m_strAppName.c_str();
    g_pApp = this;
}

CWinApp::~CWinApp()
{
    if (g_pApp == this)
        g_pApp = nullptr;
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::ExitInstance()
{
    return 0;
}

int CWinApp::Run()
{
    if (m_pMainWnd && m_pMainWnd->m_hWnd)
        QApplication::exec();
    return ExitInstance();
}

BOOL CWinApp::OnCmdMsg(UINT /*nID*/, int /*nCode*/)
{
    return FALSE;
}

BOOL CWinApp::OnCmdUpdate(CCmdUI* /*pCmdUI*/)
{
    return FALSE;
}

void CWinApp::SetRegistryKey(LPCTSTR /*lpszRegistryKey*/)
{
    m_pProfile = std::make_unique<CSettings>(m_pszAppName ? m_pszAppName : "");
}

UINT CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault) const
{
    if (!m_pProfile || m_pProfile->GetProfileString(lpszSection, lpszEntry).IsEmpty())
        return static_cast<UINT>(nDefault);
    return static_cast<UINT>(m_pProfile->GetProfileInt(lpszSection, lpszEntry));
}

CString CWinApp::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault) const
{
    const CString strValue =
        m_pProfile ? m_pProfile->GetProfileString(lpszSection, lpszEntry) : CString();
    return strValue.IsEmpty() ? CString(lpszDefault) : strValue;
}

BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue)
{
    return m_pProfile && m_pProfile->WriteProfileInt(lpszSection, lpszEntry, nValue);
}

BOOL CWinApp::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue)
{
    return m_pProfile && m_pProfile->WriteProfileString(lpszSection, lpszEntry, lpszValue);
}

CWinApp* AfxGetApp()
{
    return g_pApp;
}

CWnd* AfxGetMainWnd()
{
    return g_pApp ? g_pApp->m_pMainWnd : nullptr;
}

CString AfxGetAppTitle()
{
    if (g_pApp && g_pApp->m_pszAppName)
        return CString(g_pApp->m_pszAppName);
    return FromQString(QCoreApplication::applicationName());
}

int AfxWinMain(int argc, char** argv)
{
    std::unique_ptr<QApplication> app;
    if (!QCoreApplication::instance())
        app = std::make_unique<QApplication>(argc, argv);
    CWinApp* pApp = AfxGetApp();
    if (!pApp)
        return 1;
    pApp->m_argc = argc;
    pApp->m_argv = argv;
    if (!pApp->InitInstance()) {
        pApp->ExitInstance();
        return 1;
    }
    return pApp->Run();
}
