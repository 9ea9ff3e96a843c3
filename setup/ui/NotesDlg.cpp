// SPDX-License-Identifier: MIT
#include "setup/ui/NotesDlg.h"

#include "platform/gui/Ddx.h"
#include "platform/gui/DisplayText.h"
#include "setup/core/TextFile.h"
#include "setup/res/resource.h"

// Loads the notes file when the dialog opens and passes its text through m_strNotes to the box.
CNotesDlg::CNotesDlg(const CSetupScript& script) : CDialog(IDD_NOTES), m_script(script) {}

BOOL CNotesDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const CString& strFile = m_script.m_header.notesFile;
    m_strNotes = CDisplayText::FromFileBytes(CTextFile::Load(strFile.c_str()));
    // FALSE copies from the member to the control, so this has to follow the load.
    UpdateData(FALSE);
    return TRUE;
}

void CNotesDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_NOTES, m_strNotes);
}
