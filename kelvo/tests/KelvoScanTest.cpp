// SPDX-License-Identifier: MIT
#include "kelvo/core/ReportTexts.h"
#include "kelvo/res/resource.h"
#include "kelvo/tests/KelvoSession.h"
#include "kelvo/ui/ScanDlg.h"
#include "kelvo/ui/UnreadDlg.h"
#include "platform/settings/Settings.h"
#include "testsupport/AsNobody.h"
#include "testsupport/ChildProgram.h"
#include "testsupport/TempDir.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <vector>

namespace {

// The scanning window while it is up, null when none shows.
QWidget* ScanningWindow()
{
    // The title identifies the window. Visibility is checked too, because Qt also lists hidden
    // top-level windows.
    for (QWidget* pWidget : QApplication::topLevelWidgets())
        if (pWidget->isVisible() && pWidget->windowTitle() == "Scanning...")
            return pWidget;
    return nullptr;
}

// The report's closing lines: every line after the header and the rows.
std::vector<std::string> ClosingLines(CKelvoSession& session)
{
    CKelvoView& view = session.View();
    std::vector<std::string> lines;
    const int nFirst = 1 + view.Layout().ShownCount();
    for (int i = nFirst; i < view.LineCount(); ++i)
        lines.push_back(view.LineText(i).str());
    return lines;
}

// count directories below the tree, ten to a parent, one file in each.
void MakeLargeTree(const CTempDir& tree, int nCount)
{
    for (int i = 0; i < nCount; ++i) {
        // Number 23 becomes p2/d23. The parents are not made separately, so makeDir() has to
        // create them; 3000 directories bring 300 parents with them.
        const std::string dir = "p" + std::to_string(i / 10) + "/d" + std::to_string(i);
        tree.makeDir(dir);
        tree.writeFile(dir + "/f", "xy");
    }
}

// How a stop reaches the scan.
enum class EStop
{
    kButton,
    kEscape,
    kCloseBox,
};

} // namespace

TEST(KelvoScanTest, StopEscapeAndTheCloseBoxEndTheScanAndTheReportSaysSo)
{
    CTempDir tree;
    MakeLargeTree(tree, 3000);
    for (EStop how : {EStop::kButton, EStop::kEscape, EStop::kCloseBox}) {
        // A new session for each way of stopping, so no report or recent path is left over from
        // the one before.
        CKelvoSession session;
        session.Start();
        // This puts the tree first in the recent list, where ID_RECENT_FIRST below picks it up.
        session.App().AddPath(tree.path());
        bool bStillUp = false;
        // The timer fires once the scan handles events, while Command() is still running, so the
        // locals it refers to are alive. A failed ASSERT leaves just the lambda; bStillUp then
        // stays false and the check after the command fails too.
        QTimer::singleShot(0, [&] {
            QWidget* pScanning = ScanningWindow();
            ASSERT_NE(pScanning, nullptr);
            if (how == EStop::kButton) {
                QPushButton* pStop = pScanning->findChild<QPushButton*>();
                ASSERT_NE(pStop, nullptr);
                EXPECT_EQ(pStop->text(), "Stop");
                QTest::mouseClick(pStop, Qt::LeftButton);
            } else if (how == EStop::kEscape) {
                QTest::keyClick(pScanning, Qt::Key_Escape);
            } else {
                pScanning->close();
            }
            // Read in the same callback as the stop: the request alone must not hide the window,
            // which goes when the scan has ended.
            bStillUp = pScanning->isVisible();
        });
        session.Command(ID_RECENT_FIRST);
        const int nHow = static_cast<int>(how);
        EXPECT_TRUE(bStillUp) << nHow << ": the window stays until the scan has ended";
        EXPECT_EQ(ScanningWindow(), nullptr) << nHow;
        EXPECT_TRUE(session.View().Table().IsIncomplete()) << nHow;
        // The whole tree has 3000 directories, 300 parents and the top, 3301 in all. The tree must
        // be large enough that the scan is still going on when the stop arrives.
        EXPECT_LT(session.View().Table().GetDirCount(), 3000 + 301) << nHow;
        const std::vector<std::string> lines = ClosingLines(session);
        ASSERT_EQ(lines.size(), 2u) << nHow;
        // rfind() with position 0 looks at the start of the line only. The figure after it depends
        // on how far the scan came, so it is not compared.
        EXPECT_EQ(lines[0].rfind("Total bytes: ", 0), 0u) << nHow;
        EXPECT_EQ(lines[1], "Scan stopped: the report is incomplete.") << nHow;
        EXPECT_EQ(session.App().m_strRecent[0], tree.path()) << nHow;
        EXPECT_TRUE(session.Frame().m_hWnd) << nHow << ": the main window stays";
    }
}

