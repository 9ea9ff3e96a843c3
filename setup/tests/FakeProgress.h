// SPDX-License-Identifier: MIT
#pragma once

#include "setup/core/InstallProgress.h"

#include <string>
#include <vector>

// Stands in for the copy page: records every call as one line and answers
// the Yes/No question as told.
class CFakeProgress : public CInstallProgress
{
public:
    // A message goes into both lists: m_log shows its place among the other calls, and m_messages
    // lets a test compare the messages alone.
    void ShowMessage(const CString& strText) override
    {
        Log("message " + strText.str());
        m_messages.push_back(strText.str());
    }
    // Questions are logged but kept out of m_messages, so a test can expect no messages even when
    // a question was asked.
    BOOL AskYesNo(const CString& strText) override
    {
        Log("ask " + strText.str());
        return m_bAnswerYes;
    }
    // Flags are logged as a decimal number, so a value of 5 reads "buttons 5".
    void SetWizardButtons(DWORD dwFlags) override { Log("buttons " + std::to_string(dwFlags)); }
    void SetBusy(BOOL bBusy) override
    {
        m_bBusy = bBusy;
        Log(bBusy ? "busy" : "idle");
    }
    // Keeps the latest status as well, so a test can check how a run ended without searching the
    // log.
    void ShowStatus(const CString& strStatus) override
    {
        m_strStatus = strStatus.str();
        Log("status " + m_strStatus);
    }
    void ShowFile(const CString& strFile) override { Log("file " + strFile.str()); }
    void SetProgressRange(int nLower, int nUpper) override
    {
        Log("range " + std::to_string(nLower) + " " + std::to_string(nUpper));
    }
    void SetProgressPos(int nPos) override { Log("pos " + std::to_string(nPos)); }
    void DrainMessages() override { Log("drain"); }

    // By default the question is answered with Yes. Set this to FALSE before a run to decline.
    BOOL m_bAnswerYes = TRUE;
    BOOL m_bBusy = FALSE;
    std::string m_strStatus;
    std::vector<std::string> m_messages;
    std::vector<std::string> m_log;

private:
    void Log(const std::string& line) { m_log.push_back(line); }
};
