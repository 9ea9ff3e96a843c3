// SPDX-License-Identifier: MIT
#include "setup/ui/InstWiz.h"

#include "platform/settings/Settings.h"
#include "setup/core/ScriptEntry.h"
#include "setup/res/SetupResources.h"
#include "setup/res/resource.h"
#include "setup/ui/Page4.h"
#include "setup/ui/tests/SetupUiFixture.h"
#include "testsupport/gui/TemplateTextFit.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTextCursor>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Drives the wizard through its buttons and checks the page reached, the texts shown and the files
// and records left behind. A test loads a script, opens the wizard without a modal loop and
// presses Next or Back. Where a message box is expected, WhenModal is armed before the press,
// because the press does not return until the box is answered. Controls are Qt widgets, reached
// through m_hWnd.
constexpr const char* kNoRoom = "There is insufficient room on that drive to install the "
                                "software.  Please select a different drive.";
constexpr const char* kComplete = "Setup is complete!  Click on Finish to proceed to other "
                                  "options.";
constexpr const char* kPleaseWait = "Please wait while Setup copies the files to your computer...";
constexpr const char* kCreateIt = "Specified install directory doesn't exist.\nCreate it?";

// Indexes in the order CInstWiz adds its pages, not the order a user meets them: without a record
// the path is 0, 4, 2, 3.
enum Page
{
    kWelcome = 0,
    kPrevious = 1,
    kLicense = 2,
    kCopy = 3,
    kChoose = 4
};

class InstWizTest : public SetupUiFixture
{
protected:
    void Open() { Open(m_script); }
    void Open(CSetupScript& script)
    {
        // A wizard still held here would be destroyed only after the new one is built, so the
        // tests that loop reset it themselves.
        m_pWizard = std::make_unique<CInstWiz>(script, nullptr);
        ASSERT_TRUE(m_pWizard->Create());
    }
    void Record(const std::string& dir, const std::string& version)
    {
        // The record belongs to the loaded script's product, so tests call Load first.
        ASSERT_TRUE(m_script.WriteInstallRecord(CString(dir), CString(version)));
    }
    // Searches the active page only; the wizard's buttons belong to the sheet, where Enabled looks
    // them up.
    CWnd* Item(int nID) const { return m_pWizard->GetActivePage()->GetDlgItem(nID); }
    QString Text(int nID) const
    {
        CString text;
        Item(nID)->GetWindowText(text);
        return QString::fromStdString(text.str());
    }
    void Type(int nID, const std::string& text) const
    {
        // Changes the widget alone: the page's member keeps its old text until Next reads the box.
        // Works for line edits only.
        qobject_cast<QLineEdit*>(Item(nID)->m_hWnd)->setText(QString::fromStdString(text));
    }
    bool Enabled(int nID) const
    {
        QWidget* p = m_pWizard->GetDlgItem(nID)->m_hWnd;
        // A hidden button counts as not enabled, which tells Next from Finish. isHidden looks at
        // the button itself and not at whether its parents are on screen.
        return p->isEnabled() && !p->isHidden();
    }
    void Next() { m_pWizard->PressButton(PSBTN_NEXT); }
    void Back() { m_pWizard->PressButton(PSBTN_BACK); }

    std::unique_ptr<CInstWiz> m_pWizard;
};

// Next has to skip index 1, and Back from index 4 has to reach the welcome page instead of the
// copy page at 3.
TEST_F(InstWizTest, WithoutARecordWelcomeLeadsToTheDefaultDirectory)
{
    Load();
    Open();
    EXPECT_EQ(Text(IDC_PRODUCT), QStringLiteral("Viewer"));
    EXPECT_FALSE(Enabled(ID_WIZBACK));
    Next();
    ASSERT_EQ(m_pWizard->GetActiveIndex(), kChoose);
    EXPECT_EQ(Text(IDC_INSTALL_DIR), QString::fromStdString(Inst()));
    EXPECT_EQ(m_pWizard->m_hWnd->window()->windowTitle(), QStringLiteral("Setup: Step 1"));
    Back();
    EXPECT_EQ(m_pWizard->GetActiveIndex(), kWelcome);
}

