#pragma once

#include "platform/gui/Dialog.h"

// "Installation Notes": the script's notes file in a read-only box, read
// anew each time the dialog opens.
class CNotesDlg : public CDialog
{
public:
    CNotesDlg();

    CString m_strNotes;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};
