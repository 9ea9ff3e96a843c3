// SPDX-License-Identifier: MIT
#pragma once

#include "platform/gui/PropertySheet.h"
#include "setup/core/SetupScript.h"

// The install wizard's sheet as its pages see it: a property sheet in wizard
// mode captioned "Setup", the script being installed and what the pages
// find out along the way.
class CInstSheet : public CPropertySheet
{
public:
    // script is not owned and outlives the sheet.
    CInstSheet(CSetupScript& script, CWnd* pParentWnd);

    CSetupScript& Script() const { return m_script; }

    // When the free space where strDir lies is enough, adopts strDir as the
    // install directory; else says so and returns FALSE.
    BOOL CheckDirectory(const CString& strDir);

    CString m_strPrevDir;     // directory of a previous installation, or empty
    CString m_strPrevVersion; // its version

private:
    CSetupScript& m_script;
};