TEST_F(InstWizTest, EveryPageShowsItsPictureAndCaption)
{
    struct Case
    {
        int page;
        const char* caption;
    };
    const Case cases[] = {{kWelcome, "Setup"},
                          {kPrevious, "Setup: Step 1"},
                          {kLicense, "Setup: Step 3"},
                          {kCopy, "Setup: Step 4"},
                          {kChoose, "Setup: Step 1"}};
    // Activating the copy page runs the installation. With the directory present it does not ask
    // to create it, so no box holds up the loop.
    m_tmp.makeDir("inst");
    Load();
    Open();
    // Pages are activated by index, so the previous-installation page opens although nothing is
    // recorded.
    for (const Case& c : cases) {
        ASSERT_TRUE(m_pWizard->SetActivePage(c.page));
        EXPECT_EQ(m_pWizard->m_hWnd->window()->windowTitle(), QString::fromUtf8(c.caption));
        QLabel* pPicture = nullptr;
        for (auto* pLabel : m_pWizard->GetActivePage()->m_hWnd->findChildren<QLabel*>()) {
            // A label that shows only text has a null pixmap, which leaves the picture's label.
            if (!pLabel->pixmap().isNull())
                pPicture = pLabel;
        }
        ASSERT_NE(pPicture, nullptr) << c.page;
        EXPECT_EQ(pPicture->pixmap().size(), QSize(100, 100)) << c.page;
    }
}

TEST_F(InstWizTest, ARecordWhoseDirectoryExistsIsOfferedFirst)
{
    // The recorded directory must exist, or the welcome page would drop the record and go to the
    // choose-directory page.
    m_tmp.makeDir("old");
    m_tmp.makeDir("other");
    Load();
    Record(m_tmp / "old", "4.00");
    Open();
    Next();
    ASSERT_EQ(m_pWizard->GetActiveIndex(), kPrevious);
    EXPECT_EQ(Text(IDC_FOUND), QStringLiteral("Version 4.00 was found in this directory:"));
    EXPECT_EQ(Text(IDC_PREV_DIR), QString::fromStdString(m_tmp / "old"));
    // What the user types there is what is checked and adopted.
    Type(IDC_PREV_DIR, m_tmp / "other");
    Next();
    EXPECT_EQ(m_pWizard->GetActiveIndex(), kLicense);
    EXPECT_EQ(m_script.m_header.installDir, CString(m_tmp / "other"));
    // The record is still in the sheet, so Back returns to the previous-installation page.
    Back();
    EXPECT_EQ(m_pWizard->GetActiveIndex(), kPrevious);
}

TEST_F(InstWizTest, ARecordWhoseDirectoryIsGoneCountsAsNone)
{
    Load();
    // This directory is never created, so the record is found but its path is not.
    Record(m_tmp / "removed", "1.0");
    Open();
    Next();
    ASSERT_EQ(m_pWizard->GetActiveIndex(), kChoose);
    EXPECT_TRUE(m_pWizard->m_strPrevDir.IsEmpty());
    Next();
    ASSERT_EQ(m_pWizard->GetActiveIndex(), kLicense);
    // Checks the effect of the cleared string: were it still set, Back would lead to the
    // previous-installation page.
    Back();
    EXPECT_EQ(m_pWizard->GetActiveIndex(), kChoose);
}

