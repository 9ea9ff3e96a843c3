// SPDX-License-Identifier: MIT
#include "setup/ui/NotesDlg.h"

#include "setup/ui/tests/SetupUiFixture.h"

#include <QDialog>
#include <QPlainTextEdit>
#include <filesystem>

namespace {

// Opens the notes dialog modally, reads its text box from a timer and checks which file is shown
// and how its bytes are decoded. Shown() arms the timer before DoModal(), since that call returns
// only once the dialog is closed. The tests call Load() first for the script that names the notes
// file.
class NotesDlgTest : public SetupUiFixture
{
protected:
    // What the notes box shows when the dialog opens.
    QString Shown()
    {
        // Stays as it is when no dialog came up, which keeps that case apart from an empty box.
        QString text = QStringLiteral("<not shown>");
        WhenModal([&text](QWidget* pModal) {
            auto* pDialog = qobject_cast<QDialog*>(pModal);
            if (!pDialog)
                return;
            if (auto* pBox = pDialog->findChild<QPlainTextEdit*>())
                text = pBox->toPlainText();
            pDialog->accept();
        });
        CNotesDlg dialog(m_script);
        dialog.DoModal();
        // The timer that closes leftovers is still waiting and could otherwise close the dialog of
        // a later case.
        DropModalTimers();
        return text;
    }
};

TEST_F(NotesDlgTest, ShowsTheNotesFileDecodedWithItsLineBreaks)
{
    struct Case
    {
        std::string bytes;
        const char* shown;
    };
    // The third text has 12 bytes with a zero after the fifth, and only those five show. In the
    // fourth, the single byte EF comes out as the UTF-8 pair C3 AF.
    const Case cases[] = {
        {"First\r\nSecond\r\n", "First\nSecond\n"},
        {"First\nSecond", "First\nSecond"},
        {std::string("shown\0hidden", 12), "shown"},
        {"na\xefve", "na\xc3\xafve"},
        {"", ""},
    };
    Load();
    for (const Case& c : cases) {
        Source("Notes.txt", c.bytes);
        EXPECT_EQ(Shown(), QString::fromUtf8(c.shown)) << c.bytes;
    }
}

TEST_F(NotesDlgTest, MissingOrUnnamedNotesLeaveTheBoxEmpty)
{
    Load();
    EXPECT_EQ(Shown(), QString()); // "Notes.txt" is not there
    Source("Notes.txt", "text");
    m_script.m_header.notesFile = "";
    EXPECT_EQ(Shown(), QString());
}

TEST_F(NotesDlgTest, RelativeNotesFileIsLookedUpInTheCurrentDirectory)
{
    Load();
    m_tmp.makeDir("elsewhere");
    m_tmp.writeFile("elsewhere/Notes.txt", "from elsewhere");
    Source("Notes.txt", "from the distribution");
    EXPECT_EQ(Shown(), QStringLiteral("from the distribution"));
    std::filesystem::current_path(m_tmp / "elsewhere");
    EXPECT_EQ(Shown(), QStringLiteral("from elsewhere"));
}

} // namespace
