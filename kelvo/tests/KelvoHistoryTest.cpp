// SPDX-License-Identifier: MIT
// The scan history in the window: real scans of real trees saved in real
// SQLite files, beside kelvo-report runs on the same files.
#include "GrowingTree.h"
#include "KelvoSession.h"
#include "SqlQuery.h"
#include "kelvo/history/HistoryStore.h"
#include "kelvo/history/HistoryTime.h"
#include "kelvo/res/resource.h"
#include "platform/settings/Settings.h"
#include "testsupport/ChildProgram.h"
#include "testsupport/ReadAll.h"
#include "testsupport/TempDir.h"
#include "testsupport/gui/RunModal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColor>
#include <QDialog>
#include <QImage>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <map>
#include <sqlite3.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// Drives a window session through scans of a small tree that changes between them, and checks what
// is saved, what the comparison shows and how failures are reported. The usual path is to start on
// the tree, wait for the background save, change the files, rescan, and then read the window's
// lines, status bar and row changes next to direct SQL queries on the store. Settings such as the
// store's file are written before the session starts. Dialogs block the command that opens them,
// so their answers are set up beforehand. The tree's known byte counts give the expected figures:
// 6,000 bytes before the change and 9,500 after.
TChildOutput RunReport(const std::vector<std::string>& args)
{
    // The child runs with "/" as its working directory, so trees and store files have to be passed
    // as absolute paths.
    std::vector<std::string> argv{KELVO_REPORT};
    argv.insert(argv.end(), args.begin(), args.end());
    return CChildProgram(argv).inDir("/").run();
}

void WriteSetting(const char* pszEntry, const std::string& value)
{
    CSettings store("Kelvo");
    store.WriteProfileString("Settings", pszEntry, value.c_str());
}

// Answers the next message box with button, and keeps its text.
void AnswerMessageBox(QMessageBox::StandardButton button, std::string& rText)
{
    // The handler runs after this function has returned, so rText must outlive the message box.
    // The placeholder stays if no box comes, and the caller's comparison then fails with a
    // readable value.
    rText = "(none came)";
    WhenModal([button, &rText](QWidget* pWindow) {
        auto* pBox = qobject_cast<QMessageBox*>(pWindow);
        // A window that is no message box, or a box without the wanted button, is closed instead,
        // so that the command waiting on it can return.
        rText = pBox ? pBox->text().toStdString() : "(no message box)";
        if (pBox && pBox->button(button))
            pBox->button(button)->click();
        else if (pWindow)
            pWindow->close();
    });
}

// The text of the first message box that comes within nMs, closed at once;
// empty when none came.
std::string NextMessageBoxText(int nMs)
{
    std::string text;
    QTimer poll;
    // The box is looked for on a timer because it may come at any moment while qWaitFor below runs
    // the event loop. Once text is filled, later boxes are left alone, so the text is that of the
    // first.
    QObject::connect(&poll, &QTimer::timeout, [&text] {
        auto* pBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (pBox && text.empty()) {
            text = pBox->text().toStdString();
            pBox->close();
        }
    });
    poll.start(50);
    if (!QTest::qWaitFor([&text] { return !text.empty(); }, nMs))
        return {};
    return text;
}

// Pixels of image in a colour far from grey: red ones (bRed) or green ones.
int TintedPixels(const QImage& image, bool bRed)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The chosen channel must beat the stronger of the other two by more than 60. A pixel
            // of (200, 50, 50) counts as red since 200 > 110; grey has equal channels and never
            // counts, which leaves out black text and its smoothed edges.
            const int nMain = bRed ? c.red() : c.green();
            const int nOther = bRed ? std::max(c.green(), c.blue()) : std::max(c.red(), c.blue());
            n += nMain > nOther + 60 ? 1 : 0;
        }
    return n;
}

// A tree t, scanned once by the window, then changed: A grows by 500 bytes,
// A/B with its 2000 bytes is gone, C with 5000 is new.
class KelvoHistoryTest : public ::testing::Test
{
protected:
    // Only builds the tree. Each test starts the session itself, so it can write settings or
    // prepare a store first.
    void SetUp() override
    {
        MakeGrowingTree(m_tmp);
        m_top = m_tmp / "t";
    }

    void Change() const { ChangeGrowingTree(m_tmp); }

    // Scans the tree again, as F5 does, and waits for its save.
    void Rescan()
    {
        m_session.Command(ID_RESCAN);
        // The save runs in the background; without this wait a query of the store could miss the
        // new scan.
        m_session.View().History().WaitForSave();
    }

