// SPDX-License-Identifier: MIT
#include "setup/ui/tests/SetupUiFixture.h"

#include "platform/base/FreeSpace.h"
#include "platform/gui/ResourceRegistry.h"
#include "setup/core/ScriptFormat.h"
#include "setup/res/SetupResources.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <fstream>

namespace {

// Prepares the surroundings of a setup window test and answers the modal windows it opens. SetUp()
// enters a fresh directory and installs FakeQuery(), which reports two file-wide values that
// SetFreeSpace() changes. Load() writes a script there and reads it back through m_script. As a
// modal window blocks the test, WhenModal() uses timers that fire inside the window's own event
// loop.
std::uint64_t g_qwFree = 0;
bool g_bFails = false;

BOOL FakeQuery(LPCTSTR /*pszPath*/, std::uint64_t& qwFree)
{
    if (g_bFails)
        return FALSE;
    qwFree = g_qwFree;
    return TRUE;
}

// Closes the modal windows left, innermost first.
void CloseLeftovers()
{
    while (QWidget* pModal = QApplication::activeModalWidget()) {
        if (auto* pDialog = qobject_cast<QDialog*>(pModal))
            pDialog->done(QDialog::Rejected);
        else
            pModal->close();
        // A window may refuse to close. Hiding it takes it out of the modal windows, without which
        // this loop would find it again forever.
        if (QApplication::activeModalWidget() == pModal)
            pModal->hide();
    }
}

} // namespace

void SetupUiFixture::SetUp()
{
    m_saved = std::filesystem::current_path();
    m_tmp.makeDir("dist");
    std::filesystem::current_path(m_tmp / "dist");
    // The values outlive a test, so this also clears a failure that an earlier one set.
    SetFreeSpace(std::uint64_t{1} << 40);
    CFreeSpace::SetQueryFunction(&FakeQuery);
    CResourceRegistry::SetProgram(&SetupResourceTable);
    m_pTimers = std::make_unique<QObject>();
}

void SetupUiFixture::TearDown()
{
    m_pTimers.reset();
    CFreeSpace::SetQueryFunction(nullptr);
    std::filesystem::current_path(m_saved);
}

void SetupUiFixture::Load(const std::vector<TScriptEntry>& entries,
                          const std::string& configCommand, std::uint32_t requiredSpace)
{
    TScriptHeader header;
    header.productName = "Viewer";
    header.version = "2.0";
    header.installDir = CString(Inst());
    header.notesFile = "Notes.txt";
    header.configCommand = CString(configCommand);
    header.requiredSpace = requiredSpace;
    // The unnamed stream is closed at the end of this statement, so the file is complete before
    // ReadScript() opens it.
    std::ofstream("Setup.Scr", std::ios::binary) << CScriptFormat::Encode(header, entries);
    ASSERT_TRUE(m_script.ReadScript());
}

void SetupUiFixture::SetFreeSpace(std::uint64_t qwFree, bool bFails)
{
    g_qwFree = qwFree;
    g_bFails = bFails;
}

void SetupUiFixture::WhenModal(const std::function<void(QWidget*)>& action, int nDelay)
{
    // The modal window is looked up when the timer fires, not now. The action is copied because
    // the caller's function object may be gone by then.
    QTimer::singleShot(nDelay, m_pTimers.get(),
                       [action] { action(QApplication::activeModalWidget()); });
    QTimer::singleShot(nDelay + 5000, m_pTimers.get(), &CloseLeftovers);
}

void SetupUiFixture::DropModalTimers()
{
    // Deleting the context object cancels its waiting timers; the new one serves the next
    // WhenModal().
    m_pTimers = std::make_unique<QObject>();
}

QString AnswerMessageBox(QWidget* pModal, int button)
{
    auto* pBox = qobject_cast<QMessageBox*>(pModal);
    if (!pBox)
        return QStringLiteral("<no message box>");
    QString text = pBox->text();
    // A box without the wanted button is ended with Cancel, so its caller is not left waiting.
    if (QAbstractButton* pButton = pBox->button(static_cast<QMessageBox::StandardButton>(button)))
        pButton->click();
    else
        pBox->done(QMessageBox::Cancel);
    return text;
}
