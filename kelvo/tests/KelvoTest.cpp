// SPDX-License-Identifier: MIT
#include "kelvo/res/KelvoResources.h"
#include "kelvo/res/resource.h"
#include "kelvo/tests/KelvoSession.h"
#include "platform/settings/Settings.h"
#include "testsupport/TempDir.h"
#include "testsupport/gui/TemplateTextFit.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

using Texts = std::vector<std::string>;

// The two separators in a row enclose the place where recent paths go.
const Texts kFileMenuWithoutPaths{"Change &Drive\tCtrl+D",
                                  "-",
                                  "-",
                                  "&Open Scan...\tCtrl+O",
                                  "-",
                                  "&Print...\tCtrl+P",
                                  "Print Pre&view",
                                  "P&rint Setup...",
                                  "-",
                                  "C&lear History...",
                                  "-",
                                  "E&xit\tCtrl+Q"};

// The paths go in after the first separator, so the first of them is at position 2. An empty list
// gives the same texts as kFileMenuWithoutPaths.
Texts FileMenuWith(const Texts& paths)
{
    Texts texts{"Change &Drive\tCtrl+D", "-"};
    texts.insert(texts.end(), paths.begin(), paths.end());
    texts.insert(texts.end(), {"-", "&Open Scan...	Ctrl+O", "-", "&Print...	Ctrl+P",
                               "Print Pre&view", "P&rint Setup...", "-", "C&lear History...", "-",
                               "E&xit	Ctrl+Q"});
    return texts;
}

// Slots are numbered from 1. nSize is separate from the number of paths, so a test can leave
// entries beyond the stored count.
void SaveHistory(const Texts& paths, int nSize)
{
    CSettings store("Kelvo");
    store.WriteProfileInt("History", "Size", nSize);
    for (std::size_t i = 0; i < paths.size(); ++i)
        store.WriteProfileString("History", ("Path " + std::to_string(i + 1)).c_str(),
                                 paths[i].c_str());
}

Texts SavedHistory()
{
    CSettings store("Kelvo");
    Texts paths;
    // The four slots are read whatever "Size" says, so leftovers beyond the count can be seen too.
    for (int i = 1; i <= 4; ++i)
        paths.push_back(
            store.GetProfileString("History", ("Path " + std::to_string(i)).c_str()).str());
    return paths;
}

} // namespace

TEST(KelvoTest, StartsWithoutSavedValuesAndWithoutAPath)
{
    CKelvoSession session;
    session.Start();
    EXPECT_EQ(session.App().m_nRecent, 0);
    EXPECT_EQ(session.FileMenuTexts(), kFileMenuWithoutPaths);
    EXPECT_EQ(session.View().Table().GetDirCount(), 0);
    CString caption;
    session.Frame().GetWindowText(caption);
    EXPECT_EQ(caption, "Untitled - Kelvo");
    EXPECT_EQ(session.Frame().m_wndStatusBar.GetPaneText(0), "For Help, press F1");
}

TEST(KelvoTest, ShowsTheSavedListInTheFileMenu)
{
    CKelvoSession session;
    // The count is 2, so "/leftover" in the third slot must not reach the menu.
    SaveHistory({"/srv/A", "/srv/Ann & Bob", "/leftover"}, 2);
    session.Start();
    EXPECT_EQ(session.App().m_nRecent, 2);
    // A single "&" in a menu text marks the access key, so the one in the path has to be doubled
    // to be shown.
    EXPECT_EQ(session.FileMenuTexts(), FileMenuWith({"/srv/A", "/srv/Ann && Bob"}));
    // Positions 0 and 1 are Change Drive and the separator; the paths have consecutive command ids
    // from position 2 on.
    EXPECT_EQ(session.FileMenu().GetMenuItemID(2), 2000u);
    EXPECT_EQ(session.FileMenu().GetMenuItemID(3), 2001u);
}

TEST(KelvoTest, AHugeSavedPathIsNeitherShownNorWrittenBack)
{
    const std::string strLong = "/srv/" + std::string(100, 'n') + "/end";
    CKelvoSession session;
    // The first entry is 5 * 2^20 characters long and is expected to be dropped, while the 109
    // characters of strLong are kept.
    SaveHistory({std::string(5 << 20, 'x'), strLong, "/srv/A"}, 3);
    session.Start();
    // The menu shortens strLong in its middle: 30 characters, the ellipsis and 29 characters make
    // 60.
    EXPECT_EQ(session.FileMenuTexts(), FileMenuWith({"/srv/" + std::string(25, 'n') + "\u2026" +
                                                         std::string(25, 'n') + "/end",
                                                     "/srv/A"}));
    session.Exit();
    const Texts saved = SavedHistory();
    // Shortening is for the menu alone; the store gets the path whole, moved up into the slot of
    // the dropped one.
    EXPECT_EQ(saved[0], strLong);
    EXPECT_EQ(saved[1], "/srv/A");
    for (const std::string& path : saved)
        EXPECT_LE(path.size(), 4096u);
}