    std::string Status() { return m_session.Frame().m_wndStatusBar.GetPaneText(0).str(); }

    // Each shown row's path and change as the window shows it.
    std::map<std::string, std::string> Changes()
    {
        CKelvoView& view = m_session.View();
        const CDirTable& table = view.Table();
        std::map<std::string, std::string> changes;
        // p is a position in the shown order, which is what PathAt takes, while ChangeText wants
        // the row's index in the table, found through GetOrder. Passing p to both would pair paths
        // with other rows' changes after a sort. Directories that are gone have no row and so are
        // not in the map.
        for (int p = 0; p < table.GetDirCount(); ++p)
            changes[table.PathAt(p).str()] =
                view.History().ChangeText(table, table.GetOrder()[static_cast<std::size_t>(p)],
                                          CReportTexts::ESizeStyle::kGrouped);
        return changes;
    }

    std::vector<std::string> Lines()
    {
        std::vector<std::string> lines;
        lines.reserve(static_cast<std::size_t>(m_session.View().LineCount()));
        for (int i = 0; i < m_session.View().LineCount(); ++i)
            lines.push_back(m_session.View().LineText(i).str());
        return lines;
    }

    std::string StoreCount(const std::string& store)
    {
        // The result ends in a newline, so expected counts are written as "1\n".
        return SqlQuery(store, "SELECT count(*) FROM scan");
    }

    // Declared before m_tmp, so it is constructed before the temporary directory and destroyed
    // after it.
    CKelvoSession m_session;
    CTempDir m_tmp;
    // Root of the scanned tree, without a trailing slash; it is also the prefix of the expected
    // paths.
    std::string m_top;
};

TEST_F(KelvoHistoryTest, EveryScanIsSavedAndTheNextIsComparedWithIt)
{
    m_session.Start({m_top});
    m_session.View().History().WaitForSave();
    const std::string store = CHistoryStore::DefaultPath();
    EXPECT_EQ(StoreCount(store), "1\n") << "saved where the user's data goes";
    EXPECT_EQ(Status(), "For Help, press F1") << "nothing to compare the first scan with";
    // Kept to compare with the second scan. Both find three directories, first t, A and A/B, then
    // t, A and C, so the number of lines must match if no change lines are added.
    const std::vector<std::string> firstLines = Lines();

    Change();
    Rescan();
    EXPECT_EQ(StoreCount(store), "2\n");
    const std::string started = SqlQuery(store, "SELECT started FROM scan WHERE id = 1");
    // Twenty characters of time and the newline that ends the query's output; the newline is cut
    // off before the time is converted to local form.
    ASSERT_EQ(started.size(), 21u) << started;
    const std::string shown = CHistoryTime::Local(started.substr(0, 20));
    EXPECT_EQ(Status(), "Compared with the scan of " + shown);
    // Own bytes: t keeps its 3,000, A goes from 1,000 to 1,500, and C was not in the first scan.
    // A/B is absent because only rows of the current scan are asked for.
    const std::map<std::string, std::string> expected{
        {m_top, "0"}, {m_top + "/A", "+500"}, {m_top + "/C", "new"}};
    EXPECT_EQ(Changes(), expected);

    // Off by default: the report is as it was without a history.
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), firstLines.size());
    EXPECT_EQ(lines.front(), "Directories found: 3");
    EXPECT_EQ(lines.back(), "Total bytes: 9,500");
    EXPECT_EQ(lines[3], "3,000 (31.58%) " + m_top) << "scan order, the top last";

    m_session.Command(ID_SHOW_CHANGES);
    m_session.Command(ID_SORT_BY_NAME);
    const std::vector<std::string> withChanges = Lines();
    // The gone directory comes after the rows and does not count among the directories found. The
    // total goes from 6,000 to 9,500, which gives +3,500, although the rows and the gone line must
    // be taken together to add up: 500 + 5,000 - 2,000.
    const std::vector<std::string> expectedLines{"Directories found: 3",
                                                 "3,000 (31.58%) 0 " + m_top,
                                                 "1,500 (15.79%) +500 " + m_top + "/A",
                                                 "5,000 (52.63%) new " + m_top + "/C",
                                                 "-2,000 gone: " + m_top + "/A/B",
                                                 "Total bytes: 9,500",
                                                 "Change since " + shown + ": +3,500 bytes"};
    EXPECT_EQ(withChanges, expectedLines);

    m_session.Command(ID_HUMAN_SIZES);
    const std::vector<std::string> human = Lines();
    ASSERT_EQ(human.size(), expectedLines.size());
    // Sizes are scaled by 1,000: 3,500 bytes show as 3.5 KB, where a divisor of 1,024 would give
    // 3.4. Values under a thousand stay in bytes.
    EXPECT_EQ(human[2], "1.5 KB (15.79%) +500 B " + m_top + "/A");
    EXPECT_EQ(human[4], "-2.0 KB gone: " + m_top + "/A/B");
    EXPECT_EQ(human[6], "Change since " + shown + ": +3.5 KB");

    // Remembered, as the other View settings are.
    m_session.Exit();
    m_session.Start();
    // The check mark is read the way a menu would get it, by sending an update through the frame
    // to a CCmdUI.
    m_session.Frame().UpdateAllCommands();
    CCmdUI state(ID_SHOW_CHANGES);
    m_session.Frame().OnCmdUpdate(&state);
    EXPECT_EQ(state.m_nCheck, 1);
}

