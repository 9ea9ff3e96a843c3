// SPDX-License-Identifier: MIT
#pragma once

#include "setup/core/SetupPrompt.h"

// What the install run needs of the copy page: its texts, its progress bar,
// the wizard's buttons and the message queue. The page implements it.
class CInstallProgress : public CSetupPrompt
{
public:
    // Wizard button bits, as the property sheet's button message takes them.
    static constexpr DWORD kBack = 0x1;
    static constexpr DWORD kFinish = 0x4;

    virtual void SetWizardButtons(DWORD dwFlags) = 0;
    // TRUE from the start of a run to its end: Back, Finish and Cancel are
    // disabled and the window's close box is ignored, so nothing re-enters
    // the run. FALSE gives back the buttons last set.
    virtual void SetBusy(BOOL bBusy) = 0;
    // Set the page's status or current-file text and update the controls.
    virtual void ShowStatus(const CString& strStatus) = 0;
    virtual void ShowFile(const CString& strFile) = 0;
    // In the engine's units; the range always fits 16 bits.
    virtual void SetProgressRange(int nLower, int nUpper) = 0;
    virtual void SetProgressPos(int nPos) = 0;
    // Dispatch every waiting message, so the windows repaint.
    virtual void DrainMessages() = 0;
};
