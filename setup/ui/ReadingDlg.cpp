// SPDX-License-Identifier: MIT
#include "setup/ui/ReadingDlg.h"

#include "setup/res/resource.h"

// Wraps a modeless dialog that Create shows and paints and Close destroys.
CReadingDlg::CReadingDlg() : CDialog(IDD_READING) {}

BOOL CReadingDlg::Create()
{
    if (!CDialog::Create(IDD_READING, nullptr))
        return FALSE;
    UpdateWindow();
    return TRUE;
}

void CReadingDlg::Close()
{
    DestroyWindow();
}
