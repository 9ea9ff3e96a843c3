// SPDX-License-Identifier: MIT
#pragma once

#include "platform/gui/ProgressCtrl.h"
#include "platform/gui/PropertyPage.h"
#include "setup/core/InstallProgress.h"

class CInstSheet;

// The copy page: every activation runs the whole installation, showing its
// progress here and keeping the wizard's buttons out of reach until it ends.
class CPage4 : public CPropertyPage, public CInstallProgress
{
public:
    explicit CPage4(CInstSheet* pSheet);

    BOOL OnSetActive() override;

    // What the install run sees of the page.
    void ShowMessage(const CString& strText) override;
    BOOL AskYesNo(const CString& strText) override;
    void SetWizardButtons(DWORD dwFlags) override;
    void SetBusy(BOOL bBusy) override;
    void ShowStatus(const CString& strStatus) override;
    void ShowFile(const CString& strFile) override;
    void SetProgressRange(int nLower, int nUpper) override;
    void SetProgressPos(int nPos) override;
    void DrainMessages() override;

    CProgressCtrl m_progress;
    CString m_strFile;
    CString m_strStatus;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void EnableSheetButton(int nID, BOOL bEnable);
    void DisableWizardButtons();

    CInstSheet* m_pSheet;  // not owned
    DWORD m_dwButtons = 0; // the buttons last asked for
    bool m_bBusy = false;
};