// A row moved to the trash leaves the changes of the others as they were,
// and the total's change follows.
TEST_F(KelvoHistoryTest, ChangesFollowARowRemovedInPlace)
{
    m_session.Start({m_top});
    m_session.View().History().WaitForSave();
    Change();
    Rescan();
    const std::string started =
        SqlQuery(CHistoryStore::DefaultPath(), "SELECT started FROM scan WHERE id = 1");
    const std::string shown = CHistoryTime::Local(started.substr(0, 20));
    m_session.Command(ID_SHOW_CHANGES);
    m_session.Command(ID_SORT_BY_NAME);
    QTest::keyClick(m_session.View().m_hWnd, Qt::Key_End);
    // Checked before the trash command, which acts on the selected row: with another row selected
    // the figures below would mean nothing.
    ASSERT_EQ(m_session.View().Table().PathAt(2).str(), m_top + "/C");
    ASSERT_EQ(m_session.View().SelectedRow(), 2);
    m_session.Command(ID_MOVE_TO_TRASH);
    // Losing C's 5,000 bytes leaves 4,500, so the shares are worked out anew (3,000 of 4,500 is
    // 66.67%) and the total's change becomes 4,500 - 6,000 = -1,500. C leaves no gone line, since
    // the earlier scan did not have it.
    const std::vector<std::string> expected{"Directories found: 2",
                                            "3,000 (66.67%) 0 " + m_top,
                                            "1,500 (33.33%) +500 " + m_top + "/A",
                                            "-2,000 gone: " + m_top + "/A/B",
                                            "Total bytes: 4,500",
                                            "Change since " + shown + ": -1,500 bytes"};
    EXPECT_EQ(Lines(), expected);
}

// Sort by Growth stays after a row goes: the one that shrank stays last,
// after the top, where scan order would put it before.
TEST_F(KelvoHistoryTest, SortByGrowthStaysAfterARowRemovedInPlace)
{
    // After the rewrite below, G goes from 1,000 to 2,000 (+1,000) and S from 3,000 to 1,000
    // (-2,000). D stays at 500, and u has no files of its own, so both have a change of 0.
    for (const auto& [dir, nBytes] : {std::pair{"u/G", 1000}, {"u/S", 3000}, {"u/D", 500}}) {
        m_tmp.makeDir(dir);
        m_tmp.writeFile(std::string(dir) + "/f",
                        std::string(static_cast<std::size_t>(nBytes), 'f'));
    }
    const std::string top = m_tmp / "u";
    m_session.Start({top});
    m_session.View().History().WaitForSave();
    m_tmp.writeFile("u/G/f", std::string(2000, 'f'));
    m_tmp.writeFile("u/S/f", std::string(1000, 'f'));
    Rescan();
    m_session.Command(ID_SORT_BY_GROWTH);
    // A reference, so the reads after the trash command see the edited table.
    const CDirTable& table = m_session.View().Table();
    QTest::keyClick(m_session.View().m_hWnd, Qt::Key_Home);
    // D and u are equal in growth, so D's row is searched for instead of assumed. The assertion
    // inside ends the test at the last row; otherwise a missing D would keep the loop going for
    // good.
    while (table.PathAt(m_session.View().SelectedRow()).str() != top + "/D") {
        ASSERT_LT(m_session.View().SelectedRow() + 1, table.GetDirCount());
        QTest::keyClick(m_session.View().m_hWnd, Qt::Key_Down);
    }
    m_session.Command(ID_MOVE_TO_TRASH);
    std::vector<std::string> paths;
    paths.reserve(static_cast<std::size_t>(table.GetDirCount()));
    for (int p = 0; p < table.GetDirCount(); ++p)
        paths.push_back(table.PathAt(p).str());
    EXPECT_EQ(paths, (std::vector<std::string>{top + "/G", top, top + "/S"}));
    EXPECT_EQ(table.GetSortMode(), CDirTable::kByKey);
}

