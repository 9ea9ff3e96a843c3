#pragma once

#include "platform/gui/PropertyPage.h"

class CInstWiz;

// Welcome: the product's name; Next looks for a previous installation.
class CPage0 : public CPropertyPage
{
public:
    explicit CPage0(CInstWiz* pSheet);

    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;

    CString m_strProduct;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CInstWiz* m_pSheet; // not owned
};
