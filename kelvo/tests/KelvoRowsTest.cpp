// SPDX-License-Identifier: MIT
#include "kelvo/res/resource.h"
#include "kelvo/tests/KelvoSession.h"
#include "testsupport/DirectoryHandler.h"
#include "testsupport/TempDir.h"
#include "testsupport/gui/UrlCatcher.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QDialog>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QUrl>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The top, then d00 to d(count - 1), each with i + 1 bytes, in name order.
class KelvoRowsTest : public ::testing::Test
{
protected:
    // The tree is complete before the session starts, because the start gets its path as a
    // command-line parameter and scans it then. The file sizes run from 1 to 80 bytes and all
    // differ, so an order by size has no ties.
    void SetUp() override
    {
        for (int i = 0; i < kDirs; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "d%02d", i);
            m_tree.makeDir(name);
            m_tree.writeFile(std::string(name) + "/f",
                             std::string(static_cast<std::size_t>(i + 1), 'x'));
        }
        m_session.Start({m_tree.path()});
        // PathOfRow() relies on this order. The zero-padded two-digit names make name order the
        // same as number order.
        m_session.Command(ID_SORT_BY_NAME);
        // Qt gives the keyboard focus and window shortcuts to the active window, so this comes
        // before SetFocus() and before any key a test sends.
        m_session.Activate();
        View().SetFocus();
        // From here on, opening a folder through QDesktopServices ends up in m_urls, and no file
        // manager starts.
        QDesktopServices::setUrlHandler("file", &m_urls, "open");
    }
    // The handler is registered for the whole process while m_urls dies with the fixture, so the
    // registration is taken back here, before the members are destroyed.
    void TearDown() override { QDesktopServices::unsetUrlHandler("file"); }

    CKelvoView& View() { return m_session.View(); }
    QWidget* Widget() { return View().m_hWnd; }
    void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(Widget(), key, mods);
    }
    // The shown row's top in the window.
    int RowY(int k) { return 40 + 18 * k - View().GetScrollPosition().y; }
    // The row has to fit as a whole; one cut by the top or bottom edge counts as out of sight.
    bool RowInSight(int k)
    {
        CRect rc;
        View().GetClientRect(&rc);
        return RowY(k) >= 0 && RowY(k) + 18 <= rc.Height();
    }
    // Row 0 is the top itself, so row k is directory k - 1: row 5 is d04. The number means the
    // place in name order, even after a test has sorted the view differently.
    std::string PathOfRow(int k) { return k == 0 ? m_tree.path() : m_tree / Name(k - 1); }
    static std::string Name(int i)
    {
        char name[16];
        std::snprintf(name, sizeof name, "d%02d", i);
        return name;
    }

    // The top is not counted: the view has 81 rows, 0 to 80, and the last row's number equals
    // kDirs.
    static constexpr int kDirs = 80;
    CTempDir m_tree;
    // Declared after m_tree and so destroyed before it: the session sets the old current directory
    // back while the tree still exists.
    CKelvoSession m_session;
    CDirectoryHandler m_handler{"files.desktop"}; // another program opens folders
    CUrlCatcher m_urls;
};

} // namespace

