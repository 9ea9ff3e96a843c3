// SPDX-License-Identifier: MIT
#include "kelvo/core/SafePath.h"
#include "kelvo/core/TreeRemover.h"
#include "kelvo/res/resource.h"
#include "kelvo/tests/KelvoSession.h"
#include "kelvo/ui/RemoveAction.h"
#include "kelvo/ui/StayedDlg.h"
#include "testsupport/TempDir.h"
#include "testsupport/TmpfsMount.h"

#include <QAccessible>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// What the confirmation showed and how it stood when it came.
struct TAsked
{
    // The texts of the dialog's labels, joined with nothing between them.
    std::string text;
    // Stays empty when no push button is the default.
    std::string defaultButton;
    std::string focused;
};

// Copies what the dialog shows into strings, so that a test can check them after the dialog has
// closed. A null dialog gives empty strings, which makes the later comparisons fail instead of
// crashing here.
TAsked Look(QWidget* pDialog)
{
    TAsked asked;
    if (!pDialog)
        return asked;
    for (auto* pLabel : pDialog->findChildren<QLabel*>())
        asked.text += pLabel->text().toStdString();
    for (auto* pButton : pDialog->findChildren<QPushButton*>())
        if (pButton->isDefault())
            asked.defaultButton = pButton->text().toStdString();
    // As a screen reader names the control that has the focus.
    if (QWidget* pFocus = pDialog->focusWidget())
        if (QAccessibleInterface* pAccessible = QAccessible::queryAccessibleInterface(pFocus))
            asked.focused = pAccessible->text(QAccessible::Name).toStdString();
    return asked;
}

// A tree whose rows sort by name as: top, big, big/sub, keep, small.
class KelvoActionsTest : public ::testing::Test
{
protected:
    // Only builds the tree; scanning waits for Start, so a test can still add directories or
    // mounts that the scan should meet. big holds 4,000 + 2,000 = 6,000 bytes, and the sizes of
    // big, keep and small differ clearly, so sorting by size has one possible order.
    void SetUp() override
    {
        for (const char* dir : {"big/sub", "keep", "small"})
            m_tree.makeDir(dir);
        m_tree.writeFile("big/a", std::string(4000, 'a'));
        m_tree.writeFile("big/sub/b", std::string(2000, 'b'));
        m_tree.writeFile("keep/k", std::string(300, 'k'));
        m_tree.writeFile("small/s", std::string(20, 's'));
    }

    // Scans the tree as it stands at this moment. Sorting by name gives the row order the tests
    // count on, and the view takes the focus before any key is sent.
    void Start()
    {
        m_session.Start({m_tree.path()});
        m_session.Command(ID_SORT_BY_NAME);
        m_session.Activate();
        View().SetFocus();
    }

    CKelvoView& View() { return m_session.View(); }
    // The key is handled before this returns, including any modal dialog it opens. A test
    // therefore has to arm its dialog handler before calling this.
    void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(View().m_hWnd, key, mods);
    }
    // Selects the row of path by the keys, as a user would.
    void SelectRow(const std::string& path)
    {
        // Home gives a known starting row, whatever was selected before.
        Key(Qt::Key_Home);
        const CReportLayout& layout = View().Layout();
        for (int k = 0; k < layout.ShownCount(); ++k) {
            if (View().Table().PathAt(layout.PositionOf(k)).str() == path)
                return;
            // Pressed only after row k failed to match, so the number of presses equals the row's
            // shown index. Sorted by name, keep is at index 3 and takes three presses.
            Key(Qt::Key_Down);
        }
        ADD_FAILURE() << path << " is not shown";
    }
    // Every line the screen reader reads, the status bar's text last.
    std::string Lines()
    {
        std::string lines;
        for (int i = 0; i < View().LineCount(); ++i)
            lines += View().LineText(i).str() + "\n";
        return lines;
    }
    // The report a scan of the tree as it is now shows, in the same order.
    std::string ScannedLines()
    {
        m_session.Command(ID_RESCAN);
        m_session.Command(ID_SORT_BY_NAME);
        return Lines();
    }
    std::string Status() { return m_session.Frame().m_wndStatusBar.GetPaneText(0).str(); }
    bool Exists(const std::string& relative) const
    {
        return std::filesystem::exists(m_tree / relative);
    }
    // XDG_DATA_HOME must be set, since a path cannot be built from a null pointer.
    static std::filesystem::path HomeTrash()
    {
        return std::filesystem::path(std::getenv("XDG_DATA_HOME")) / "Trash";
    }
    // The home is the process's: earlier tests may have left entries there.
    static std::size_t TrashCount()
    {
        // Counts top-level entries, so a trashed directory is one however much it holds. The
        // existence check matters because iterating a missing directory throws. Tests compare
        // counts from before and after and do not expect a fixed number.
        std::size_t nCount = 0;
        if (std::filesystem::exists(HomeTrash() / "files"))
            for ([[maybe_unused]] const auto& entry :
                 std::filesystem::directory_iterator(HomeTrash() / "files"))
                ++nCount;
        return nCount;
    }

    // Declared before the session, so it is destroyed after it: the directory still exists while
    // the session shuts down.
    CTempDir m_tree;
    CKelvoSession m_session;
};

} // namespace

