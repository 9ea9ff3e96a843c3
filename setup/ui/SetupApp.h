#pragma once

#include "platform/gui/WinApp.h"
#include "setup/core/SetupPrompt.h"
#include "setup/core/SetupScript.h"

#include <memory>

class CMainFrame;

// The installer's application object: the script and the installation
// record (CSetupScript), asked questions through message boxes captioned
// "Setup". Constructing it registers the installer's resources.
class CSetupApp : public CWinApp, public CSetupPrompt, public CSetupScript
{
public:
    CSetupApp();
    ~CSetupApp() override;

    // The start-up: the reading notice, the script, then the start window.
    BOOL InitInstance() override;
    // Lets go of the start window while the toolkit is still up.
    int ExitInstance() override;

    void ShowMessage(const CString& strText) override;
    BOOL AskYesNo(const CString& strText) override;

    // Creates the start window and makes it the main window.
    BOOL CreateMainFrame();
    CMainFrame* GetMainFrame() const { return m_pFrame.get(); }

private:
    std::unique_ptr<CMainFrame> m_pFrame;
};

// The one application object.
CSetupApp* SetupApp();
