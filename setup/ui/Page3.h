// SPDX-License-Identifier: MIT
#pragma once

#include "platform/gui/Edit.h"
#include "platform/gui/PropertyPage.h"

class CInstSheet;

// The licence: "License.txt" of the current directory, read on every
// activation.
class CPage3 : public CPropertyPage
{
public:
    explicit CPage3(CInstSheet* pSheet);

    BOOL OnSetActive() override;
    LRESULT OnWizardBack() override;

    CString m_strLicense;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CInstSheet* m_pSheet; // not owned
    CEdit m_editLicense;
};
