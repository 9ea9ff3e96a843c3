// SPDX-License-Identifier: MIT
#include "kelvo/ui/FindDlg.h"

#include "kelvo/res/SettingsSections.h"
#include "kelvo/res/resource.h"
#include "platform/gui/Ddx.h"
#include "platform/gui/WinApp.h"
#include "platform/settings/Settings.h"

namespace {
// Asks for the text to find and remembers the match-case tick in the settings. The tick is loaded
// in OnInitDialog and saved in OnOK, so cancelling leaves the setting alone.
constexpr const char* kSection = SettingsSections::kSettings;
constexpr const char* kCase = "Case";
} // namespace

CFindDlg::CFindDlg(CWnd* pParent) : CDialog(IDD_FIND, pParent) {}

void CFindDlg::RewriteMatchCase(CSettings& settings)
{
    // Writes the entry back as the integer it reads as; an absent or empty entry is not created.
    if (!settings.GetProfileString(kSection, kCase).IsEmpty())
        settings.WriteProfileInt(kSection, kCase, settings.GetProfileInt(kSection, kCase));
}

void CFindDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_FIND_TEXT, m_strText);
    DDX_Check(pDX, IDC_MATCH_CASE, m_bMatchCase);
}

BOOL CFindDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_bMatchCase = AfxGetApp()->GetProfileInt(kSection, kCase, 0) != 0 ? 1 : 0;
    // The base call has already filled the controls, so the loaded tick needs a second exchange.
    UpdateData(FALSE);
    return TRUE;
}

void CFindDlg::OnOK()
{
    UpdateData(TRUE);
    AfxGetApp()->WriteProfileInt(kSection, kCase, m_bMatchCase ? 1 : 0);
    CDialog::OnOK();
}