TEST_F(KelvoRowsTest, TheRowKeysMoveTheSelectionAndKeepItInSight)
{
    CRect rc;
    View().GetClientRect(&rc);
    // Whole rows in the client height, rounded down: 400 pixels make a page of 22 rows.
    const int nPage = rc.Height() / 18;
    const int nLast = kDirs; // the top and 80 below it
    struct Step
    {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int nRow;
    };
    // Each step goes on from the row the one before it left, so the order matters. The second
    // PageDown expects 2 * nPage, which must not pass row 80; that holds while the client area is
    // less than 41 * 18 = 738 pixels high.
    const Step kSteps[] = {
        {Qt::Key_Down, Qt::NoModifier, 0}, // none selected: the first
        {Qt::Key_Down, Qt::NoModifier, 1},         {Qt::Key_Up, Qt::NoModifier, 0},
        {Qt::Key_Up, Qt::NoModifier, 0}, // held at the first
        {Qt::Key_PageDown, Qt::NoModifier, nPage}, {Qt::Key_PageDown, Qt::NoModifier, 2 * nPage},
        {Qt::Key_PageUp, Qt::NoModifier, nPage},   {Qt::Key_End, Qt::NoModifier, nLast},
        {Qt::Key_Down, Qt::NoModifier, nLast}, // held at the last
        {Qt::Key_Home, Qt::NoModifier, 0},         {Qt::Key_End, Qt::ControlModifier, nLast},
        {Qt::Key_Home, Qt::ControlModifier, 0},
    };
    for (const Step& s : kSteps) {
        Key(s.key, s.mods);
        EXPECT_EQ(View().SelectedRow(), s.nRow) << s.key;
        EXPECT_TRUE(RowInSight(View().SelectedRow())) << s.key;
    }
    Key(Qt::Key_End);
    // End goes further than the last row needs: the scroll position is the greatest possible,
    // total height less client height, which brings the closing line into view too.
    EXPECT_EQ(View().GetScrollPosition().y, View().GetTotalSize().cy - rc.Height())
        << "the end of the report, its total included";
    Key(Qt::Key_Home);
    // Likewise Home goes back to 0, so that the header shows above row 0.
    EXPECT_EQ(View().GetScrollPosition().y, 0);
}

TEST_F(KelvoRowsTest, AClickSelectsTheRowWhichIsDrawnHighlightedBesideTheFindMark)
{
    // Set up before the command, since Command() does not return until the dialog is closed; the
    // lambda runs from the dialog's own event loop.
    WhenModal([](QWidget* pDialog) {
        ASSERT_NE(pDialog, nullptr);
        pDialog->findChild<QLineEdit*>()->setText("d02");
        static_cast<QDialog*>(pDialog)->accept();
    });
    m_session.Command(ID_FIND); // row 3
    QTest::mouseClick(Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(300, RowY(3) + 5));
    EXPECT_EQ(View().SelectedRow(), 3);
    // Pixels are read at widget coordinates, which match the image at a device pixel ratio of 1.
    // At x = 216 lies the find mark, and x = 223 is beside it, where the row's background shows.
    const QImage image = Widget()->grab().toImage();
    const QColor highlight = Widget()->palette().color(QPalette::Highlight);
    EXPECT_EQ(image.pixelColor(223, RowY(3) + 8), highlight);
    // The row above serves as the contrast: it shows that the highlight belongs to row 3 and is
    // not the colour of the whole view.
    EXPECT_NE(image.pixelColor(223, RowY(2) + 8), highlight);
    EXPECT_EQ(image.pixelColor(216, RowY(3) + 8), QColor(192, 0, 0)) << "the find mark stays";
    // y = 10 is above the first row, which starts at 40 in the unscrolled view.
    QTest::mouseClick(Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 10));
    EXPECT_EQ(View().SelectedRow(), 3) << "a click on the header leaves the selection";
}

