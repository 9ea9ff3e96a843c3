// SPDX-License-Identifier: MIT
#pragma once

#include "setup/ui/InstSheet.h"

#include <memory>
#include <vector>

class CPropertyPage;

// The install wizard: welcome, previous installation, licence, copy and
// choose-directory pages, in that order. It owns its pages; a wizard serves
// one run.
class CInstWiz : public CInstSheet
{
public:
    // script is not owned and outlives the wizard.
    CInstWiz(CSetupScript& script, CWnd* pParentWnd);
    ~CInstWiz() override;

private:
    std::vector<std::unique_ptr<CPropertyPage>> m_pPages;
};
