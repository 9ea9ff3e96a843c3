#include "InstWiz.h"

#include "Page0.h"
#include "Page1.h"
#include "Page3.h"
#include "Page4.h"
#include "Page5.h"
#include "SetupApp.h"
#include "SetupTexts.h"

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
