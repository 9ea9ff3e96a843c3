// SPDX-License-Identifier: MIT
#pragma once

#include "kelvo/ui/RecentPaths.h"
#include "platform/gui/SingleDocTemplate.h"
#include "platform/gui/WinApp.h"
#include "vxext/VxAbout.h"

#include <memory>

// The disk-usage program: one document template (document, main frame,
// report view), the recent paths kept in the profile and handed to the view,
// and one About box for the whole run.
class CKelvoApp : public CWinApp, public CRecentPaths
{
public:
    CKelvoApp();
    ~CKelvoApp() override;

    BOOL InitInstance() override;
    int ExitInstance() override;
    BOOL OnCmdMsg(UINT nID, int nCode) override;

    void OnAppAbout();

private:
    CString m_strStartPath;  // from the command line; empty when none was given
    CString m_strImportFile; // --import's export; empty when none was given
    std::unique_ptr<CSingleDocTemplate> m_pDocTemplate;
    CVxAbout m_about;
};
