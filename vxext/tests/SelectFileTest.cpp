// SPDX-License-Identifier: MIT
#include "testsupport/TempDir.h"
#include "testsupport/gui/RunModal.h"
#include "vxext/VxExt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>

namespace {

struct FreeDeleter
{
    // The path is released with free, not delete. unique_ptr skips the deleter for null, so a
    // cancelled dialog needs no special case.
    void operator()(char* p) const { std::free(p); }
};
using Result = std::unique_ptr<char, FreeDeleter>;

// What the file dialog looked like when it came up.
struct Seen
{
    QString title;
    QStringList filters;
    QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
    // AnyFile here and true for native below are values the open test does not accept, so a step
    // that never ran cannot pass for a correct dialog.
    QFileDialog::FileMode fileMode = QFileDialog::AnyFile;
    QString suffix;
    bool native = true;
};

// Types the name into the dialog's name box, in the directory of the
// path, and presses the dialog's OK.
ModalStep LookAndChoose(Seen& seen, const std::string& path)
{
    // The path is copied because callers pass a temporary, while seen is held by reference and
    // must outlive the Run call. The ASSERT macros return from this lambda only, not from the
    // test.
    return [&seen, path](QWidget* pModal) {
        auto* pDialog = qobject_cast<QFileDialog*>(pModal);
        ASSERT_NE(pDialog, nullptr);
        // The values follow the order of Seen's fields, and are read before anything is typed.
        seen = {pDialog->windowTitle(),   pDialog->nameFilters(),
                pDialog->acceptMode(),    pDialog->fileMode(),
                pDialog->defaultSuffix(), !pDialog->testOption(QFileDialog::DontUseNativeDialog)};
        const QFileInfo info(QString::fromStdString(path));
        // The directory goes first, as the name box gets only the bare file name, which the dialog
        // resolves against its current directory.
        pDialog->setDirectory(info.absolutePath());
        // This is the object name inside Qt's own dialog; a native dialog would have no such
        // child.
        auto* pNameBox = pDialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(pNameBox, nullptr);
        pNameBox->setText(info.fileName());
        // accept is protected in QFileDialog, so it is called by name through the meta-object. The
        // call is direct: a message box raised by it runs nested inside this step, and the
        // following step answers it.
        QMetaObject::invokeMethod(pDialog, "accept");
    };
}

// Presses the given button of a message box. The text is saved before the click, since the click
// ends the box, and each use overwrites what the same string held before.
ModalStep Answer(QMessageBox::StandardButton button, QString& text)
{
    return [button, &text](QWidget* pModal) {
        auto* pBox = qobject_cast<QMessageBox*>(pModal);
        ASSERT_NE(pBox, nullptr);
        text = pBox->text();
        pBox->button(button)->click();
    };
}

ModalStep Cancel()
{
    return [](QWidget* pModal) { qobject_cast<QDialog*>(pModal)->reject(); };
}

class SelectFileTest : public ::testing::Test
{
protected:
    // Only these two files exist; missing.txt in a later test relies on not being here.
    void SetUp() override
    {
        m_dir.writeFile("notes.txt", "n");
        m_dir.writeFile("report.txt", "r");
    }

    // The path is stored from inside the callback because RunModal itself returns only whether all
    // steps ran without the guard. That answer goes to bClean, so each test can check it apart
    // from the path.
    Result Run(const char* pszTitle, int bSave, std::vector<ModalStep> steps, bool& bClean)
    {
        Result result;
        bClean = RunModal([&] { result.reset(SelectFile(pszTitle, "Text Files", "txt", bSave)); },
                          std::move(steps));
        return result;
    }

    CTempDir m_dir;
};

} // namespace

