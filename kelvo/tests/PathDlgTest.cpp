// SPDX-License-Identifier: MIT
#include "kelvo/res/resource.h"
#include "kelvo/tests/KelvoSession.h"
#include "testsupport/TempDir.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// The label is compared whole, mnemonic ampersand included, so callers ask for "&Browse" but plain
// "OK". The search covers nested children too, and gives null when no label matches.
QPushButton* Button(QWidget* pDialog, const QString& text)
{
    for (QPushButton* pButton : pDialog->findChildren<QPushButton*>())
        if (pButton->text() == text)
            return pButton;
    return nullptr;
}

// Change Drive with the text typed into its box and OK.
void ChangeDrive(CKelvoSession& session, const std::string& text)
{
    // The handler has to be in place before the command that opens the dialog. It has run by the
    // time Command returns, so callers check the outcome straight away.
    WhenModal([&](QWidget* pDialog) {
        // ASSERT_NE leaves just this lambda when it fails; the test around it goes on after
        // Command.
        ASSERT_NE(pDialog, nullptr);
        pDialog->findChild<QLineEdit*>()->setText(QString::fromStdString(text));
        static_cast<QDialog*>(pDialog)->accept();
    });
    session.Command(ID_CHANGE_DRIVE);
}

} // namespace

TEST(PathDlgTest, OpensOnTheCurrentDirectory)
{
    CTempDir tree;
    CKelvoSession session;
    session.Start({tree.path()});
    std::string shown;
    WhenModal([&](QWidget* pDialog) {
        ASSERT_NE(pDialog, nullptr);
        shown = pDialog->findChild<QLineEdit*>()->text().toStdString();
        // Closing with reject ends the dialog without a scan; the text was copied out first, while
        // the box still existed.
        static_cast<QDialog*>(pDialog)->reject();
    });
    session.Command(ID_CHANGE_DRIVE);
    EXPECT_EQ(shown, tree.path());
}

TEST(PathDlgTest, OkScansThePathAsTypedAndListsIt)
{
    CTempDir tree;
    tree.makeDir("one");
    CKelvoSession session;
    session.Start();
    struct Case
    {
        std::string typed;
        // Directories in the report, the scanned one included: 2 for the tree with "one" in it, 1
        // for "one" itself.
        int nDirs;
        std::vector<std::string> recent;
    };
    // The cases share one session and depend on their order. "one" is relative and is found
    // because the case before left the tree as current directory, and each recent list is the one
    // before with the new text at its head. The trailing slash makes the second text an entry of
    // its own.
    const Case kCases[] = {
        {tree.path(), 2, {tree.path()}},
        {tree.path() + "/", 2, {tree.path() + "/", tree.path()}},
        {"one", 1, {"one", tree.path() + "/", tree.path()}},
    };
    for (const Case& c : kCases) {
        ChangeDrive(session, c.typed);
        EXPECT_EQ(session.View().Table().GetDirCount(), c.nDirs) << c.typed;
        std::vector<std::string> recent;
        recent.reserve(static_cast<std::size_t>(session.App().m_nRecent));
        for (int i = 0; i < session.App().m_nRecent; ++i)
            recent.push_back(session.App().m_strRecent[i].str());
        EXPECT_EQ(recent, c.recent) << c.typed;
        CString caption;
        session.Frame().GetWindowText(caption);
        // The caption shows the text as typed, so the last case expects "one" and not its full
        // path.
        EXPECT_EQ(caption, c.typed);
    }
}

// The recent list's texts, most recent first.
std::vector<std::string> Recent(CKelvoSession& session)
{
    std::vector<std::string> recent;
    recent.reserve(static_cast<std::size_t>(session.App().m_nRecent));
    for (int i = 0; i < session.App().m_nRecent; ++i)
        recent.push_back(session.App().m_strRecent[i].str());
    return recent;
}

TEST(PathDlgTest, APathThatCannotBeEnteredIsRefusedAndTheReportStays)
{
    CTempDir tree;
    tree.makeDir("gone");
    tree.writeFile("file", "x");
    CKelvoSession session;
    // "gone" is scanned first and the whole tree after it, both while "gone" still exists. That
    // leaves a report of 2 directories and "gone" at index 1 of the recent list, an entry that
    // stops working with the rmdir below.
    session.Start({tree / "gone"});
    session.App().AddPath(tree.path());
    ChangeDrive(session, tree.path());
    ASSERT_EQ(Recent(session), (std::vector<std::string>{tree.path(), tree / "gone"}));
    ASSERT_EQ(rmdir((tree / "gone").c_str()), 0);
    struct Case
    {
        std::string typed;
        std::string message;
    };
    // Refusals of different kinds: a missing path, empty text, which is not taken as the current
    // directory, a regular file, and a directory removed while it was current.
    const Case kCases[] = {
        {"/no/such/directory", "Cannot scan \"/no/such/directory\": No such file or directory."},
        {"", "Cannot scan \"\": No such file or directory."},
        {tree / "file", "Cannot scan \"" + tree / "file" + "\": Not a directory."},
        {".", "Cannot scan \".\": the directory was removed."},
    };
    for (const Case& c : kCases) {
        std::string message;
        if (c.typed == ".") { // a removed current directory can still be entered as "."
            tree.makeDir("removed");
            // The directory is entered before it is removed, so the process stands in a directory
            // that no longer has a name.
            ASSERT_TRUE(CCurrentDir::Set((tree / "removed").c_str()));
            ASSERT_EQ(rmdir((tree / "removed").c_str()), 0);
        }
        WhenModal([&](QWidget* pDialog) {
            ASSERT_NE(pDialog, nullptr);
            pDialog->findChild<QLineEdit*>()->setText(QString::fromStdString(c.typed));
            // Set up before accept, so that it is waiting when the refusal appears; it fills
            // message, which is checked once Command has returned.
            WhenMessageBox(message);
            static_cast<QDialog*>(pDialog)->accept();
        });
        session.Command(ID_CHANGE_DRIVE);
        EXPECT_EQ(message, c.message);
        if (c.typed == ".") {
            // Back into the tree, since the recent entry chosen below and the last check both
            // start from there.
            ASSERT_TRUE(CCurrentDir::Set(tree.path().c_str()));
        }
    }
    std::string message;
    WhenMessageBox(message);
    // Index 1 of the recent list, the removed "gone".
    session.Command(ID_RECENT_FIRST + 1);
    EXPECT_EQ(message, "Cannot scan \"" + tree / "gone" + "\": No such file or directory.");
    CString caption;
    session.Frame().GetWindowText(caption);
    EXPECT_EQ(caption, tree.path());
    // A refused entry neither moves to the head nor drops out of the list.
    EXPECT_EQ(Recent(session), (std::vector<std::string>{tree.path(), tree / "gone"}));
    EXPECT_EQ(session.View().Table().GetDirCount(), 2) << "the report of the tree with gone";
    EXPECT_EQ(CCurrentDir::Get(), tree.path());
}

