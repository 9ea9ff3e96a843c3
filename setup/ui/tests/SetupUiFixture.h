// SPDX-License-Identifier: MIT
#pragma once

#include "setup/core/ScriptEntry.h"
#include "setup/core/ScriptHeader.h"
#include "setup/core/SetupScript.h"
#include "setup/tests/ScriptEntries.h"
#include "setup/ui/MessageBoxPrompt.h"
#include "testsupport/IsolatedHome.h"
#include "testsupport/ReadAll.h"
#include "testsupport/TempDir.h"

#include <QString>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

class QObject;
class QWidget;

// A distribution directory made current, an isolated settings home, a free
// space the test decides, the installer's resources, and a script with a
// message-box prompt, without an application object.
class SetupUiFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes "Setup.Scr" from these settings and entries and reads it.
    void Load(const std::vector<TScriptEntry>& entries = {}, const std::string& configCommand = "",
              std::uint32_t requiredSpace = 0);

    std::string Inst(const std::string& name = "") const
    {
        return name.empty() ? m_tmp / "inst" : m_tmp / ("inst/" + name);
    }
    void Source(const std::string& name, const std::string& content) const
    {
        m_tmp.writeFile("dist/" + name, content);
    }

    // What the free-space query reports from now on; failing makes it fail.
    static void SetFreeSpace(std::uint64_t qwFree, bool bFails = false);

    // Runs action on the modal window once it is up (null when none is) and,
    // later, closes whatever modal window is left, so a failing test cannot
    // hang. Timers still waiting when the test ends are dropped.
    void WhenModal(const std::function<void(QWidget*)>& action, int nDelay = 50);
    // Drops the timers WhenModal set, for a table of cases in one test.
    void DropModalTimers();

    CTempDir m_tmp;
    CIsolatedHome m_home;
    CMessageBoxPrompt m_prompt;
    CSetupScript m_script{m_prompt};

private:
    std::filesystem::path m_saved;
    std::unique_ptr<QObject> m_pTimers; // context of the modal timers
};

// Text of a message box; presses its button (QMessageBox::StandardButton).
QString AnswerMessageBox(QWidget* pModal, int button);
