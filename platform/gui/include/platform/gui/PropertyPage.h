// SPDX-License-Identifier: MIT
#pragma once

#include "platform/gui/Dialog.h"

class CPropertySheet;

// One page of a property sheet, built from dialog template nIDTemplate into
// the sheet's page area the first time it is shown; the template's caption
// is the page's caption. The page's window lives as long as the sheet's.
//
// In wizard mode the sheet asks the active page what Next and Back do:
// OnWizardNext and OnWizardBack return 0 for the neighbouring page, -1 to
// stay, or the template number of the page to go to.
class CPropertyPage : public CDialog
{
public:
    explicit CPropertyPage(UINT nIDTemplate);

    CString GetCaption() const;

    // Each time the page becomes the active one, after it is shown. FALSE
    // refuses the activation: the sheet goes back to the page it came from.
    virtual BOOL OnSetActive();
    // Before the page is left; FALSE keeps it. The base reads the controls
    // back into the members.
    virtual BOOL OnKillActive();
    virtual LRESULT OnWizardNext();
    virtual LRESULT OnWizardBack();
    // TRUE lets Finish close the sheet.
    virtual BOOL OnWizardFinish();
    // TRUE lets Cancel (or the close box) close the sheet.
    virtual BOOL OnQueryCancel();

private:
    friend class CPropertySheet;
    BOOL BuildInto(HWND hPageArea);

    CPropertySheet* m_pSheet = nullptr; // not owned; set while added to a sheet
};
