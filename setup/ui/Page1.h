// SPDX-License-Identifier: MIT
#pragma once

#include "platform/gui/PropertyPage.h"

class CInstSheet;

// Previous installation found: its directory, which the user may change.
class CPage1 : public CPropertyPage
{
public:
    explicit CPage1(CInstSheet* pSheet);

    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;

    CString m_strDir;
    CString m_strFound;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CInstSheet* m_pSheet; // not owned
};
