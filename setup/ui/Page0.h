// SPDX-License-Identifier: MIT
#pragma once

#include "platform/gui/PropertyPage.h"

class CInstSheet;

// Welcome: the product's name; Next looks for a previous installation.
class CPage0 : public CPropertyPage
{
public:
    explicit CPage0(CInstSheet* pSheet);

    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;

    CString m_strProduct;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CInstSheet* m_pSheet; // not owned
};
