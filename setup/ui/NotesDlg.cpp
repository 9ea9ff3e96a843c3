#include "NotesDlg.h"

#include "SetupApp.h"
#include "platform/DataExchange.h"
#include "platform/DisplayText.h"
#include "resource.h"
#include "setup/CTextFile.h"

CNotesDlg::CNotesDlg() : CDialog(IDD_NOTES) {}

BOOL CNotesDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const CString& strFile = SetupApp()->m_header.notesFile;
    m_strNotes = DisplayText::FromFileBytes(CTextFile::Load(strFile.c_str()));
    UpdateData(FALSE);
    return TRUE;
}

void CNotesDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_NOTES, m_strNotes);
}
