// SPDX-License-Identifier: MIT
#pragma once

#include "platform/gui/Dialog.h"
#include "vxext/ColorStatic.h"
#include "vxext/DlgLine.h"
#include "vxext/VxExt.h"

// The family's About box: the library's icon in a raised frame, the
// program's title in large blue bold letters with a shadow, the version
// line, an etched separator and a blue italic copyright line.
class VXEXT_API CVxAbout : public CDialog
{
public:
    explicit CVxAbout(CWnd* pParent = nullptr);
    ~CVxAbout() override {}

    // A version with a "." reads "Version 1.0", one without "Revision 5".
    // The copyright reads "Copyright © FIRST Quillan", or "Copyright ©
    // FIRST-LAST Quillan" when the years differ.
    void SetAttribs(const char* pszTitle, const char* pszVersion, int nFirstYear, int nLastYear);

    const CString& GetTitleText() const { return m_strTitle; }
    const CString& GetVersionText() const { return m_strVersion; }
    const CString& GetCopyrightText() const { return m_strCopyright; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    CColorStatic m_Title;
    CColorStatic m_Copyright;
    CString m_strVersion;
    CDlgLine m_Frame;
    CDlgLine m_Separator;
    CString m_strTitle;
    CString m_strCopyright;
};