// Paints and screen-reader reads use the gone lines as they were made; a
// change of what they show, or an edit, makes them again.
TEST_F(KelvoHistoryTest, GoneLinesAreMadeOncePerComparisonNotAtEachPaint)
{
    m_session.Start({m_top});
    m_session.View().History().WaitForSave();
    Change();
    Rescan();
    m_session.Command(ID_SHOW_CHANGES);
    m_session.Command(ID_SORT_BY_NAME);
    CKelvoView& view = m_session.View();
    const std::string gone = "-2,000 gone: " + m_top + "/A/B";
    ASSERT_EQ(Lines().at(4), gone);
    // Taken after the first read of the lines, which has them made if they were not yet; from here
    // on the count may rise only for a real change.
    const int nMade = view.History().GoneLinesMade();
    for (int i = 0; i < 3; ++i) {
        view.m_hWnd->repaint();
        EXPECT_EQ(Lines().at(4), gone);
    }
    EXPECT_EQ(view.History().GoneLinesMade(), nMade);

    m_session.Command(ID_HUMAN_SIZES);
    EXPECT_EQ(Lines().at(4), "-2.0 KB gone: " + m_top + "/A/B");
    EXPECT_EQ(view.History().GoneLinesMade(), nMade + 1) << "the sizes they show changed";
    m_session.Command(ID_HUMAN_SIZES);
    EXPECT_EQ(Lines().at(4), gone);
    QTest::keyClick(view.m_hWnd, Qt::Key_End);
    ASSERT_EQ(view.Table().PathAt(view.SelectedRow()).str(), m_top + "/C");
    m_session.Command(ID_MOVE_TO_TRASH);
    view.m_hWnd->repaint();
    EXPECT_EQ(Lines().at(3), gone) << "one row fewer before it";
    // Two of the three come from switching human sizes on and off again, the third from the
    // removed row.
    EXPECT_EQ(view.History().GoneLinesMade(), nMade + 3) << "compared again after the edit";
}