TEST(KelvoTest, AStartPathIsScannedCaptionedAndPutFirst)
{
    CTempDir tree;
    tree.makeDir("sub");
    tree.writeFile("sub/f", std::string(100, 'x'));
    tree.writeFile("g", std::string(20, 'x'));
    struct Case
    {
        const char* name;
        Texts saved;
        Texts after;
    };
    const std::string& p = tree.path();
    // In the last case the saved path merely begins with the start path, so it has to stay as an
    // entry of its own.
    const Case kCases[] = {
        {"no list", {}, {p}},
        {"new path", {"/a", "/b"}, {p, "/a", "/b"}},
        {"listed path moves up", {"/a", p}, {p, "/a"}},
        {"case kept", {"/a", p + "X"}, {p, "/a", p + "X"}},
    };
    for (const Case& c : kCases) {
        CKelvoSession session;
        // The list is saved before Start, which reads it.
        SaveHistory(c.saved, static_cast<int>(c.saved.size()));
        session.Start({p});
        // The directories counted are the top and "sub"; the file "g" adds none.
        EXPECT_EQ(session.View().Table().GetDirCount(), 2) << c.name;
        CString caption;
        session.Frame().GetWindowText(caption);
        EXPECT_EQ(caption, p) << c.name;
        EXPECT_EQ(session.FileMenuTexts(), FileMenuWith(c.after)) << c.name;
        EXPECT_EQ(CCurrentDir::Get(), p) << c.name;
    }
}

TEST(KelvoTest, TheLastOfSeveralParametersIsScanned)
{
    CTempDir first;
    CTempDir second;
    second.makeDir("one");
    second.makeDir("two");
    CKelvoSession session;
    // The last parameter is expected to lose its leading "-" and be scanned as a path. The second
    // tree has three directories against one in the first, so the count tells which was taken.
    session.Start({first.path(), "-" + second.path()});
    EXPECT_EQ(session.View().Table().GetDirCount(), 3);
    EXPECT_EQ(session.App().m_strRecent[0], second.path());
}

// Slots beyond the stored count are neither read nor written.
TEST(KelvoTest, ExitWritesTheListItHolds)
{
    CTempDir tree;
    {
        CKelvoSession session;
        SaveHistory({"/a", "/b", "/left3", "/left4"}, 2);
        session.Start({tree.path()});
        session.Exit();
        CSettings store("Kelvo");
        EXPECT_EQ(store.GetProfileInt("History", "Size"), 3);
        // The start path makes the list three long. Slots 1 to 3 are written, which replaces
        // "/left3", and slot 4 keeps "/left4".
        EXPECT_EQ(SavedHistory(), (Texts{tree.path(), "/a", "/b", "/left4"}));
    }
}

TEST(KelvoTest, TheListComesBackAfterARestart)
{
    CTempDir a;
    CTempDir b;
    CKelvoSession session;
    session.Start({a.path()});
    session.Exit();
    session.Start({b.path()});
    session.Exit();
    // This start has no path, so what the menu shows can come from the saved list alone, with the
    // latest path first.
    session.Start();
    EXPECT_EQ(session.FileMenuTexts(), FileMenuWith({b.path(), a.path()}));
}

TEST(KelvoTest, ChoosingARecentPathMovesItUpAndScansIt)
{
    CTempDir third;
    third.makeDir("x");
    CKelvoSession session;
    SaveHistory({"/a", "/b", third.path(), "/d"}, 4);
    session.Start();
    // The offset 2 picks the third entry. It moves to the front, the two before it move down by
    // one, and "/d" stays last.
    session.Command(ID_RECENT_FIRST + 2);
    EXPECT_EQ(session.FileMenuTexts(), FileMenuWith({third.path(), "/a", "/b", "/d"}));
    EXPECT_EQ(session.View().Table().GetDirCount(), 2);
    EXPECT_EQ(CCurrentDir::Get(), third.path());
    CString caption;
    session.Frame().GetWindowText(caption);
    EXPECT_EQ(caption, third.path());
}

TEST(KelvoTest, AStartPathThatCannotBeEnteredIsRefusedAndChangesNothing)
{
    CKelvoSession session;
    SaveHistory({"/a"}, 1);
    std::string message;
    // The answer has to be set up before Start, because the message box comes up during that call.
    WhenMessageBox(message);
    session.Start({"/no/such/directory"});
    EXPECT_EQ(message, "Cannot scan \"/no/such/directory\": No such file or directory.");
    CString caption;
    session.Frame().GetWindowText(caption);
    EXPECT_EQ(caption, "Untitled - Kelvo");
    // The refused path is not added to the list, and the saved entry stays.
    EXPECT_EQ(session.App().m_nRecent, 1);
    EXPECT_EQ(session.FileMenuTexts(), FileMenuWith({"/a"}));
    EXPECT_EQ(session.View().Table().GetDirCount(), 0);
    EXPECT_FALSE(session.Enabled(ID_RESCAN)) << "nothing was scanned";
}

TEST(KelvoTest, AFileManagersUrlIsScannedAsItsDirectory)
{
    CTempDir tree;
    tree.makeDir("my dir/sub");
    CKelvoSession session;
    // The "%20" has to be decoded to a blank, or the directory would not be found. The count of 2
    // is "my dir" itself and "sub".
    session.Start({"file://" + (tree / "my%20dir")});
    CString caption;
    session.Frame().GetWindowText(caption);
    EXPECT_EQ(caption, tree / "my dir");
    EXPECT_EQ(session.View().Table().GetDirCount(), 2);
    EXPECT_EQ(QGuiApplication::desktopFileName(), "kelvo");
}

TEST(KelvoTest, EveryTemplateTextFitsItsItem)
{
    // The result lists the texts that do not fit, so an empty list passes and a failure prints the
    // texts concerned.
    const std::vector<std::string> cut = CutTemplateTexts(KelvoResources().dialogs);
    EXPECT_TRUE(cut.empty()) << ::testing::PrintToString(cut);
}
