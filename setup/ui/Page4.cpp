// SPDX-License-Identifier: MIT
#include "setup/ui/Page4.h"

#include "platform/gui/Ddx.h"
#include "platform/gui/MessageQueue.h"
#include "setup/core/InstallEngine.h"
#include "setup/res/resource.h"
#include "setup/ui/InstSheet.h"

// Runs the installation inside OnSetActive and serves as the engine's view of the wizard. The
// engine reports back to this page while Run is still on the stack, so activation completes only
// when the run has ended. m_dwButtons and m_bBusy work together: buttons asked for while busy are
// remembered and become usable with SetBusy(FALSE).
CPage4::CPage4(CInstSheet* pSheet) : CPropertyPage(IDD_COPY), m_pSheet(pSheet) {}

BOOL CPage4::OnSetActive()
{
    CInstallEngine engine(m_pSheet->Script(), *this);
    engine.Run();
    return CPropertyPage::OnSetActive();
}

void CPage4::ShowMessage(const CString& strText)
{
    MessageBox(strText.c_str(), nullptr, MB_OK);
}

BOOL CPage4::AskYesNo(const CString& strText)
{
    return MessageBox(strText.c_str(), nullptr, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// While busy the buttons show what they will be (Finish in place of Next)
// but stay disabled.
void CPage4::SetWizardButtons(DWORD dwFlags)
{
    m_dwButtons = dwFlags;
    m_pSheet->SetWizardButtons(dwFlags);
    // The sheet's call may enable buttons again, so they are disabled after it.
    if (m_bBusy)
        DisableWizardButtons();
}

void CPage4::DisableWizardButtons()
{
    // Either Next or Finish may be showing, so both are covered.
    for (int nID : {ID_WIZBACK, ID_WIZNEXT, ID_WIZFINISH})
        EnableSheetButton(nID, FALSE);
}

// The close box follows the Cancel button: disabled, it is ignored.
void CPage4::SetBusy(BOOL bBusy)
{
    m_bBusy = bBusy != FALSE;
    if (m_bBusy)
        DisableWizardButtons();
    else
        m_pSheet->SetWizardButtons(m_dwButtons);
    // Cancel is not part of the wizard flags and is switched separately.
    EnableSheetButton(IDCANCEL, !m_bBusy);
}

void CPage4::EnableSheetButton(int nID, BOOL bEnable)
{
    if (CWnd* pButton = m_pSheet->GetDlgItem(nID))
        pButton->EnableWindow(bEnable);
}

void CPage4::ShowStatus(const CString& strStatus)
{
    m_strStatus = strStatus;
    UpdateData(FALSE);
}

void CPage4::ShowFile(const CString& strFile)
{
    m_strFile = strFile;
    UpdateData(FALSE);
}

void CPage4::SetProgressRange(int nLower, int nUpper)
{
    m_progress.SetRange32(nLower, nUpper);
}

void CPage4::SetProgressPos(int nPos)
{
    m_progress.SetPos(nPos);
}

void CPage4::DrainMessages()
{
    // Handles waiting messages while Run holds the thread.
    CMessageQueue::Drain();
}

void CPage4::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PROGRESS, m_progress);
    DDX_Text(pDX, IDC_CURRENT_FILE, m_strFile);
    DDX_Text(pDX, IDC_STATUS, m_strStatus);
}