TEST_F(KelvoRowsTest, TheFindHitIsTheSelectedFocusedRowThatTheRowKeysActOn)
{
    QAccessibleInterface* pReport = QAccessible::queryAccessibleInterface(Widget());
    ASSERT_NE(pReport, nullptr);
    // One handler is enough for the three steps: Find opens the dialog, while Find Next and F3 go
    // on with the same text. The slash ties the text to the start of a name, so d10 is the first
    // of the directories to match and d01 does not.
    WhenModal([](QWidget* pDialog) {
        ASSERT_NE(pDialog, nullptr);
        pDialog->findChild<QLineEdit*>()->setText("/d1");
        static_cast<QDialog*>(pDialog)->accept();
    });
    struct Step
    {
        const char* name;
        std::function<void()> find;
        int nRow; // d10 is row 11
    };
    const Step kSteps[] = {
        {"Find", [this] { m_session.Command(ID_FIND); }, 11},
        {"Find Next", [this] { m_session.Command(ID_FIND_NEXT); }, 12},
        {"F3", [this] { QTest::keyClick(m_session.Window(), Qt::Key_F3); }, 13},
    };
    for (const Step& s : kSteps) {
        s.find();
        // The window is active again once the dialog has gone, as a window
        // manager makes it.
        m_session.Activate();
        EXPECT_EQ(View().SelectedRow(), s.nRow) << s.name;
        // Child 0 is the header line, which shifts the rows by one: row 11 is child 12.
        EXPECT_EQ(pReport->focusChild(), pReport->child(1 + s.nRow)) << s.name;
        const QImage image = Widget()->grab().toImage();
        EXPECT_EQ(image.pixelColor(216, RowY(s.nRow) + 8), QColor(192, 0, 0)) << s.name;
        EXPECT_EQ(image.pixelColor(223, RowY(s.nRow) + 8),
                  Widget()->palette().color(QPalette::Highlight))
            << s.name;
        // Enter and Ctrl+C follow each hit with no click or arrow key between, so both have to
        // take the row that the search selected. The opened paths pile up in m_urls and are
        // compared after the loop.
        Key(Qt::Key_Return);
        QTest::keyClick(m_session.Window(), Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), PathOfRow(s.nRow)) << s.name;
    }
    EXPECT_EQ(m_urls.m_paths,
              (std::vector<std::string>{PathOfRow(11), PathOfRow(12), PathOfRow(13)}));
    Key(Qt::Key_Down);
    EXPECT_EQ(View().SelectedRow(), 14) << "the row keys go on from the hit";
}

TEST_F(KelvoRowsTest, EnterAndADoubleClickOpenTheRowCtrlCCopiesItsPath)
{
    // With no row selected Enter opens nothing, and the list of opened paths must still be empty
    // before the next keys.
    Key(Qt::Key_Return);
    EXPECT_TRUE(m_urls.m_paths.empty()) << "nothing selected";
    Key(Qt::Key_Down);
    // The first Down selects row 0, the second moves to row 1, which is the row Enter opens.
    Key(Qt::Key_Down);
    Key(Qt::Key_Return);
    QTest::mouseDClick(Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(300, RowY(5) + 5));
    EXPECT_EQ(m_urls.m_paths, (std::vector<std::string>{PathOfRow(1), PathOfRow(5)}));
    // The double click also moved the selection, so the copied path is that of row 5 and not of
    // row 1.
    QTest::keyClick(m_session.Window(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), PathOfRow(5));
}

TEST_F(KelvoRowsTest, EnterNeverStartsThisProgramAgainAsTheFolderHandler)
{
    // Created after the fixture's m_handler and destroyed at the end of the test body, so the
    // fixture's handler outlives it.
    const CDirectoryHandler ownHandler("kelvo.desktop");
    Key(Qt::Key_Down);
    std::string message;
    // The box's text is stored through a reference, so message has to live until the box has been
    // shown. It starts as "(none came)", which tells a missing box from a wrong text.
    WhenMessageBox(message);
    Key(Qt::Key_Return);
    EXPECT_EQ(message, "No file manager is available to open " + PathOfRow(0) + ".");
    EXPECT_TRUE(m_urls.m_paths.empty());
}

TEST_F(KelvoRowsTest, F5RescansTheCurrentPath)
{
    // rmdir() fails on a plain file, which confirms that f is one. The file then has to go first,
    // as rmdir() removes empty directories only.
    ASSERT_EQ(rmdir((m_tree / Name(0) + "/f").c_str()), -1);
    ASSERT_EQ(unlink((m_tree / Name(0) + "/f").c_str()), 0);
    ASSERT_EQ(rmdir((m_tree / Name(0)).c_str()), 0);
    QTest::keyClick(m_session.Window(), Qt::Key_F5);
    // The first scan found 81 directories, the top and 80 below it. Without d00 there are 80,
    // which happens to equal kDirs.
    EXPECT_EQ(View().Table().GetDirCount(), kDirs);
    EXPECT_EQ(View().SelectedRow(), -1);
}

