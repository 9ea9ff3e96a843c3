// SPDX-License-Identifier: MIT
#pragma once

#include "platform/gui/WinApp.h"
#include "setup/core/SetupScript.h"
#include "setup/ui/MessageBoxPrompt.h"

#include <memory>

class CMainFrame;

// The installer's application object: it holds the script and the
// installation record, and asks its questions through message boxes
// captioned "Setup". Constructing it registers the installer's resources.
class CSetupApp : public CWinApp
{
public:
    CSetupApp();
    ~CSetupApp() override;

    // The start-up: the reading notice, the script, then the start window.
    BOOL InitInstance() override;
    // Lets go of the start window while the toolkit is still up.
    int ExitInstance() override;

    CMainFrame* GetMainFrame() const { return m_pFrame.get(); }

private:
    // Creates the start window and makes it the main window.
    BOOL CreateMainFrame();

    CMessageBoxPrompt m_prompt;
    CSetupScript m_script{m_prompt};
    std::unique_ptr<CMainFrame> m_pFrame;
};