TEST(PathDlgTest, BrowsePutsTheChosenDirectoryIntoTheBox)
{
    CTempDir tree;
    CKelvoSession session;
    session.Start({tree.path()});
    std::string afterBrowse;
    WhenModal([&](QWidget* pPathDlg) {
        ASSERT_NE(pPathDlg, nullptr);
        // The browser opens from inside the handler of the first dialog, so its own handler is
        // registered here, before the click on "&Browse". That click returns after the browser has
        // closed, which lets the next line read the new text.
        WhenModal([&](QWidget* pBrowser) {
            ASSERT_NE(pBrowser, nullptr);
            auto* pTree = pBrowser->findChild<QTreeWidget*>();
            ASSERT_NE(pTree, nullptr);
            QTreeWidgetItem* pRoot = pTree->topLevelItem(0);
            ASSERT_NE(pRoot, nullptr);
            ASSERT_EQ(pRoot->text(0), "/");
            // It opened on the current directory, further down.
            pTree->scrollToItem(pRoot);
            // Taken after the scroll, because the rectangle is in viewport coordinates and moves
            // with it; the click therefore goes to the viewport too.
            const QPoint at = pTree->visualItemRect(pRoot).center();
            QTest::mouseClick(pTree->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseClick(Button(pBrowser, "OK"), Qt::LeftButton);
        });
        QTest::mouseClick(Button(pPathDlg, "&Browse"), Qt::LeftButton);
        afterBrowse = pPathDlg->findChild<QLineEdit*>()->text().toStdString();
        // The chosen "/" is dropped here instead of scanned, so the current directory must still
        // be the tree.
        static_cast<QDialog*>(pPathDlg)->reject();
    });
    session.Command(ID_CHANGE_DRIVE);
    EXPECT_EQ(afterBrowse, "/");
    EXPECT_EQ(CCurrentDir::Get(), tree.path());
}

TEST(PathDlgTest, AFileUrlTypedIntoTheBoxIsScannedAsItsPath)
{
    CTempDir tree;
    tree.makeDir("my dir");
    CKelvoSession session;
    session.Start();
    const std::string path = tree / "my dir";
    // Both URL forms of a local file: an empty host, which gives three slashes as the path brings
    // its own, and "localhost". "%20" has to come out as a space, and the caption and the recent
    // list hold the decoded path, not the URL.
    for (const std::string& typed :
         {"file://" + tree.path() + "/my%20dir", "file://localhost" + tree.path() + "/my%20dir"}) {
        ChangeDrive(session, typed);
        CString caption;
        session.Frame().GetWindowText(caption);
        EXPECT_EQ(caption, path) << typed;
        EXPECT_EQ(Recent(session).front(), path) << typed;
    }
}

// Browse opens the tree on the path in the box, typed or given as a URL.
TEST(PathDlgTest, BrowseOpensOnThePathInTheBox)
{
    CTempDir tree;
    tree.makeDir("one/two");
    CKelvoSession session;
    session.Start({tree.path()});
    for (const std::string& typed : {tree / "one/two", "file://localhost" + tree / "one/two"}) {
        std::string selected;
        WhenModal([&](QWidget* pPathDlg) {
            ASSERT_NE(pPathDlg, nullptr);
            pPathDlg->findChild<QLineEdit*>()->setText(QString::fromStdString(typed));
            WhenModal([&](QWidget* pBrowser) {
                ASSERT_NE(pBrowser, nullptr);
                auto* pTree = pBrowser->findChild<QTreeWidget*>();
                ASSERT_NE(pTree, nullptr);
                const QList<QTreeWidgetItem*> items = pTree->selectedItems();
                ASSERT_EQ(items.size(), 1);
                // An item's text is the last name of its path, so "one/two" shows as "two".
                selected = items.front()->text(0).toStdString();
                static_cast<QDialog*>(pBrowser)->accept();
            });
            QTest::mouseClick(Button(pPathDlg, "&Browse"), Qt::LeftButton);
            // Rejected so that the second text starts from the same current directory as the
            // first.
            static_cast<QDialog*>(pPathDlg)->reject();
        });
        session.Command(ID_CHANGE_DRIVE);
        EXPECT_EQ(selected, "two") << typed;
    }
}