TEST_F(KelvoRowsTest, TheRowMenuActsOnTheRowUnderThePointer)
{
    const QPoint at(300, RowY(4) + 5);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, Widget()->mapToGlobal(at));
    // sendEvent() returns when the event has been handled, and the menu must still be open then,
    // so the view may not wait inside the handler for a choice.
    QApplication::sendEvent(Widget(), &event);
    EXPECT_EQ(View().SelectedRow(), 4);
    ASSERT_NE(View().RowMenu(), nullptr);
    QMenu* pMenu = View().RowMenu()->GetQMenu();
    ASSERT_NE(pMenu, nullptr);
    ASSERT_TRUE(pMenu->isVisible());
    std::vector<std::string> texts;
    for (QAction* pAction : pMenu->actions()) {
        texts.push_back(pAction->text().toStdString());
        EXPECT_TRUE(pAction->isEnabled()) << texts.back();
    }
    // The order counts as well as the words, because the actions below are triggered by position:
    // 0 opens, 2 rescans, 3 scans this directory. The tab sets off the shortcut text.
    EXPECT_EQ(texts, (std::vector<std::string>{"Open Folder", "Copy Path\tCtrl+C", "Rescan\tF5",
                                               "Scan This Directory", "Show Files\tSpace",
                                               "Move to Trash\tDelete", "Delete...\tShift+Delete",
                                               "Rescan This Directory\tCtrl+F5"}));
    pMenu->actions()[0]->trigger();
    EXPECT_EQ(m_urls.m_paths, std::vector<std::string>{PathOfRow(4)});
    // trigger() runs the action without a click on the menu, so the menu does not close by itself.
    pMenu->hide();
    pMenu->actions()[3]->trigger();
    CString caption;
    m_session.Frame().GetWindowText(caption);
    EXPECT_EQ(caption, PathOfRow(4));
    // Row 4 is d03, which has no directories below it, so the new report has a single row. The
    // former top moves to the second place of the recent list.
    EXPECT_EQ(View().Table().GetDirCount(), 1);
    EXPECT_EQ(m_session.App().m_strRecent[0], PathOfRow(4));
    EXPECT_EQ(m_session.App().m_strRecent[1], m_tree.path());

    // The single row ends at 40 + 18 = 58, so y = 300 is below it and selects nothing. pMenu is
    // still the pointer from the first popup: the view has to show the same QMenu again.
    QContextMenuEvent below(QContextMenuEvent::Mouse, QPoint(300, 300),
                            Widget()->mapToGlobal(QPoint(300, 300)));
    QApplication::sendEvent(Widget(), &below);
    EXPECT_FALSE(pMenu->actions()[0]->isEnabled()) << "no row selected after the scan";
    EXPECT_TRUE(pMenu->actions()[2]->isEnabled()) << "Rescan needs no row";
    pMenu->hide();
}