TEST_F(KelvoActionsTest, DeleteMovesTheRowToTheHomeTrashAndTheReportFollowsInPlace)
{
    Start();
    m_session.Command(ID_TOTALS);
    SelectRow(m_tree / "big");
    Key(Qt::Key_Delete);
    EXPECT_FALSE(Exists("big"));
    // The freedesktop trash layout keeps the removed item under files and its record under info,
    // with the same name plus .trashinfo.
    EXPECT_TRUE(std::filesystem::exists(HomeTrash() / "files/big/sub/b"));
    EXPECT_TRUE(std::filesystem::exists(HomeTrash() / "info/big.trashinfo"));
    // 6,000 / 1,024 is 5.86, shown as 5.9 KB.
    EXPECT_EQ(Status(), "Moved to Trash: " + (m_tree / "big") + " (5.9 KB)");
    EXPECT_TRUE(m_session.Enabled(ID_MOVE_TO_TRASH)) << "the row after it is selected";
    // Read before ScannedLines, which rescans and so replaces the edited report in the view.
    const std::string edited = Lines();
    EXPECT_EQ(edited.find("big"), std::string::npos) << edited;
    EXPECT_EQ(edited, ScannedLines());
}

TEST_F(KelvoActionsTest, ShiftDeleteAsksWithTheFiguresAndEnterKeepsEverything)
{
    Start();
    SelectRow(m_tree / "big");
    const std::string before = Lines();
    TAsked asked;
    // Armed before the key is sent, because Key does not return until the dialog has closed.
    // Return goes to whichever control has the focus, as it would for a user.
    WhenModal([&](QWidget* pDialog) {
        asked = Look(pDialog);
        if (pDialog)
            QTest::keyClick(pDialog->focusWidget(), Qt::Key_Return);
    });
    Key(Qt::Key_Delete, Qt::ShiftModifier);
    // The one directory is big/sub; big itself is named in the question and not counted.
    EXPECT_EQ(asked.text, "Delete " + (m_tree / "big") +
                              " permanently?\n\n5.9 KB (6,000 bytes) in 2 files and 1 directory."
                              "\n\nThis cannot be undone.");
    // The default button and the focus are checked separately, since either could decide what
    // Enter does.
    EXPECT_EQ(asked.defaultButton, "Cancel");
    EXPECT_EQ(asked.focused, "Cancel");
    EXPECT_TRUE(Exists("big/sub/b"));
    EXPECT_EQ(Lines(), before);

    // From the keyboard alone: Tab to Delete, Space presses it.
    const std::size_t nTrashed = TrashCount();
    WhenModal([&](QWidget* pDialog) {
        if (!pDialog)
            return;
        // The focus widget is asked for again on the next line because Tab has moved it; Space
        // must reach the newly focused button.
        QTest::keyClick(pDialog->focusWidget(), Qt::Key_Tab);
        QTest::keyClick(pDialog->focusWidget(), Qt::Key_Space);
    });
    Key(Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_FALSE(Exists("big"));
    EXPECT_EQ(TrashCount(), nTrashed) << "nothing went to the trash";
    EXPECT_EQ(Status(), "Deleted: " + (m_tree / "big") + " (5.9 KB)");
    EXPECT_EQ(Lines(), ScannedLines());
}

TEST_F(KelvoActionsTest, TheRootAChangedRowAndAMountPointAreRefusedWithNothingTouched)
{
    m_tree.makeDir("small/mnt");
    // Mounted before Start, so that the scan finds the mount point as a row.
    const CTmpfsMount mounted(m_tree / "small/mnt");
    Start();
    // keep is replaced by another directory of the same name.
    std::filesystem::rename(m_tree / "keep", m_tree / "kept");
    // The name is the same but the directory is new, so a check by path alone would not notice.
    // The old one lives on as kept, and its file is checked at the end.
    m_tree.makeDir("keep");
    struct Case
    {
        std::string row;
        std::string message;
    };
    std::vector<Case> cases = {
        {m_tree.path(), CTreeRemover::kScannedRoot},
        {m_tree / "keep", CSafePath::ChangedText(m_tree / "keep")},
    };
    // Without the mount the other two cases still run, and the test is marked as skipped only at
    // the end.
    if (mounted.IsMounted())
        cases.push_back({m_tree / "small/mnt", CTreeRemover::kMountPoint});
    const std::string before = Lines();
    const std::size_t nTrashed = TrashCount();
    for (const Case& c : cases) {
        // Each row is tried with both Delete and Shift+Delete, which makes six refusals with the
        // mount and four without.
        for (const Qt::KeyboardModifiers mods : {Qt::NoModifier, Qt::ShiftModifier}) {
            SelectRow(c.row);
            std::string message;
            // Armed anew for each key press; message has to live until Key returns, since the
            // handler fills it in.
            WhenMessageBox(message);
            Key(Qt::Key_Delete, mods);
            EXPECT_EQ(message, c.message) << c.row;
            EXPECT_EQ(Lines(), before);
        }
    }
    EXPECT_TRUE(Exists("kept/k"));
    EXPECT_TRUE(Exists("small/s"));
    EXPECT_EQ(TrashCount(), nTrashed);
    if (!mounted.IsMounted())
        GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(mounted.Errno());
}

TEST_F(KelvoActionsTest, WhatCannotBeDeletedIsListedAndStaysInTheReportWithItsNewSize)
{
    m_tree.makeDir("big/sub/mnt");
    const CTmpfsMount mounted(m_tree / "big/sub/mnt");
    // Everything below depends on the mount, so the test stops here without it.
    if (!mounted.IsMounted())
        GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(mounted.Errno());
    m_tree.writeFile("big/sub/mnt/held", std::string(50, 'h'));
    Start();
    SelectRow(m_tree / "big");
    // Accepts the confirmation directly, as its wording and buttons are not the subject here. The
    // cast relies on the modal widget being a QDialog.
    WhenModal([](QWidget* pDialog) {
        if (pDialog)
            static_cast<QDialog*>(pDialog)->accept();
    });
    m_session.Command(ID_DELETE_ROW);
    // Fatal checks, because the pointers are used right after.
    ASSERT_NE(View().RemoveAction(), nullptr);
    const CStayedDlg* pList = View().RemoveAction()->StayedList();
    ASSERT_NE(pList, nullptr);
    // Only the mount point is listed. big and big/sub stay on disk too, as they contain it, but
    // they get no rows of their own.
    const std::vector<std::pair<CString, CString>> kStayed = {
        {CString(m_tree / "big/sub/mnt"), CString(CTreeRemover::kMountPoint)}};
    EXPECT_EQ(pList->Rows(), kStayed);
    EXPECT_TRUE(Exists("big/sub/mnt/held"));
    EXPECT_FALSE(Exists("big/a"));
    EXPECT_FALSE(Exists("big/sub/b"));
    // The figure does not tell whether the 50 bytes in the mount were counted: 6,000 and 6,050
    // bytes both show as 5.9 KB.
    EXPECT_EQ(Status(), "Deleted: " + (m_tree / "big") + " (5.9 KB); 1 could not go");
    const std::string edited = Lines();
    EXPECT_NE(edited.find(m_tree / "big/sub/mnt"), std::string::npos) << edited;
    EXPECT_EQ(edited, ScannedLines());
}

TEST_F(KelvoActionsTest, CtrlF5RescansOneDirectoryAndTheReportIsThatOfAFullScan)
{
    Start();
    // Sorted by size because the rescan changes sizes, so the new rows must also land in the right
    // order.
    m_session.Command(ID_SORT_BY_SIZE_DOWN);
    // Between them, the changes cover a grown file, new nested directories and a removed file. big
    // goes from 6,000 to 9,000 + 70 = 9,070 bytes.
    m_tree.writeFile("big/sub/b", std::string(9000, 'b'));
    m_tree.makeDir("big/new/deeper");
    m_tree.writeFile("big/new/deeper/n", std::string(70, 'n'));
    ASSERT_EQ(unlink((m_tree / "big/a").c_str()), 0);
    m_tree.writeFile("keep/k", std::string(1, 'k')); // outside: stays as scanned
    SelectRow(m_tree / "big");
    Key(Qt::Key_F5, Qt::ControlModifier);
    EXPECT_EQ(Status(), "Rescanned: " + (m_tree / "big"));
    // Put back to its scanned size before the full scan. Had Ctrl+F5 read keep as well, the
    // spliced report would hold 1 byte there and differ from the full one.
    m_tree.writeFile("keep/k", std::string(300, 'k'));
    const std::string spliced = Lines();
    // ScannedLines is no use here, as it sorts by name.
    m_session.Command(ID_RESCAN);
    m_session.Command(ID_SORT_BY_SIZE_DOWN);
    EXPECT_EQ(spliced, Lines());
    EXPECT_NE(spliced.find(m_tree / "big/new/deeper"), std::string::npos) << spliced;
}

TEST_F(KelvoActionsTest, WhereTheTrashCannotTakeARowDeletionIsOfferedAndConfirmed)
{
    m_tree.makeDir("small/mnt");
    // The victim gets a file system of its own, so its trash belongs at the top of that mount and
    // not in the home.
    const CTmpfsMount mounted(m_tree / "small/mnt");
    if (!mounted.IsMounted())
        GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(mounted.Errno());
    // A file where the mount's trash would be: the trash cannot be made.
    m_tree.writeFile("small/mnt/.Trash-" + std::to_string(getuid()), "x");
    m_tree.makeDir("small/mnt/victim");
    m_tree.writeFile("small/mnt/victim/v", std::string(10, 'v'));
    Start();
    SelectRow(m_tree / "small/mnt/victim");
    std::string offer;
    TAsked confirm;
    WhenModal([&](QWidget* pWindow) {
        auto* pBox = qobject_cast<QMessageBox*>(pWindow);
        // The fallback text makes a missing box show up in the failed comparison below.
        offer = pBox ? pBox->text().toStdString() : "(no message box)";
        if (!pBox)
            return;
        // Two dialogs follow each other, so the handler for the confirmation is armed from within
        // the first one, before the click on Yes that brings it up.
        WhenModal([&](QWidget* pDialog) {
            confirm = Look(pDialog);
            if (pDialog)
                static_cast<QDialog*>(pDialog)->accept();
        });
        pBox->button(QMessageBox::Yes)->click();
    });
    Key(Qt::Key_Delete);
    // Looks for the offer as a part of the text, leaving the reason that precedes it open.
    EXPECT_NE(offer.find("\n\nDelete " + (m_tree / "small/mnt/victim") + " permanently instead?"),
              std::string::npos)
        << offer;
    EXPECT_NE(confirm.text.find("This cannot be undone."), std::string::npos) << confirm.text;
    EXPECT_FALSE(Exists("small/mnt/victim"));
    EXPECT_EQ(Lines(), ScannedLines());
}

// The files window's way in: some files of one directory, through the action
// itself, with a table of its own.
TEST_F(KelvoActionsTest, SelectedFilesOfADirectoryAreConfirmedDeletedAndTheRestListed)
{
    Start();
    // Written after Start, so the view's own scan does not know this file; the table scanned below
    // does.
    m_tree.writeFile("big/c", std::string(600, 'c'));
    CDirTable table;
    table.SetTotals(TRUE);
    // The scan starts from the process's current directory, so this has to come first.
    ASSERT_TRUE(CCurrentDir::Set(m_tree.path().c_str()));
    table.Scan();
    // Stays -1 if big is not found, which the assertion below catches before the index is used.
    int nBig = -1;
    for (int i = 0; i < table.GetDirCount(); ++i)
        if (table.GetDirs().PathOf(i).str() == m_tree / "big")
            nBig = i;
    ASSERT_GE(nBig, 0);
    int nChanged = 0;
    std::string status;
    // The view serves only as the parent window. The action works on the local table and reports
    // through the two callbacks, whose captured variables outlive it.
    CRemoveAction action({.pParent = &View(),
                          .pTable = &table,
                          .tableChanged = [&] { ++nChanged; },
                          .showStatus = [&](const CString& strText) { status = strText.str(); }});
    TAsked asked;
    WhenModal([&](QWidget* pDialog) {
        asked = Look(pDialog);
        if (pDialog)
            static_cast<QDialog*>(pDialog)->accept();
    });
    // "gone" does not exist. The question still counts three names, but its figures come from the
    // two real files: 4,000 + 600 = 4,600 bytes, or 4.5 KB.
    action.Run({nBig, {"a", "c", "gone"}}, true);
    EXPECT_EQ(asked.text, "Delete 3 files in " + (m_tree / "big") +
                              " permanently?\n\n4.5 KB (4,600 bytes) in 2 files."
                              "\n\nThis cannot be undone.");
    EXPECT_FALSE(Exists("big/a"));
    EXPECT_FALSE(Exists("big/c"));
    EXPECT_TRUE(Exists("big/sub/b"));
    // One notification for the whole batch, not one per file.
    EXPECT_EQ(nChanged, 1);
    EXPECT_EQ(status, "Deleted: 3 files in " + (m_tree / "big") + " (4.5 KB); 1 could not go");
    ASSERT_NE(action.StayedList(), nullptr);
    const std::vector<std::pair<CString, CString>> kStayed = {
        {CString(m_tree / "big/gone"), CString(std::strerror(ENOENT))}};
    EXPECT_EQ(action.StayedList()->Rows(), kStayed);
    // What is left is big/sub/b, keep/k and small/s, 2,320 bytes in all.
    EXPECT_EQ(table.TotalBytes(), 2000u + 300u + 20u) << "the directory was read again";

    // The same index still means big after the table was read again, as the path in the status
    // shows.
    action.Run({nBig, {"sub"}}, false);
    EXPECT_TRUE(Exists("big/sub/b")) << "a directory is no file of the list";
    EXPECT_EQ(status, "Nothing removed: " + (m_tree / "big/sub"));
    // One row, not two: the entry for "gone" from the first run has been replaced.
    EXPECT_EQ(action.StayedList()->Rows().size(), 1u);
    EXPECT_EQ(action.StayedList()->Rows()[0].second.str(), CRowRemoval::kNotAFile);
}

TEST_F(KelvoActionsTest, TheRescanShowsTheScanningWindowWhoseStopLeavesTheReportAsItWas)
{
    Start();
    SelectRow(m_tree / "big");
    const std::string before = Lines();
    // Makes the disk differ from the report, so a rescan that ran to its end would show up as a
    // changed size.
    m_tree.writeFile("big/sub/b", std::string(9000, 'b'));
    std::string seen = "(no scanning window)";
    // Queued before the key is sent; it fires once the event loop runs, which happens while the
    // scanning window is up. The window is found by its title among the visible top-level widgets,
    // and seen keeps its first text if there is none.
    QTimer::singleShot(0, [&seen] {
        for (QWidget* pWidget : QApplication::topLevelWidgets()) {
            if (!pWidget->isVisible() || pWidget->windowTitle() != "Scanning...")
                continue;
            seen = "Scanning...";
            for (auto* pButton : pWidget->findChildren<QPushButton*>())
                if (pButton->text() == "Stop")
                    pButton->click();
        }
    });
    Key(Qt::Key_F5, Qt::ControlModifier);
    EXPECT_EQ(seen, "Scanning...");
    EXPECT_EQ(Lines(), before);
    EXPECT_EQ(Status(), (m_tree / "big") + " was not read again; the report is unchanged.");
    EXPECT_TRUE(m_session.Enabled(ID_RESCAN_DIR)) << "the commands come back";
}
