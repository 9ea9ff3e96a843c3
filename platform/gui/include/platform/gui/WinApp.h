// SPDX-License-Identifier: MIT
#pragma once

#include "platform/base/String.h"
#include "platform/gui/GuiTypes.h"

#include <memory>
#include <string>

class CCmdUI;
class CSettings;
class CWnd;

// The application object, one per program. Its constructor makes it the one
// AfxGetApp returns. AfxWinMain makes the QApplication, then runs
// InitInstance; if that succeeds Run runs the event loop until the main
// window is destroyed; ExitInstance's value is the exit code.
class CWinApp
{
public:
    // lpszAppName null: the program file's name.
    explicit CWinApp(LPCTSTR lpszAppName = nullptr);
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    virtual BOOL InitInstance();
    virtual int ExitInstance();
    virtual int Run();

    // The application's title: message-box captions.
    LPCTSTR m_pszAppName;
    CWnd* m_pMainWnd = nullptr; // not owned
    int m_argc = 0;
    char** m_argv = nullptr;

    // Commands the application handles after the frame and its view have
    // passed them on; the base handles none.
    virtual BOOL OnCmdMsg(UINT nID, int nCode);
    // The update rule of one of the application's commands; FALSE when it
    // has none.
    virtual BOOL OnCmdUpdate(CCmdUI* pCmdUI);

    // The per-user profile. After SetRegistryKey the values live in the
    // settings store named after m_pszAppName, under the organisation the
    // store fixes (the key itself names nothing there); before it, reads
    // give the defaults and writes fail.
    void SetRegistryKey(LPCTSTR lpszRegistryKey);
    // The name of the program's desktop entry (without ".desktop"), by
    // which the desktop matches the windows to it and to its icon.
    static void SetDesktopFileName(LPCTSTR lpszName);
    UINT GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault) const;
    CString GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry,
                             LPCTSTR lpszDefault = nullptr) const;
    BOOL WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue);
    BOOL WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue);
    // The store behind the profile functions; null before SetRegistryKey.
    CSettings* GetProfile() const { return m_pProfile.get(); }

    // The help the help commands show: a Qt resource or file path of an
    // HTML page; null for none.
    LPCTSTR m_pszHelpFilePath = nullptr;

private:
    std::string m_strAppName;
    std::unique_ptr<CSettings> m_pProfile;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
// The title message boxes show: the application object's name, else Qt's
// application name.
CString AfxGetAppTitle();
// The program's main: makes the QApplication if there is none, then runs
// the application object as described above.
int AfxWinMain(int argc, char** argv);