TEST_F(KelvoRowsTest, TheMenuKeysOpenTheRowMenuAtTheSelectedRow)
{
    // In the unscrolled view y = 300 falls on row 14, which starts at 40 + 18 * 14 = 292. A menu
    // that followed the pointer would therefore change the selection from row 4.
    const QPoint farFromTheRow(5, 300); // where the pointer rests
    const std::pair<const char*, std::function<void()>> kTriggers[] = {
        {"Shift+F10", [this] { Key(Qt::Key_F10, Qt::ShiftModifier); }},
        {"the Menu key", [this] { Key(Qt::Key_Menu); }},
        {"the Menu key as the platform reports it",
         [this, farFromTheRow] {
             QContextMenuEvent event(QContextMenuEvent::Keyboard, farFromTheRow,
                                     Widget()->mapToGlobal(farFromTheRow));
             QApplication::sendEvent(Widget(), &event);
         }},
    };
    // Five presses end on row 4, as the first one selects row 0.
    for (int i = 0; i < 5; ++i)
        Key(Qt::Key_Down);
    ASSERT_EQ(View().SelectedRow(), 4);
    for (const auto& [name, trigger] : kTriggers) {
        trigger();
        ASSERT_NE(View().RowMenu(), nullptr) << name;
        QMenu* pMenu = View().RowMenu()->GetQMenu();
        EXPECT_TRUE(pMenu->isVisible()) << name;
        // The menu opens at the lower edge of the row: unscrolled, that is 40 + 18 * 4 + 18 = 130.
        EXPECT_EQ(pMenu->pos(), Widget()->mapToGlobal(QPoint(225, RowY(4) + 18))) << name;
        EXPECT_EQ(View().SelectedRow(), 4) << name;
        // Hidden after each trigger, or the next visibility check would be met by the menu already
        // open.
        pMenu->hide();
    }
}

TEST_F(KelvoRowsTest, AScreenReaderReadsEveryLineAndTheSelectedRowHasTheFocus)
{
    QAccessibleInterface* pReport = QAccessible::queryAccessibleInterface(Widget());
    ASSERT_NE(pReport, nullptr);
    EXPECT_EQ(pReport->role(), QAccessible::List);
    // The header, 81 rows and the total make 83 children: row k is child k + 1, and the total is
    // child 82.
    ASSERT_EQ(pReport->childCount(), 1 + (kDirs + 1) + 1);
    EXPECT_EQ(pReport->child(0)->text(QAccessible::Name), "Directories found: 81");
    EXPECT_EQ(pReport->child(0)->role(), QAccessible::StaticText);
    // The top holds no files of its own, and its row leaves out what lies below it, hence 0 bytes.
    EXPECT_EQ(pReport->child(1)->text(QAccessible::Name).toStdString(),
              "0 (0.00%) " + m_tree.path());
    // 1 + 2 + ... + 80 = 3240 bytes; d79 holds 80 of them.
    EXPECT_EQ(pReport->child(kDirs + 1)->text(QAccessible::Name).toStdString(),
              "80 (2.47%) " + PathOfRow(kDirs));
    EXPECT_EQ(pReport->child(kDirs + 1)->role(), QAccessible::ListItem);
    EXPECT_EQ(pReport->child(kDirs + 2)->text(QAccessible::Name), "Total bytes: 3,240");
    EXPECT_EQ(pReport->focusChild(), nullptr) << "no row selected";
    Key(Qt::Key_End);
    QAccessibleInterface* pFocus = pReport->focusChild();
    ASSERT_NE(pFocus, nullptr);
    EXPECT_EQ(pFocus, pReport->child(kDirs + 1));
    EXPECT_TRUE(pFocus->state().focused);
    EXPECT_TRUE(pFocus->state().selected);
    EXPECT_FALSE(pReport->child(kDirs)->state().selected);
    EXPECT_EQ(pReport->indexOfChild(pFocus), kDirs + 1);
    // Both rect() and childAt() use screen coordinates, so the centre of the row can be passed
    // straight back to find the same child.
    const QRect rect = pFocus->rect();
    EXPECT_EQ(pReport->childAt(rect.center().x(), rect.center().y()), pFocus);
    // The same interface is asked again after the sort, so it has to read the lines at the time of
    // the call. PathOfRow(kDirs) still means d79, now the first row.
    m_session.Command(ID_SORT_BY_SIZE_DOWN);
    EXPECT_EQ(pReport->child(1)->text(QAccessible::Name).toStdString(),
              "80 (2.47%) " + PathOfRow(kDirs))
        << "the lines follow the order";
}
