// SPDX-License-Identifier: MIT
#pragma once

#include "platform/gui/Dialog.h"
#include "setup/core/SetupScript.h"

// "Installation Notes": the script's notes file in a read-only box, read
// anew each time the dialog opens.
class CNotesDlg : public CDialog
{
public:
    // script is not owned and outlives the dialog.
    explicit CNotesDlg(const CSetupScript& script);

    CString m_strNotes;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    const CSetupScript& m_script;
};