TEST(KelvoScanTest, AWholeScanHasNoStoppedLine)
{
    CTempDir tree;
    tree.makeDir("a");
    CKelvoSession session;
    session.Start({tree.path()});
    EXPECT_FALSE(session.View().Table().IsIncomplete());
    // One closing line, where a stopped scan has two. With every directory read there is nothing
    // to list either, so the command is disabled.
    EXPECT_EQ(ClosingLines(session), std::vector<std::string>{"Total bytes: 0"});
    EXPECT_FALSE(session.Enabled(ID_UNREAD));
}

TEST(KelvoScanTest, TheLiveLinesShowTheCountsAndTheDirectoryMiddleElided)
{
    CTempDir tree;
    const std::string deep = tree.makeChain("", "a_rather_long_directory_name", 12);
    // makeChain() returns a full path and writeFile() takes one relative to the tree, so the
    // tree's path and the slash after it are cut off.
    tree.writeFile(deep.substr(tree.path().size() + 1) + "/f", std::string(1234, 'x'));
    CKelvoSession session;
    session.Start();
    // One thread: the serial walk tells the directory it reads.
    CDirTable table;
    // Scan() starts at the current directory, here the deepest one. The session noted the former
    // directory when it was constructed and goes back to it at its end.
    ASSERT_TRUE(CCurrentDir::Set(deep.c_str()));
    table.Scan();
    // The scan is already over when the dialog is created, so its labels have final figures to
    // show: the deepest directory itself, its one file and 1,234 bytes.
    CScanDlg dlg(table);
    ASSERT_TRUE(dlg.Create(IDD_SCANNING, &session.View()));
    QWidget* pWindow = dlg.m_hWnd->window();
    QLabel* pCounts = nullptr;
    QLabel* pDir = nullptr;
    // The labels are told apart by their text: the counts have "directories,", the path has an
    // ellipsis. A path shown whole leaves pDir null.
    for (QLabel* pLabel : pWindow->findChildren<QLabel*>()) {
        if (pLabel->text().contains("directories,"))
            pCounts = pLabel;
        if (pLabel->text().contains(QChar(0x2026)))
            pDir = pLabel;
    }
    ASSERT_NE(pCounts, nullptr);
    EXPECT_EQ(pCounts->text(), "1 directories, 1 files, 1,234 bytes");
    ASSERT_NE(pDir, nullptr) << "a path wider than the window loses its middle";
    // Both ends of the path must survive, which proves that the cut is in the middle.
    EXPECT_TRUE(pDir->text().startsWith("/"));
    EXPECT_TRUE(pDir->text().endsWith("_directory_name")) << pDir->text().toStdString();
    // Measured with the label's own font, as the width of a text depends on it.
    EXPECT_LE(QFontMetrics(pDir->font()).horizontalAdvance(pDir->text()), pDir->width());
    // The window goes while the view it was created under and the table it refers to still exist.
    dlg.DestroyWindow();
}

TEST(KelvoScanTest, TheCountsLineHoldsEveryWordOfALargeTree)
{
    CKelvoSession session;
    session.Start();
    // This table is not scanned; the large figures are put into the label by hand below.
    CDirTable table;
    CScanDlg dlg(table);
    ASSERT_TRUE(dlg.Create(IDD_SCANNING, &session.View()));
    const CString strCounts = CReportTexts::ScanCounts(
        {.nDirs = 637159, .qwFiles = 4438238, .qwBytes = 402552519216ULL, .strDir = "/x"});
    ASSERT_EQ(strCounts, "637,159 directories, 4,438,238 files, 402,552,519,216 bytes");
    dlg.SetDlgItemText(IDC_SCAN_COUNTS, strCounts);
    QLabel* pCounts = nullptr;
    for (QLabel* pLabel : dlg.m_hWnd->window()->findChildren<QLabel*>())
        if (pLabel->text().contains("directories,"))
            pCounts = pLabel;
    ASSERT_NE(pCounts, nullptr);
    // The text must have arrived unshortened, and the next check makes sure that it also fits.
    // Either one alone would miss a cut: a label can hold its full text and still clip it when
    // painting.
    EXPECT_EQ(pCounts->text().toStdString(), strCounts.str());
    EXPECT_LE(QFontMetrics(pCounts->font()).horizontalAdvance(pCounts->text()),
              pCounts->contentsRect().width());
    dlg.DestroyWindow();
}

