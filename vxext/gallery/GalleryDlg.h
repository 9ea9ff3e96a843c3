// SPDX-License-Identifier: MIT
#pragma once

#include "platform/gui/Dialog.h"
#include "vxext/BitmapWindow.h"
#include "vxext/CheckBtn.h"
#include "vxext/ColorBtn.h"
#include "vxext/ColorStatic.h"
#include "vxext/DlgLine.h"
#include "vxext/Marquis.h"
#include "vxext/VxAbout.h"
#include "vxext/gallery/GalleryResources.h"

#include <QTemporaryDir>
#include <memory>
#include <string>

// The gallery's window: every control of the library in each variant, and
// buttons that open the popups and dialogs.
class CGalleryDlg : public CDialog
{
public:
    CGalleryDlg();

    // Runs what a button of that name runs ("about", "browse", "popup",
    // "popup-close", "popup-titled", "open", "save"); FALSE for another name.
    BOOL Show(const std::string& name);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnCancel() override;

private:
    void OpenPopup(int nKind);
    void OnBrowse();
    void OnAbout();
    void OnSelectFile(int bSave);
    void ShowResult(const CString& text);
    const std::string& SamplePicture();

    CColorStatic m_label;
    CColorStatic m_shadowLabel;
    CColorBtn m_button;
    CColorBtn m_shadowButton;
    CCheckBtn m_checks[kCheckCount];
    CMarquis m_marquees[kMarqueeCount];
    CDlgLine m_lines[kLineCount];
    std::unique_ptr<CBitmapWindow> m_popups[3];
    CVxAbout m_about;
    QTemporaryDir m_tempDir;
    std::string m_strSample; // made on first use
};