// The description and the extension are joined into one filter: "Text Files" and "txt" give "Text
// Files (*.txt)".
TEST_F(SelectFileTest, OpenReturnsACopyOfTheChosenPath)
{
    Seen seen;
    bool bClean = false;
    const Result result = Run("Pick one", 0, {LookAndChoose(seen, m_dir / "report.txt")}, bClean);
    EXPECT_TRUE(bClean);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(std::string(result.get()), m_dir / "report.txt");
    EXPECT_EQ(seen.title, QStringLiteral("Pick one"));
    EXPECT_EQ(seen.filters, QStringList{QStringLiteral("Text Files (*.txt)")});
    EXPECT_EQ(seen.mode, QFileDialog::AcceptOpen);
    EXPECT_EQ(seen.fileMode, QFileDialog::ExistingFile);
    EXPECT_EQ(seen.suffix, QStringLiteral("txt"));
    EXPECT_FALSE(seen.native);
}

// "notes" comes back as notes.txt, the file SetUp wrote, because the dialog adds its default
// suffix. The null title also shows the fallback caption, "Open".
TEST_F(SelectFileTest, ANameWithoutExtensionGetsTheDefaultOne)
{
    Seen seen;
    bool bClean = false;
    const Result result = Run(nullptr, 0, {LookAndChoose(seen, m_dir / "notes")}, bClean);
    EXPECT_TRUE(bClean);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(std::string(result.get()), m_dir / "notes.txt");
    EXPECT_EQ(seen.title, QStringLiteral("Open"));
}

// Two steps for one choice: the file dialog, then the question about the existing file, which only
// Yes lets through. Saving still uses the ExistingFile mode.
TEST_F(SelectFileTest, SaveAsksBeforeReturningTheExistingFile)
{
    Seen seen;
    QString question;
    bool bClean = false;
    const Result result =
        Run(nullptr, 1,
            {LookAndChoose(seen, m_dir / "notes.txt"), Answer(QMessageBox::Yes, question)}, bClean);
    EXPECT_TRUE(bClean);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(std::string(result.get()), m_dir / "notes.txt");
    EXPECT_EQ(seen.title, QStringLiteral("Save As"));
    EXPECT_EQ(seen.mode, QFileDialog::AcceptSave);
    EXPECT_EQ(seen.fileMode, QFileDialog::ExistingFile);
    EXPECT_TRUE(question.contains(QStringLiteral("notes.txt already exists")));
}

// Four steps in a row: choose notes.txt, refuse, choose report.txt, agree. A clean run proves that
// the dialog came up again after the No, since otherwise the last two steps would be left over.
TEST_F(SelectFileTest, SayingNoGoesBackToTheDialog)
{
    Seen first;
    Seen second;
    QString question;
    bool bClean = false;
    const Result result =
        Run("Save it", 1,
            {LookAndChoose(first, m_dir / "notes.txt"), Answer(QMessageBox::No, question),
             LookAndChoose(second, m_dir / "report.txt"), Answer(QMessageBox::Yes, question)},
            bClean);
    EXPECT_TRUE(bClean);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(std::string(result.get()), m_dir / "report.txt");
    EXPECT_EQ(second.title, QStringLiteral("Save it"));
}

// After the warning is closed the file dialog must be the active modal widget again. The last step
// records that and cancels, which is why the result is null in both modes.
TEST_F(SelectFileTest, AFileThatDoesNotExistIsRefusedInBothModes)
{
    for (int bSave : {0, 1}) {
        Seen seen;
        QString warning;
        bool bStillOpen = false;
        bool bClean = false;
        const Result result =
            Run(nullptr, bSave,
                {LookAndChoose(seen, m_dir / "missing.txt"), Answer(QMessageBox::Ok, warning),
                 [&](QWidget* pModal) {
                     // Recorded instead of asserted, so that the reject below still runs and
                     // closes the dialog.
                     bStillOpen = qobject_cast<QFileDialog*>(pModal) != nullptr;
                     qobject_cast<QDialog*>(pModal)->reject();
                 }},
                bClean);
        EXPECT_TRUE(bClean) << bSave;
        EXPECT_TRUE(warning.contains(QStringLiteral("missing.txt"))) << bSave;
        EXPECT_TRUE(bStillOpen) << bSave;
        EXPECT_EQ(result, nullptr) << bSave;
    }
}

TEST_F(SelectFileTest, CancelReturnsNull)
{
    bool bClean = false;
    const Result result = Run(nullptr, 0, {Cancel()}, bClean);
    EXPECT_TRUE(bClean);
    EXPECT_EQ(result, nullptr);
}
