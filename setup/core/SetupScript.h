// SPDX-License-Identifier: MIT
#pragma once

#include "setup/core/ScriptEntry.h"
#include "setup/core/ScriptHeader.h"
#include "setup/core/SetupPrompt.h"

#include <vector>

// The script of the product being installed and the installation record, as
// the installer's application object holds them.
class CSetupScript
{
public:
    // prompt is not owned and must outlive the object; it shows the
    // messages of ReadScript.
    explicit CSetupScript(CSetupPrompt& prompt);

    // Reads the script (by default "Setup.Scr" in the current directory).
    // On failure shows "Cannot read script file!", leaves the members as they
    // were and returns FALSE.
    BOOL ReadScript(LPCTSTR pszPath = "Setup.Scr");

    // The record of the last installation of this product in the per-user
    // settings. Reading returns FALSE and leaves both outputs unchanged when
    // there is none; writing returns FALSE when it did not reach the file.
    BOOL ReadInstallRecord(CString& strDir, CString& strVersion) const;
    BOOL WriteInstallRecord(const CString& strDir, const CString& strVersion) const;

    // TRUE when the file system of strDir (or of its nearest existing
    // ancestor) has requiredSpace bytes free; FALSE also when that cannot be
    // told.
    BOOL HasRoomFor(const CString& strDir) const;

    // Starts a command line and waits for it; when it cannot be started,
    // shows "Error running application: \"%s\"" and returns FALSE.
    static BOOL RunProgram(const CString& strCommand, CSetupPrompt& prompt);

    TScriptHeader m_header;
    int m_nFiles = 0;
    std::vector<TScriptEntry> m_pFiles; // the SE_FILE entries, in file order
    int m_nPrograms = 0;
    std::vector<TScriptEntry> m_pPrograms; // the other entries, in file order

private:
    CSetupPrompt& m_prompt;
};
