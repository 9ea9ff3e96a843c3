#pragma once

#include "platform/CString.h"
#include "platform/GuiTypes.h"

#include <string>
#include <vector>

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

    // The extension libraries whose resources follow the program's, in
    // search order.
    std::vector<std::string> GetExtensionModules() const;

private:
    std::string m_strAppName;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
// The title message boxes show: the application object's name, else Qt's
// application name.
CString AfxGetAppTitle();
// The program's main: makes the QApplication if there is none, then runs
// the application object as described above.
int AfxWinMain(int argc, char** argv);
