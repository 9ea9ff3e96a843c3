// SPDX-License-Identifier: MIT
#include "setup/ui/InstWiz.h"

#include "setup/ui/Page0.h"
#include "setup/ui/Page1.h"
#include "setup/ui/Page3.h"
#include "setup/ui/Page4.h"
#include "setup/ui/Page5.h"

// Builds the page list and hands the sheet raw pointers to pages that m_pPages owns; the order of
// the push_back calls fixes the indexes, so 3 is the copy page.
CInstWiz::CInstWiz(CSetupScript& script, CWnd* pParentWnd) : CInstSheet(script, pParentWnd)
{
    m_pPages.push_back(std::make_unique<CPage0>(this));
    m_pPages.push_back(std::make_unique<CPage1>(this));
    m_pPages.push_back(std::make_unique<CPage3>(this));
    m_pPages.push_back(std::make_unique<CPage4>(this));
    m_pPages.push_back(std::make_unique<CPage5>(this));
    for (const auto& pPage : m_pPages)
        AddPage(pPage.get());
}

CInstWiz::~CInstWiz()
{
    // The vector is destroyed before the base class, so the sheet must let go of the pages first.
    for (const auto& pPage : m_pPages)
        RemovePage(pPage.get());
}