// Another program holds the store's write lock longer than a save waits:
// the save fails in the background, and its message comes as it ends, with
// no scan or command after it, and once.
TEST_F(KelvoHistoryTest, ASaveThatFailsIsNamedAsSoonAsItEnds)
{
    const std::string store = m_tmp / "h.sqlite";
    WriteSetting("HistoryFile", store);
    m_session.Start({m_top});
    // The first save has to be finished before the lock is taken, or it would be the one to meet
    // it.
    m_session.View().History().WaitForSave();
    sqlite3* pDb = nullptr;
    ASSERT_EQ(sqlite3_open(store.c_str(), &pDb), SQLITE_OK);
    // IMMEDIATE takes the write lock at once; a plain BEGIN would hold nothing until its first
    // write.
    ASSERT_EQ(sqlite3_exec(pDb, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    // The bare command instead of Rescan(), which would wait for the save: here the message has to
    // turn up while only the event loop runs.
    m_session.Command(ID_RESCAN);
    const std::string text = NextMessageBoxText(60000);
    // Gives the lock back before the next rescan, whose save must succeed.
    sqlite3_exec(pDb, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(pDb);
    EXPECT_EQ(text, "Cannot save the scan: " + store +
                        ": database is locked.\n\nThe scan is shown all the same, and the file "
                        "is left as it is.");
    EXPECT_TRUE(RunModal([this] { Rescan(); }, {})) << "not again at the next scan";
    // The first scan and the last one; the scan that met the lock left no row.
    EXPECT_EQ(StoreCount(store), "2\n");
}

// An export opened in the window is kept and compared as the scan its
// maker made of the root.
TEST_F(KelvoHistoryTest, AnOpenedExportIsComparedAndSavedLikeAScan)
{
    m_session.Start({m_top});
    m_session.View().History().WaitForSave();
    Change();
    const std::string exported = m_tmp / "t.json";
    // ncdu scans the changed tree by itself and writes its export with -o, so the file is a real
    // one and not made up for the test.
    const TChildOutput ncdu = CChildProgram({"ncdu", "-0", "-o", exported, m_top}).run();
    ASSERT_EQ(ncdu.status, 0) << ncdu.err;
    ASSERT_TRUE(m_session.View().ImportFile(CString(exported)));
    m_session.View().History().WaitForSave();
    const std::string store = CHistoryStore::DefaultPath();
    // The LIKE column is 1 only for the second row: the imported scan is stored with ncdu as its
    // maker, the window's own scan is not.
    EXPECT_EQ(SqlQuery(store, "SELECT id, total, version LIKE 'ncdu %' FROM scan ORDER BY id"),
              "1|6000|0\n2|9500|1\n");
    // rfind from position 0 can match only at the start, so this tests the prefix and leaves the
    // time open.
    EXPECT_EQ(Status().rfind("Compared with the scan of ", 0), 0u) << Status();
    const std::map<std::string, std::string> expected{
        {m_top, "0"}, {m_top + "/A", "+500"}, {m_top + "/C", "new"}};
    EXPECT_EQ(Changes(), expected);
}

// Growth in one colour and shrink in another, on the screen and on paper,
// where the figures and the closing lines are the screen's.
TEST_F(KelvoHistoryTest, ChangesAreColouredOnTheScreenAndOnPaper)
{
    m_session.Start({m_top});
    // Change() would leave no shown row smaller by its own bytes, so the files are rewritten here:
    // A goes from 1,000 to 1,500 (+500) and t from 3,000 to 2,000 (-1,000), which makes -500 in
    // all.
    m_tmp.writeFile("t/A/f", std::string(1500, 'f'));
    m_tmp.writeFile("t/g", std::string(2000, 'g'));
    Rescan();
    const auto screen = [this] {
        return m_session.View().m_hWnd->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    const QImage before = screen();
    // With no tinted pixel before the command, those found afterwards must come from the changes
    // and not from the theme or the selection.
    EXPECT_EQ(TintedPixels(before, true), 0) << "no change shown yet";
    EXPECT_EQ(TintedPixels(before, false), 0);
    m_session.Command(ID_SHOW_CHANGES);
    const QImage after = screen();
    EXPECT_GT(TintedPixels(after, true), 0) << "A grew";
    EXPECT_GT(TintedPixels(after, false), 0) << "t shrank";

    CTempDir out;
    const std::string pdf = out / "report.pdf";
    CPrintInfo info;
    ASSERT_TRUE(PrintToPdf(m_session, pdf, info));
    // -layout keeps a printed row's columns on one line of text, which rowOf depends on; the last
    // "-" sends the text to standard output.
    const std::string text = CChildProgram({"pdftotext", "-layout", pdf, "-"}).run().out;
    // Each row's change between its figure and its path.
    const auto rowOf = [&text](const std::string& path) {
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);)
            if (line.size() >= path.size() && line.ends_with(" " + path))
                return line;
        return std::string("(no row)");
    };
    // The spaces around each figure keep it from matching as part of a longer number.
    EXPECT_NE(rowOf(m_top + "/A").find(" +500 "), std::string::npos) << text;
    EXPECT_NE(rowOf(m_top).find(" -1,000 "), std::string::npos) << text;
    EXPECT_NE(rowOf(m_top + "/A/B").find(" 0 "), std::string::npos) << text;
    EXPECT_NE(text.find(": -500 bytes"), std::string::npos) << text;
    // Renders the first page alone as a PNG; pdftoppm adds the page number to the name it is
    // given, hence page-1.png below.
    ASSERT_EQ(
        CChildProgram({"pdftoppm", "-r", "100", "-png", "-f", "1", "-l", "1", pdf, out / "page"})
            .run()
            .status,
        0);
    const QImage page(QString::fromStdString(out / "page-1.png"));
    ASSERT_FALSE(page.isNull());
    EXPECT_GT(TintedPixels(page, true), 0);
    EXPECT_GT(TintedPixels(page, false), 0);
}

TEST_F(KelvoHistoryTest, SortByGrowthPutsTheLargestGrowthFirstAndFollowsTotals)
{
    m_session.Start({m_top});
    EXPECT_FALSE(m_session.Enabled(ID_SORT_BY_GROWTH)) << "nothing to compare with";
    Change();
    Rescan();
    ASSERT_TRUE(m_session.Enabled(ID_SORT_BY_GROWTH));
    m_session.Command(ID_SORT_BY_GROWTH);
    const CDirTable& table = m_session.View().Table();
    const auto order = [&table] {
        std::vector<std::string> paths;
        paths.reserve(static_cast<std::size_t>(table.GetDirCount()));
        for (int p = 0; p < table.GetDirCount(); ++p)
            paths.push_back(table.PathAt(p).str());
        return paths;
    };
    // Own bytes: C +5000, A +500, t 0.
    EXPECT_EQ(order(), (std::vector<std::string>{m_top + "/C", m_top + "/A", m_top}));
    // With subdirectories: t +3500, C +5000, A -1500.
    m_session.Command(ID_TOTALS);
    // A falls to the end because its earlier total included the 2,000 bytes of A/B: 1,500 now
    // against 3,000 then. The command for totals alone reorders the rows, with no new sort
    // command.
    EXPECT_EQ(order(), (std::vector<std::string>{m_top + "/C", m_top, m_top + "/A"}));
    EXPECT_TRUE(m_session.Enabled(ID_REVERT));
    m_session.Command(ID_REVERT);
    // Scan order has subdirectories before the directory that holds them.
    EXPECT_EQ(order(), (std::vector<std::string>{m_top + "/A", m_top + "/C", m_top}))
        << "scan order again";
}

TEST_F(KelvoHistoryTest, KeepScanHistoryOffSavesNothingAndStaysOff)
{
    const std::string store = m_tmp / "h.sqlite";
    WriteSetting("HistoryFile", store);
    m_session.Start({m_top});
    m_session.View().History().WaitForSave();
    EXPECT_EQ(StoreCount(store), "1\n");
    m_session.Command(ID_KEEP_HISTORY);
    Change();
    Rescan();
    EXPECT_EQ(StoreCount(store), "1\n");
    // Turning the history off stops the saving only; scan 1 is still read for the comparison.
    EXPECT_EQ(Changes().at(m_top + "/A"), "+500") << "still compared with what is saved";
    m_session.Exit();
    m_session.Start({m_top});
    m_session.View().History().WaitForSave();
    // The new session has scanned the tree again, so a setting that was lost would show here as a
    // count of 2.
    EXPECT_EQ(StoreCount(store), "1\n") << "the setting was kept";
}

TEST_F(KelvoHistoryTest, KeepScanHistoryTurnedOnMakesTheStoreAStartWithoutItDidNot)
{
    // The directory "new" does not exist either, so turning the history on has to lead to both the
    // directory and the file being made.
    const std::string store = m_tmp / "new/h.sqlite";
    WriteSetting("HistoryFile", store);
    WriteSetting("KeepHistory", "0");
    m_session.Start({m_top});
    m_session.View().History().WaitForSave();
    struct stat st = {};
    EXPECT_NE(stat(store.c_str(), &st), 0) << "nothing is made while history is kept off";
    m_session.Command(ID_KEEP_HISTORY);
    Rescan();
    // Only the rescan is stored; the scan made while history was off is not added later.
    EXPECT_EQ(StoreCount(store), "1\n");
}

TEST_F(KelvoHistoryTest, TheWindowAndKelvoReportGiveTheSameNumbersForTheSamePair)
{
    const std::string store = m_tmp / "h.sqlite";
    WriteSetting("HistoryFile", store);
    // The report saves the unchanged tree as scan 1, and the window then saves the changed tree as
    // scan 2. Both sides thus compare the same pair.
    const TChildOutput saved = RunReport({"--save", "--history-file=" + store, m_top});
    ASSERT_EQ(saved.status, 0) << saved.err;
    Change();
    m_session.Start({m_top});
    m_session.View().History().WaitForSave();
    ASSERT_EQ(StoreCount(store), "2\n");
    // Own bytes must come first: ID_TOTALS is a toggle, sent once, and the window starts with it
    // off.
    for (const bool bTotals : {false, true}) {
        std::vector<std::string> args{"--raw", "--compare=1", "--history-file=" + store, m_top};
        if (bTotals) {
            args.insert(args.begin(), "--totals");
            m_session.Command(ID_TOTALS);
        }
        const TChildOutput report = RunReport(args);
        ASSERT_EQ(report.status, 0) << report.err;
        // The report's rows: figure, change and path, gone ones last.
        std::map<std::string, std::string> cli;
        std::istringstream rows(report.out);
        for (std::string line; std::getline(rows, line);) {
            // Splits at the two tabs. In "1500\t+500\t/t/A", a is 4 and b is 9, so the change is
            // the 4 characters from 5 and the path starts at 10.
            const std::size_t a = line.find('\t');
            const std::size_t b = line.find('\t', a + 1);
            cli[line.substr(b + 1)] = line.substr(a + 1, b - a - 1);
        }
        std::map<std::string, std::string> window;
        const CDirTable& table = m_session.View().Table();
        // The report gives a new directory's whole figure as its growth.
        for (int p = 0; p < table.GetDirCount(); ++p) {
            const std::string path = table.PathAt(p).str();
            std::string change = Changes().at(path);
            // The window groups digits with commas and the raw report does not, so they are
            // dropped before the comparison.
            std::erase(change, ',');
            window[path] = change == "new" ? "+" + std::to_string(table.SizeAt(p)) : change;
        }
        for (const CString& line :
             m_session.View().History().GoneLines(table, CReportTexts::ESizeStyle::kGrouped)) {
            const std::string& text = line.str();
            // " gone: " is 7 characters long. In "-2,000 gone: /t/A/B" it starts at 6, so the
            // change is the first 6 characters and the path begins at 13.
            const std::size_t n = text.find(" gone: ");
            std::string change = text.substr(0, n);
            std::erase(change, ',');
            window[text.substr(n + 7)] = change;
        }
        // Equal maps mean the same paths as well as the same changes, so a row that only one side
        // lists fails too.
        EXPECT_EQ(window, cli) << (bTotals ? "with subdirectories" : "own bytes");
        EXPECT_EQ(cli.at(m_top + "/A/B"), "-2000");
    }
}

TEST_F(KelvoHistoryTest, CompareWithListsTheEarlierScansAndTakesTheChosenOne)
{
    m_session.Start({m_top});
    m_tmp.writeFile("t/A/f", std::string(1200, 'f'));
    Rescan();
    Change();
    Rescan();
    // A went from 1,000 to 1,200 to 1,500 bytes; +300 is counted from the second scan, and the
    // first would give +500.
    EXPECT_EQ(Changes().at(m_top + "/A"), "+300") << "the newest earlier scan by default";
    std::vector<std::vector<std::string>> rows;
    // Set up before the command, which does not return until the dialog is closed. The rows are
    // copied out because the list belongs to the dialog.
    WhenModal([&rows](QWidget* pDialog) {
        ASSERT_NE(pDialog, nullptr);
        auto* pList = pDialog->findChild<QTreeWidget*>();
        ASSERT_NE(pList, nullptr);
        for (int i = 0; i < pList->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* pRow = pList->topLevelItem(i);
            rows.push_back({pRow->text(0).toStdString(), pRow->text(1).toStdString(),
                            pRow->text(2).toStdString()});
        }
        // The second row is scan 1, the older one. Choosing it and not the newest shows that the
        // selection is what counts.
        if (pList->topLevelItemCount() > 1)
            pList->setCurrentItem(pList->topLevelItem(1));
        static_cast<QDialog*>(pDialog)->accept();
    });
    m_session.Command(ID_COMPARE_WITH);
    const std::string store = CHistoryStore::DefaultPath();
    const auto shown = [&store](int nId) {
        const std::string started =
            SqlQuery(store, "SELECT started FROM scan WHERE id = " + std::to_string(nId));
        return CHistoryTime::Local(started.substr(0, 20));
    };
    // Newest first, the scan shown now left out.
    const std::vector<std::vector<std::string>> expected{{shown(2), "6,200", "+3,300"},
                                                         {shown(1), "6,000", "+3,500"}};
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(Status(), "Compared with the scan of " + shown(1));
    EXPECT_EQ(Changes().at(m_top + "/A"), "+500");
    EXPECT_EQ(Changes().at(m_top + "/C"), "new");
}

TEST_F(KelvoHistoryTest, ClearHistoryAsksAndEmptiesTheStore)
{
    m_session.Start({m_top});
    Change();
    Rescan();
    const std::string store = CHistoryStore::DefaultPath();
    ASSERT_EQ(StoreCount(store), "2\n");
    std::string text;
    // Each answer serves one box only, so it is set again before the second command.
    AnswerMessageBox(QMessageBox::No, text);
    m_session.Command(ID_CLEAR_HISTORY);
    EXPECT_EQ(text, "Remove every saved scan from the scan history?");
    EXPECT_EQ(StoreCount(store), "2\n") << "No keeps them";
    AnswerMessageBox(QMessageBox::Yes, text);
    m_session.Command(ID_CLEAR_HISTORY);
    EXPECT_EQ(StoreCount(store), "0\n");
    EXPECT_EQ(Status(), "For Help, press F1") << "nothing left to compare with";
    EXPECT_EQ(SqlQuery(store, "PRAGMA integrity_check"), "ok\n");
}

// Each store that cannot be used: the scan is shown, one message box names
// the file and why, and the file keeps every byte it had.
TEST_F(KelvoHistoryTest, AStoreThatCannotBeUsedIsNamedOnceAndLeftAsItWas)
{
    // The name also becomes the store's file name, and reason is a piece of text the message must
    // contain.
    struct TCase
    {
        const char* name;
        std::function<void(const std::string&)> make;
        const char* reason;
    };
    const TCase cases[] = {
        {"not a database",
         [this](const std::string& path) {
             // writeFile takes names relative to the temporary directory, so its path and the
             // slash are cut off the front.
             m_tmp.writeFile(path.substr(m_tmp.path().size() + 1), std::string(8192, 'z'));
         },
         "not a database"},
        {"a newer schema",
         [](const std::string& path) {
             SqlQuery(path, "CREATE TABLE scan(id INTEGER); PRAGMA user_version = 99");
         },
         "newer"},
        {"a directory", [](const std::string& path) { mkdir(path.c_str(), 0700); }, "directory"},
    };
    for (const TCase& c : cases) {
        const std::string store = m_tmp / (std::string(c.name) + ".sqlite");
        c.make(store);
        // Read before the session touches the store, to be compared with the bytes left after two
        // scans.
        const std::string before = ReadAll(store);
        WriteSetting("HistoryFile", store);
        std::string text = "(none came)";
        // The message box comes up while Start runs, so Start itself is called inside RunModal,
        // with a handler that notes the text and closes the box.
        const bool bClosed =
            RunModal([this] { m_session.Start({m_top}); }, {[&text](QWidget* pModal) {
                         auto* pBox = qobject_cast<QMessageBox*>(pModal);
                         text = pBox ? pBox->text().toStdString() : "(other)";
                         pModal->close();
                     }});
        EXPECT_TRUE(bClosed) << c.name;
        EXPECT_NE(text.find(store), std::string::npos) << c.name << ": " << text;
        EXPECT_NE(text.find(c.reason), std::string::npos) << c.name << ": " << text;
        EXPECT_EQ(m_session.View().Table().GetDirCount(), 3) << c.name << ": the scan is shown";
        // A second scan with the same unusable store, and no handler given, since no box is
        // expected now.
        EXPECT_TRUE(RunModal([this] { Rescan(); }, {})) << c.name << ": once a session";
        EXPECT_EQ(ReadAll(store), before) << c.name;
        // Ends the session so that the next case starts with its own HistoryFile and may show its
        // message again.
        m_session.Exit();
    }
}

// Four kelvo-report runs and the window save into one store at the same
// time: all five scans land and the file stays sound.
TEST_F(KelvoHistoryTest, SavesOfTheWindowAndOfFourReportsAtOnceAllLand)
{
    const std::string store = m_tmp / "h.sqlite";
    WriteSetting("HistoryFile", store);
    std::vector<std::future<TChildOutput>> reports;
    for (int i = 0; i < 4; ++i) {
        const std::string top = m_tmp / ("r" + std::to_string(i));
        m_tmp.makeDir("r" + std::to_string(i) + "/d");
        m_tmp.writeFile("r" + std::to_string(i) + "/d/f", std::string(100, 'x'));
        // launch::async starts the report at once on another thread; the default policy could put
        // it off until get(), after the window's save. The strings are captured by copy because
        // top is gone when this round of the loop ends.
        reports.push_back(std::async(std::launch::async, [store, top] {
            return RunReport({"--save", "--history-file=" + store, top});
        }));
    }
    m_session.Start({m_top});
    m_session.View().History().WaitForSave();
    for (std::future<TChildOutput>& report : reports) {
        // get() waits for the report to exit, so no save is still under way when the store is
        // counted.
        const TChildOutput out = report.get();
        EXPECT_EQ(out.status, 0) << out.err;
    }
    EXPECT_EQ(StoreCount(store), "5\n");
    EXPECT_EQ(SqlQuery(store, "PRAGMA integrity_check"), "ok\n");
    // Five different roots show that each scan was stored under its own tree and none twice in
    // place of another.
    EXPECT_EQ(SqlQuery(store, "SELECT count(DISTINCT root_path) FROM scan"), "5\n");
}

} // namespace