// As root every directory can be read, so the program runs as nobody.
TEST(KelvoScanTest, DirectoriesNotReadGetALineAStatusAndAList)
{
    CTempDir tree;
    tree.makeDir("locked/below");
    tree.makeDir("open");
    tree.writeFile("open/f", "123");
    // The other user must be able to enter and list the top, so that "locked" is the one directory
    // that fails.
    ASSERT_EQ(chmod(tree.path().c_str(), 0755), 0);
    // Mode 0 comes after "locked/below" has been made inside it.
    ASSERT_EQ(chmod((tree / "locked").c_str(), 0), 0);
    CTempDir out;
    // The PDF is written by the other user, who therefore needs write access here.
    ASSERT_EQ(chmod(out.path().c_str(), 0777), 0);
    const std::string pdf = out / "report.pdf";
    // The lambda gathers its findings as text, which is compared in one piece after RunAsNobody()
    // has returned.
    const std::string seen = RunAsNobody([&] {
        std::string text;
        CKelvoSession session;
        session.Start({tree.path()});
        for (const std::string& line : ClosingLines(session))
            text += line + "\n";
        text += "status: " + session.Frame().m_wndStatusBar.GetPaneText(0).str() + "\n";
        text += session.Enabled(ID_UNREAD) ? "enabled\n" : "disabled\n";
        CPrintInfo info;
        text += PrintToPdf(session, pdf, info) ? "" : "not printed\n";
        // A double click on the last line opens the list.
        CKelvoView& view = session.View();
        // The top of the last closing line plus 5 pixels is a point inside that line, here
        // "Directories not read: 1".
        const int y = view.Layout().ClosingTop(view.Layout().ClosingLineCount() - 1) + 5;
        QTest::mouseDClick(view.m_hWnd, Qt::LeftButton, Qt::NoModifier, QPoint(20, y));
        CUnreadDlg* pList = view.UnreadList();
        if (!pList)
            return text + "no list";
        QWidget* pWindow = pList->m_hWnd;
        text += pWindow && pWindow->isVisible() && !pWindow->isModal() ? "list shows\n"
                                                                       : "list hidden\n";
        for (const auto& [path, reason] : pList->Rows())
            text += path.str() + ": " + reason.str() + "\n";
        if (!pWindow)
            return text;
        // Escape has to hide the window and not delete it, for the same pointer is used again
        // below.
        QTest::keyClick(pWindow, Qt::Key_Escape);
        text += pWindow->isVisible() ? "Escape: shown\n" : "Escape: hidden\n";
        session.Frame().SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(ID_UNREAD), 0), 0);
        // The command must bring back the same window, and the row count shows that the list was
        // not filled a second time.
        text += pList->m_hWnd == pWindow && pWindow->isVisible() ? "shown again, " : "not again, ";
        text += std::to_string(pList->Rows().size()) + " row\n";
        return text;
    });
    // "below" cannot be reached through "locked", so one directory is reported and not two. The 3
    // bytes are those of open/f.
    EXPECT_EQ(seen, "Total bytes: 3\nDirectories not read: 1\nstatus: Directories not read: 1\n"
                    "enabled\nlist shows\n" +
                        tree / "locked" +
                        ": Permission denied\nEscape: hidden\nshown again, 1 row\n");
    const std::string printed = CChildProgram({"pdftotext", "-layout", pdf, "-"}).run().out;
    EXPECT_NE(printed.find("Total bytes: 3\nDirectories not read: 1\n"), std::string::npos)
        << printed;
}

