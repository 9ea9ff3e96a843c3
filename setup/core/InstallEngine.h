// SPDX-License-Identifier: MIT
#pragma once

#include "setup/core/CopyItem.h"
#include "setup/core/InstallProgress.h"
#include "setup/core/SetupScript.h"

#include <cstdint>
#include <set>
#include <sys/types.h>
#include <utility>
#include <vector>

// The installation the copy page runs each time it becomes active: the
// install directory, the programs before, the files with progress, the
// programs after and the installation record.
class CInstallEngine
{
public:
    enum class EOutcome
    {
        kDeclined,          // the install directory was not made; nothing done
        kComplete,          // everything copied and started
        kCompleteWithErrors // some file not copied or some program not started
    };

    // Neither is owned; both outlive the engine.
    CInstallEngine(CSetupScript& script, CInstallProgress& ui);

    // The whole run; the page's activation is accepted whatever it returns.
    EOutcome Run();

    // TRUE when path is a directory; with bCreate it is made with its missing
    // parents first, and TRUE means it exists afterwards.
    BOOL EnsureDirectory(const CString& strPath, BOOL bCreate);
    // Fills m_pItems and m_nTotal from the script's file entries.
    void BuildCopyList();
    // Copies to the file strDest names in the directory open as dirFd (the
    // walk beneath the target opened it). Shows "Copy failed: %s %s\n(Error:
    // %d (%s))", the reason from the system in the parentheses, when the copy
    // fails.
    BOOL CopyOneFile(const CString& strSource, int dirFd, const CString& strDest);
    // Starts, one after another, the programs whose flags hold dwFlag.
    void RunPrograms(DWORD dwFlag);

    // The copy item of one file entry; "\" in its text is a separator, as
    // "/" is.
    static TCopyItem MakeCopyItem(const TScriptEntry& entry, const CString& strSystemDir);
    // TRUE when a run refuses the file entry: its destination would not lie
    // beneath its directory (links on the disk aside, which only a run sees).
    static BOOL Refuses(const TScriptEntry& entry);
    // Bytes per progress unit: 100 while the range fits 16 bits, more beyond.
    static std::int64_t ProgressUnit(std::int64_t nTotal);

    // Where SE_SYSTEM_DIR entries go; the platform's system directory unless
    // replaced (tests install into a scratch directory).
    CString m_strSystemDir;

    std::vector<TCopyItem> m_pItems; // exists only during a run
    std::int64_t m_nTotal = 0;       // sum of the items' sizes

private:
    static TCopyItem PlaceItem(const TScriptEntry& entry, const CString& strSystemDir);
    std::pair<CString, CString> PlaceOf(const TCopyItem& item, const TScriptEntry& entry) const;
    BOOL InstallItem(const TCopyItem& item, const TScriptEntry& entry);
    void ShowCopyFailed(const CString& strSource, const CString& strDest, int nError);
    void ShowRefused(const TScriptEntry& entry);
    void RemoveLeftoversOnce(int dirFd);
    BOOL PrepareInstallDirectory();
    void CopyFiles();

    CSetupScript& m_script;
    CInstallProgress& m_ui;
    bool m_bErrors = false; // some file or program failed in this run
    // The directories this run copied into (device, inode).
    std::set<std::pair<dev_t, ino_t>> m_cleared;
};