TEST_F(InstWizTest, FreeSpaceDecidesWhetherTheDirectoryIsTaken)
{
    struct Case
    {
        // 64 bits wide for the third row: 5 << 30 is 5368709120, which cut to 32 bits would be
        // 1073741824, less than the 4294967295 required.
        std::uint64_t free;
        bool fails;
        std::uint32_t required;
        bool accepted;
    };
    // Free space equal to the requirement is enough: 999 against 1000 is refused, 1000 is taken. A
    // failed query refuses even when nothing is required.
    const Case cases[] = {
        {999, false, 1000, false},
        {1000, false, 1000, true},
        {std::uint64_t{5} << 30, false, 0xFFFFFFFFu, true}, // more than 4 GB free
        {0, false, 0, true},
        {std::uint64_t{1} << 40, true, 0, false}, // the query failed
    };
    for (const Case& c : cases) {
        // Loaded anew for each row, because an accepted directory changes the header. The last row
        // is refused after an accepted one and must not find that directory still there.
        Load({}, "", c.required);
        SetFreeSpace(c.free, c.fails);
        Open();
        Next();
        ASSERT_EQ(m_pWizard->GetActiveIndex(), kChoose);
        Type(IDC_INSTALL_DIR, m_tmp / "chosen");
        QString message;
        WhenModal([&message](QWidget* pModal) {
            // Without a box the pointer may be null, and the message then stays empty.
            message = pModal ? AnswerMessageBox(pModal, QMessageBox::Ok) : QString();
        });
        Next();
        EXPECT_EQ(m_pWizard->GetActiveIndex(), c.accepted ? kLicense : kChoose) << c.free;
        EXPECT_EQ(message, c.accepted ? QString() : QString::fromUtf8(kNoRoom)) << c.free;
        // A refused directory must also leave the header as it was, not just keep the page open.
        EXPECT_EQ(m_script.m_header.installDir == CString(m_tmp / "chosen"), c.accepted) << c.free;
        m_pWizard.reset();
        // Accepted rows open no box, so their handler may still be pending. It refers to message,
        // which ends with this round.
        DropModalTimers();
    }
}

TEST_F(InstWizTest, LicenceBoxShowsTheFileDecodedFromItsStart)
{
    struct Case
    {
        // A std::string can hold the zero byte of the last row. Its length is given as 12, 6 + 1 +
        // 5, because a plain literal would end at the zero.
        std::string bytes;
        const char* shown;
    };
    const Case cases[] = {
        {"Terms\r\n\r\nUse freely.", "Terms\n\nUse freely."},
        {"one\ntwo\nthree", "one\ntwo\nthree"}, // line feeds alone are line breaks too
        {"Caf\xe9", "Caf\xc3\xa9"},             // not UTF-8: Latin-1
        {std::string("before\0after", 12), "before"},
    };
    for (const Case& c : cases) {
        // Written before the licence page is activated, since that is when the file is read.
        Source("License.txt", c.bytes);
        Load();
        Open();
        // The two presses lead from the welcome page over the choose-directory page to the
        // licence.
        Next();
        Next();
        ASSERT_EQ(m_pWizard->GetActiveIndex(), kLicense);
        auto* pBox = qobject_cast<QPlainTextEdit*>(Item(IDC_LICENSE)->m_hWnd);
        ASSERT_NE(pBox, nullptr);
        EXPECT_EQ(pBox->toPlainText(), QString::fromUtf8(c.shown));
        // Position and selection are checked apart: a selection could also end at position 0.
        EXPECT_EQ(pBox->textCursor().position(), 0);
        EXPECT_FALSE(pBox->textCursor().hasSelection());
        EXPECT_TRUE(pBox->isReadOnly());
        m_pWizard.reset();
    }
}

// No licence file is written here. Its absence shows as an empty box and does not hold the user
// back.
TEST_F(InstWizTest, MissingLicenceLeavesTheBoxEmptyAndNextAllowed)
{
    Load();
    Open();
    Next();
    Next();
    ASSERT_EQ(m_pWizard->GetActiveIndex(), kLicense);
    EXPECT_EQ(Text(IDC_LICENSE), QString());
    EXPECT_TRUE(Enabled(ID_WIZNEXT));
}

