/*
 * Runs the application's life cycle around one registered CWinApp. That object must be constructed
 * before AfxWinMain, which makes a QApplication if there is none, then calls InitInstance and Run.
 * The event loop starts only with a main window, and ExitInstance also follows a failed start.
 */
#include "platform/CWinApp.h"

#include "platform/CWnd.h"
#include "platform/QtConvert.h"
#include "platform/ResourceRegistry.h"

#include <QApplication>
#include <memory>

namespace {
CWinApp* g_pApp = nullptr; // the one application object; not owned
}

CWinApp::CWinApp(LPCTSTR lpszAppName)
{
    if (lpszAppName)
        m_strAppName = lpszAppName;
    // An empty name is stored as null, which makes AfxGetAppTitle fall back to Qt's name. The
    // pointer refers into m_strAppName, so that string must not change afterwards.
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

std::vector<std::string> CWinApp::GetExtensionModules() const
{
    return ResourceRegistry::ExtensionModules();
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
