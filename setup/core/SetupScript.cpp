// SPDX-License-Identifier: MIT
#include "setup/core/SetupScript.h"

#include "platform/base/FreeSpace.h"
#include "platform/base/Process.h"
#include "platform/settings/Settings.h"
#include "setup/core/RegularFile.h"
#include "setup/core/ScriptFormat.h"
#include "setup/res/CoreTexts.h"

namespace {

// Loads the product's script and keeps it in the members, and answers from them what an
// installation needs to know. ReadScript has to succeed first: the installation record is filed
// under the header's product name, and HasRoomFor compares with its requiredSpace. The record is
// two strings in this one section, so reader and writer must use the same key names.
constexpr const char* kRecordSection = "Settings";

} // namespace

CSetupScript::CSetupScript(CSetupPrompt& prompt) : m_prompt(prompt) {}

BOOL CSetupScript::ReadScript(LPCTSTR pszPath)
{
    std::string bytes;
    TScriptHeader header;
    std::vector<TScriptEntry> entries;
    CString reason;
    // One byte past the longest script tells a longer file, whatever its
    // size, without reading it all.
    if (!CRegularFile::Read(pszPath, CScriptFormat::MaxBytes(CScriptFormat::kMaxEntries) + 1,
                            bytes) ||
        !CScriptFormat::Decode(bytes, header, entries, reason)) {
        // The user gets one message for both failures; the detail in reason is dropped.
        m_prompt.ShowMessage(CoreTexts::kCannotReadScript);
        return FALSE;
    }
    // Only these two paths are converted here. Entry texts and configCommand keep their
    // backslashes.
    header.installDir = CScriptFormat::WithSlashes(header.installDir);
    header.notesFile = CScriptFormat::WithSlashes(header.notesFile);
    m_header = std::move(header);
    // Without clearing, a second ReadScript would add to the entries of the first.
    m_pFiles.clear();
    m_pPrograms.clear();
    for (TScriptEntry& entry : entries)
        ((entry.flags & SE_FILE) ? m_pFiles : m_pPrograms).push_back(std::move(entry));
    // The counts are copies of the vector sizes and must be set again whenever the vectors change.
    m_nFiles = static_cast<int>(m_pFiles.size());
    m_nPrograms = static_cast<int>(m_pPrograms.size());
    return TRUE;
}

BOOL CSetupScript::ReadInstallRecord(CString& strDir, CString& strVersion) const
{
    const CSettings settings(m_header.productName);
    if (!settings.HasSection(kRecordSection))
        return FALSE;
    strDir = settings.GetProfileString(kRecordSection, "Install");
    strVersion = settings.GetProfileString(kRecordSection, "Version");
    return TRUE;
}

BOOL CSetupScript::WriteInstallRecord(const CString& strDir, const CString& strVersion) const
{
    CSettings settings(m_header.productName);
    settings.BeginUpdate();
    settings.WriteProfileString(kRecordSection, "Install", strDir);
    settings.WriteProfileString(kRecordSection, "Version", strVersion);
    // The two writes go unchecked; only the result of EndUpdate is reported.
    return settings.EndUpdate();
}

BOOL CSetupScript::HasRoomFor(const CString& strDir) const
{
    std::uint64_t qwFree = 0;
    // The query comes first, as qwFree means nothing if it fails. Exactly requiredSpace bytes free
    // is enough.
    return CFreeSpace::Query(strDir, qwFree) && qwFree >= m_header.requiredSpace;
}

BOOL CSetupScript::RunProgram(const CString& strCommand, CSetupPrompt& prompt)
{
    if (CProcess::Run(strCommand))
        return TRUE;
    CString message;
    message.Format(CoreTexts::kRunFailed, strCommand.c_str());
    prompt.ShowMessage(message);
    return FALSE;
}