TEST_F(InstWizTest, ChooseDirectoryPathInstallsAndRecords)
{
    const std::string binary(3000, 'b'); // big enough for a progress range
    Source("viewer", binary);
    Source("manual.txt", "manual");
    // With the directory in place the run has no need to ask, so the third Next needs no handler.
    m_tmp.makeDir("inst");
    // Both entries name .\viewer as their target, yet the second file is expected under its own
    // name, manual.txt.
    Load({Entry(SE_FILE, "viewer -> .\\viewer"), Entry(SE_FILE, "manual.txt -> .\\viewer")});
    Open();
    Next();
    Next();
    Next();
    // The run takes place during the page's activation, so its results can be checked as soon as
    // Next returns.
    ASSERT_EQ(m_pWizard->GetActiveIndex(), kCopy);
    EXPECT_EQ(Text(IDC_STATUS), QString::fromUtf8(kComplete));
    // The name of the last file copied stays on show after the run.
    EXPECT_EQ(Text(IDC_CURRENT_FILE), QStringLiteral("manual.txt"));
    EXPECT_EQ(ReadAll(Inst("viewer")), binary);
    EXPECT_EQ(ReadAll(Inst("manual.txt")), "manual");
    auto* pBar = qobject_cast<QProgressBar*>(Item(IDC_PROGRESS)->m_hWnd);
    ASSERT_NE(pBar, nullptr);
    // Checked because an empty range would let the comparison below pass with no progress shown.
    EXPECT_GT(pBar->maximum(), 0);
    EXPECT_EQ(pBar->value(), pBar->maximum());
    EXPECT_TRUE(Enabled(ID_WIZBACK));
    EXPECT_TRUE(Enabled(ID_WIZFINISH));
    // Finish has taken the place of Next.
    EXPECT_FALSE(Enabled(ID_WIZNEXT));
    EXPECT_TRUE(Enabled(IDCANCEL));
    CString dir;
    CString version;
    EXPECT_TRUE(m_script.ReadInstallRecord(dir, version));
    EXPECT_EQ(dir, CString(Inst()));
    EXPECT_EQ(version, "2.0");
    // Back to the licence and Next again repeats the installation.
    std::ofstream(Inst("viewer")) << "changed";
    Back();
    EXPECT_EQ(m_pWizard->GetActiveIndex(), kLicense);
    Next();
    // The original bytes are back only if the second activation copied the file again.
    EXPECT_EQ(ReadAll(Inst("viewer")), binary);
    m_pWizard->PressButton(PSBTN_FINISH);
    // Finish destroys the window, while the wizard object lives on in the fixture.
    EXPECT_EQ(m_pWizard->m_hWnd, nullptr);
}

TEST_F(InstWizTest, ButtonsAndCloseBoxAreOutOfReachWhileTheRunAsks)
{
    // The install directory is not made here, so the run stops at its question and the handler can
    // look at the buttons in mid-run.
    Source("viewer", "binary");
    Load({Entry(SE_FILE, "viewer -> .\\viewer")});
    Open();
    Next();
    Next();
    struct Seen
    {
        QString question;
        // The start values are the opposite of what is expected, so the test fails if the handler
        // does not run.
        bool back = true, finish = true, cancel = true, openAfterClose = false;
    } seen;
    WhenModal([this, &seen](QWidget* pModal) {
        seen.back = Enabled(ID_WIZBACK);
        seen.finish = Enabled(ID_WIZFINISH);
        seen.cancel = Enabled(IDCANCEL);
        // Tried while the question is still open; closing the wizard now would take away the page
        // that the run reports to.
        m_pWizard->m_hWnd->window()->close();
        seen.openAfterClose = m_pWizard->m_hWnd && m_pWizard->m_hWnd->window()->isVisible();
        // Answered last, because the answer lets the run go on and the buttons change again.
        seen.question = AnswerMessageBox(pModal, QMessageBox::Yes);
    });
    Next();
    EXPECT_EQ(seen.question, QString::fromUtf8(kCreateIt));
    EXPECT_FALSE(seen.back);
    EXPECT_FALSE(seen.finish);
    EXPECT_FALSE(seen.cancel);
    EXPECT_TRUE(seen.openAfterClose);
    EXPECT_EQ(ReadAll(Inst("viewer")), "binary");
    // Cancel works again once the run is over.
    EXPECT_TRUE(Enabled(IDCANCEL));
}

