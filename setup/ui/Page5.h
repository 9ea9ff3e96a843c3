#pragma once

#include "platform/gui/PropertyPage.h"

class CInstWiz;

// Choose the install directory: the script's default or the last one
// accepted.
class CPage5 : public CPropertyPage
{
public:
    explicit CPage5(CInstWiz* pSheet);

    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;
    LRESULT OnWizardBack() override;

    CString m_strDir;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CInstWiz* m_pSheet; // not owned
};
