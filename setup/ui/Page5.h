// SPDX-License-Identifier: MIT
#pragma once

#include "platform/gui/PropertyPage.h"

class CInstSheet;

// Choose the install directory: the script's default or the last one
// accepted.
class CPage5 : public CPropertyPage
{
public:
    explicit CPage5(CInstSheet* pSheet);

    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;
    LRESULT OnWizardBack() override;

    CString m_strDir;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CInstSheet* m_pSheet; // not owned
};