TEST_F(InstWizTest, DecliningTheDirectoryCopiesNothing)
{
    Source("viewer", "binary");
    Load({Entry(SE_FILE, "viewer -> .\\viewer")});
    Open();
    Next();
    Next();
    // The answer is No, so the run ends before the directory is made.
    WhenModal([](QWidget* pModal) { AnswerMessageBox(pModal, QMessageBox::No); });
    Next();
    ASSERT_EQ(m_pWizard->GetActiveIndex(), kCopy);
    // The text set at the start of the run stays, since completion is never reported.
    EXPECT_EQ(Text(IDC_STATUS), QString::fromUtf8(kPleaseWait));
    EXPECT_FALSE(fs::exists(Inst()));
    // The buttons return after a refusal too, so the user can go back and choose another
    // directory.
    EXPECT_TRUE(Enabled(ID_WIZBACK));
    EXPECT_TRUE(Enabled(ID_WIZFINISH));
    CString dir;
    CString version;
    // No record is left, so a later run would not offer a directory that was never made.
    EXPECT_FALSE(m_script.ReadInstallRecord(dir, version));
}

// The wizard needs nothing but a script: one made here, never written to a
// file, is installed and recorded under its own product.
TEST_F(InstWizTest, ScriptMadeInTheTestIsInstalledAndRecorded)
{
    Source("viewer", "binary");
    CSetupScript script(m_prompt);
    script.m_header.productName = "Editor";
    script.m_header.version = "3.1";
    script.m_header.installDir = CString(Inst());
    script.m_pFiles = {Entry(SE_FILE, "viewer -> .\\bin\\viewer")};
    // The count is held apart from the list and is set to match its one entry.
    script.m_nFiles = 1;
    QString question;
    // Armed long before it is needed: the box comes with the third Next, when the copy page finds
    // no directory.
    WhenModal(
        [&question](QWidget* pModal) { question = AnswerMessageBox(pModal, QMessageBox::Yes); });
    Open(script);
    EXPECT_EQ(Text(IDC_PRODUCT), QStringLiteral("Editor"));
    Next();
    ASSERT_EQ(m_pWizard->GetActiveIndex(), kChoose);
    EXPECT_EQ(Text(IDC_INSTALL_DIR), QString::fromStdString(Inst()));
    // Differs from the header's first value, so the checks below show that the typed directory is
    // the one used.
    Type(IDC_INSTALL_DIR, m_tmp / "chosen");
    Next();
    ASSERT_EQ(m_pWizard->GetActiveIndex(), kLicense);
    EXPECT_EQ(script.m_header.installDir, CString(m_tmp / "chosen"));
    Next();
    ASSERT_EQ(m_pWizard->GetActiveIndex(), kCopy);
    EXPECT_EQ(question, QString::fromUtf8(kCreateIt));
    EXPECT_EQ(Text(IDC_STATUS), QString::fromUtf8(kComplete));
    // The bin directory of the entry's target is created along the way.
    EXPECT_EQ(ReadAll(m_tmp / "chosen/bin/viewer"), "binary");
    CString dir;
    CString version;
    ASSERT_TRUE(script.ReadInstallRecord(dir, version));
    EXPECT_EQ(dir, CString(m_tmp / "chosen"));
    EXPECT_EQ(version, "3.1");
}

} // namespace

// Checks the dialog templates directly, without a wizard or the fixture; a failure lists the texts
// that do not fit.
TEST(InstWizTemplateTest, EveryTemplateTextFitsItsItem)
{
    const std::vector<std::string> cut = CutTemplateTexts(SetupResourceTable().dialogs);
    EXPECT_TRUE(cut.empty()) << ::testing::PrintToString(cut);
}
