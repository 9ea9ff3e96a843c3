// SPDX-License-Identifier: MIT
#include "platform/gui/WinApp.h"

#include "EndSignals.h"
#include "platform/gui/CmdUI.h"
#include "platform/gui/QtConvert.h"
#include "platform/gui/Wnd.h"
#include "platform/settings/Settings.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

namespace {

CWinApp* g_pApp = nullptr;  // the one application object; not owned
bool g_bEndPending = false; // an end signal came before there was a main window

// The orderly end: the main window is closed as its close box closes it, so
// the program ends as when the user closes it, keeping its settings.
void EndSession()
{
    CWnd* pMain = AfxGetMainWnd();
    if (pMain && pMain->m_hWnd)
        pMain->m_hWnd->window()->close();
    else
        g_bEndPending = true;
}

// Windows still open when the program ends go while the toolkit is still
// there to take them: their objects may be static and outlive main.
void DestroyRemainingWindows()
{
    CWnd::DestroyAllWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Owned windows go with their owners; a widget may take others with it.
    std::vector<QPointer<QWidget>> unowned;
    for (QWidget* pWidget : QApplication::topLevelWidgets()) {
        if (!pWidget->parentWidget())
            unowned.emplace_back(pWidget);
    }
    for (const QPointer<QWidget>& pWidget : unowned)
        delete pWidget.data();
}

int RunApp(CWinApp* pApp)
{
    const CEndSignals endSignals(&EndSession);
    if (!pApp->InitInstance()) {
        pApp->ExitInstance();
        return 1;
    }
    if (g_bEndPending)
        EndSession();
    return pApp->Run();
}

} // namespace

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

void CWinApp::SetDesktopFileName(LPCTSTR lpszName)
{
    QGuiApplication::setDesktopFileName(ToQString(lpszName));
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
    const int nStatus = RunApp(pApp);
    if (app)
        DestroyRemainingWindows();
    return nStatus;
}
