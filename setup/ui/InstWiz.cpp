#include "setup/ui/InstWiz.h"

#include "setup/res/SetupTexts.h"
#include "setup/ui/Page0.h"
#include "setup/ui/Page1.h"
#include "setup/ui/Page3.h"
#include "setup/ui/Page4.h"
#include "setup/ui/Page5.h"
#include "setup/ui/SetupApp.h"

CInstWiz::CInstWiz(CWnd* pParentWnd) : CPropertySheet(SetupTexts::kWizardCaption, pParentWnd, 0)
{
    m_pPages.push_back(std::make_unique<CPage0>(this));
    m_pPages.push_back(std::make_unique<CPage1>(this));
    m_pPages.push_back(std::make_unique<CPage3>(this));
    m_pPages.push_back(std::make_unique<CPage4>(this));
    m_pPages.push_back(std::make_unique<CPage5>(this));
    for (const auto& pPage : m_pPages)
        AddPage(pPage.get());
    SetWizardMode();
}

CInstWiz::~CInstWiz()
{
    for (const auto& pPage : m_pPages)
        RemovePage(pPage.get());
}

BOOL CInstWiz::CheckDirectory(const CString& strDir)
{
    CSetupApp* pApp = SetupApp();
    if (!pApp->HasRoomFor(strDir)) {
        MessageBox(SetupTexts::kNoRoom);
        return FALSE;
    }
    pApp->m_header.installDir = strDir;
    return TRUE;
}
