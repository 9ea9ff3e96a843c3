// SPDX-License-Identifier: MIT
#include "setup/ui/InstSheet.h"

#include "setup/res/SetupTexts.h"

// Runs the property sheet as a wizard and stores a directory in the script's header only after
// HasRoomFor has accepted it.
CInstSheet::CInstSheet(CSetupScript& script, CWnd* pParentWnd)
    : CPropertySheet(SetupTexts::kWizardCaption, pParentWnd, 0), m_script(script)
{
    SetWizardMode();
}

BOOL CInstSheet::CheckDirectory(const CString& strDir)
{
    if (!m_script.HasRoomFor(strDir)) {
        MessageBox(SetupTexts::kNoRoom);
        return FALSE;
    }
    m_script.m_header.installDir = strDir;
    return TRUE;
}