// The tree mounted again inside itself: its files count once and the list
// says where the scan would have come back.
TEST(KelvoScanTest, ADirectoryCycleIsReadOnceAndListedWithItsReason)
{
    CTempDir tree;
    tree.makeDir("a/loop");
    tree.writeFile("a/f", "123");
    const std::string loop = tree / "a/loop";
    // Mounting needs privileges that a test run may lack, in which case the test is skipped.
    if (mount(tree.path().c_str(), loop.c_str(), nullptr, MS_BIND, nullptr) != 0)
        GTEST_SKIP() << "cannot bind-mount here: " << std::strerror(errno);
    // The session lives in the inner block, so it has ended and left the tree before the unmount.
    // The text outlives it and is compared once the mount is gone.
    std::string text;
    {
        CKelvoSession session;
        session.Start({tree.path()});
        for (const std::string& line : ClosingLines(session))
            text += line + "\n";
        CKelvoView& view = session.View();
        const int y = view.Layout().ClosingTop(view.Layout().ClosingLineCount() - 1) + 5;
        QTest::mouseDClick(view.m_hWnd, Qt::LeftButton, Qt::NoModifier, QPoint(20, y));
        if (CUnreadDlg* pList = view.UnreadList())
            for (const auto& [path, reason] : pList->Rows())
                text += path.str() + ": " + reason.str() + "\n";
    }
    // MNT_DETACH takes the mount out of the tree even if something still uses it. This has to
    // happen before tree is destroyed, as its removal could otherwise walk into the mount.
    umount2(loop.c_str(), MNT_DETACH);
    // Followed through the loop, a/f would turn up again as a/loop/a/f and bring the total to 6
    // bytes.
    EXPECT_EQ(text, "Total bytes: 3\nDirectories not read: 1\n" + loop + ": directory cycle\n");
}

namespace {

// The bytes of every file below dir, as the file system tells them.
std::uint64_t SubtreeBytes(const std::filesystem::path& dir)
{
    std::uint64_t total = 0;
    // The iterator goes down through all levels but does not follow links to directories. For "a"
    // it finds 300 + 50 = 350 bytes.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
        if (entry.is_regular_file())
            total += entry.file_size();
    return total;
}

} // namespace

TEST(KelvoScanTest, IncludeSubdirectoriesShowsEachSubtreeAndIsKept)
{
    CTempDir tree;
    tree.makeDir("a/c");
    tree.makeDir("b");
    tree.writeFile("top", std::string(7, 'x'));
    tree.writeFile("a/f", std::string(300, 'x'));
    tree.writeFile("a/c/g", std::string(50, 'x'));
    tree.writeFile("b/f", std::string(100, 'x'));
    CKelvoSession session;
    session.Start({tree.path()});
    CMenu* pView = session.Frame().GetMenu()->GetSubMenu(1);
    CString text;
    pView->GetMenuString(2, text, MF_BYPOSITION);
    // The item is addressed by its position from here on, so its text is checked first; a moved
    // item stops the test.
    ASSERT_EQ(text, "&Include Subdirectories");
    // The check mark is brought up to date by this call, so it comes before each look at the menu
    // state.
    session.Frame().UpdateAllCommands();
    EXPECT_FALSE(pView->GetMenuState(2, MF_BYPOSITION) & MF_CHECKED) << "off by default";
    session.Command(ID_TOTALS);
    session.Frame().UpdateAllCommands();
    EXPECT_TRUE(pView->GetMenuState(2, MF_BYPOSITION) & MF_CHECKED);
    session.Command(ID_SORT_BY_SIZE_DOWN);
    const CDirTable& table = session.View().Table();
    // The expected sizes come from the file system and not from the table, so the two are counted
    // independently.
    const std::uint64_t qwAll = SubtreeBytes(tree.path());
    for (int p = 0; p < table.GetDirCount(); ++p) {
        const std::string path = table.PathAt(p).str();
        EXPECT_EQ(table.SizeAt(p), SubtreeBytes(path)) << path;
    }
    char share[32];
    // 350 of 457 bytes is 76.586 percent, which is written as 76.59.
    std::snprintf(share, sizeof share, " (%.2f%%) ", 350.0 * 100 / static_cast<double>(qwAll));
    // The top now includes everything below it: 7 + 300 + 50 + 100 = 457.
    EXPECT_EQ(session.View().LineText(1), "457 (100.00%) " + tree.path());
    EXPECT_EQ(session.View().LineText(2), "350" + std::string(share) + tree / "a");
    // The total counts each file once. Adding up the rows would give 457 + 350 + 100 + 50 = 957.
    EXPECT_EQ(ClosingLines(session)[0], "Total bytes: 457");
    // Read through a separate settings object before Exit(), so the value cannot come from the
    // writing done at exit.
    EXPECT_EQ(CSettings("Kelvo").GetProfileInt("Settings", "Totals"), 1) << "written at once";
    session.Exit();
    // The same session object keeps its home directory, so the second start finds the settings of
    // the first.
    session.Start({tree.path()});
    EXPECT_TRUE(session.View().Table().IsTotals()) << "read at start-up";
    session.Command(ID_TOTALS);
    EXPECT_EQ(CSettings("Kelvo").GetProfileInt("Settings", "Totals"), 0);
}
