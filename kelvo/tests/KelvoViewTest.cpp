// SPDX-License-Identifier: MIT
#include "kelvo/core/ReportTexts.h"
#include "kelvo/res/resource.h"
#include "kelvo/tests/KelvoSession.h"
#include "platform/gui/FrameIds.h"
#include "platform/settings/Settings.h"
#include "testsupport/ChildProgram.h"
#include "testsupport/TempDir.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QWhatsThis>
#include <cstdio>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>
#include <unistd.h>

namespace {

// These are compared with single pixels for exact equality, so a change of a report colour has to
// be made here as well.
const QColor kBlack(0, 0, 0);
const QColor kBar(0, 128, 255);
const QColor kMark(192, 0, 0);
const QColor kWhite(255, 255, 255);

// Every command with an update rule the report's state decides.
const UINT kTableCommands[] = {ID_CHANGE_DRIVE,
                               ID_RECENT_FIRST,
                               ID_SORT_BY_NAME,
                               ID_SORT_BY_SIZE_DOWN,
                               ID_SORT_BY_SIZE_UP,
                               ID_FILTER_OPTIONS,
                               ID_FIND,
                               ID_FIND_NEXT,
                               ID_REVERT,
                               ID_FILE_PRINT,
                               ID_FILE_PRINT_PREVIEW};

// The map is ordered by id, so a comparison with Expect does not depend on the order of
// kTableCommands.
std::map<UINT, bool> States(CKelvoSession& session)
{
    std::map<UINT, bool> states;
    for (UINT nID : kTableCommands)
        states[nID] = session.Enabled(nID);
    return states;
}

// One flag stands for a group of commands that switch together. The ids have to be the same as in
// kTableCommands; an id in just one of the two makes the comparisons fail.
std::map<UINT, bool> Expect(bool bDrive, bool bSort, bool bFilterFind, bool bNext, bool bRevert,
                            bool bPrint)
{
    return {{ID_CHANGE_DRIVE, bDrive},      {ID_RECENT_FIRST, bDrive},
            {ID_SORT_BY_NAME, bSort},       {ID_SORT_BY_SIZE_DOWN, bSort},
            {ID_SORT_BY_SIZE_UP, bSort},    {ID_FILTER_OPTIONS, bFilterFind},
            {ID_FIND, bFilterFind},         {ID_FIND_NEXT, bNext},
            {ID_REVERT, bRevert},           {ID_FILE_PRINT, bPrint},
            {ID_FILE_PRINT_PREVIEW, bPrint}};
}

// Find with its dialog answered: text and Match Case off.
void FindText(CKelvoSession& session, const char* pszText)
{
    // The handler is set up before the command is sent, because Command does not return until the
    // modal dialog has been closed. The references it captures are still valid then.
    WhenModal([&](QWidget* pDialog) {
        ASSERT_NE(pDialog, nullptr);
        pDialog->findChild<QLineEdit*>()->setText(QString::fromUtf8(pszText));
        static_cast<QDialog*>(pDialog)->accept();
    });
    session.Command(ID_FIND);
}

// A tree whose directories hold known sizes: a 300 bytes, b 100, the top 0.
void MakeSizedTree(const CTempDir& tree)
{
    // A size counts the files directly in a directory, so the top has 0 bytes although 400 lie
    // below it.
    tree.makeDir("a");
    tree.makeDir("b");
    tree.writeFile("a/f", std::string(300, 'x'));
    tree.writeFile("b/f", std::string(100, 'x'));
}

// count directories d000, d001, ... below the tree, each with one file.
void MakeWideTree(const CTempDir& tree, int nCount)
{
    // File i is i + 1 bytes long, so the sizes differ and n directories hold n * (n + 1) / 2
    // bytes. The padded numbers make the order by name the order of creation.
    for (int i = 0; i < nCount; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "d%03d", i);
        tree.makeDir(name);
        tree.writeFile(std::string(name) + "/f", std::string(static_cast<std::size_t>(i + 1), 'x'));
    }
}

QImage Render(CKelvoSession& session)
{
    // Grabbing draws the widget into an image, so the result does not depend on other windows
    // lying over it.
    return session.View().m_hWnd->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

bool IsShade(const QColor& c)
{
    // The three channels must be dark together. The bar fails by its green and blue and the mark
    // by its red, which leaves the frame and the text.
    return c.red() < 128 && c.green() < 128 && c.blue() < 128;
}

// Dark pixels in the rows [top, bottom) and the columns [left, right).
int DarkPixels(const QImage& image, int left, int right, int top, int bottom)
{
    // Rows are clipped to the image but columns are not, so the caller has to keep left and right
    // within its width.
    int n = 0;
    for (int y = std::max(0, top); y < std::min(bottom, image.height()); ++y)
        for (int x = left; x < right; ++x)
            n += IsShade(image.pixelColor(x, y)) ? 1 : 0;
    return n;
}

} // namespace

// One session is taken from no table through scans, a sort, a search and a revert, and the rules
// are checked after each step. The order matters, since a later step builds on the state before
// it.
TEST(KelvoViewTest, UpdateRulesFollowTheTable)
{
    CTempDir empty;
    CTempDir three;
    MakeSizedTree(three);
    CKelvoSession session;
    session.Start();
    EXPECT_EQ(States(session), Expect(true, false, false, false, false, true)) << "no table";
    // The command is sent although it is disabled. A sort that ran would have turned Revert on.
    session.Command(ID_SORT_BY_NAME);
    EXPECT_FALSE(session.Enabled(ID_REVERT)) << "a disabled sort did nothing";

    // The path is put into the list directly, so the recent path command scans it without a
    // dialog.
    session.App().m_strRecent[0] = empty.path();
    session.App().m_nRecent = 1;
    session.Command(ID_RECENT_FIRST);
    // A single row leaves nothing to sort, but it can be filtered and searched.
    EXPECT_EQ(States(session), Expect(true, false, true, false, false, true)) << "one directory";

    session.App().m_strRecent[0] = three.path();
    session.Command(ID_RECENT_FIRST);
    EXPECT_EQ(States(session), Expect(true, true, true, false, false, true)) << "three";
    session.Command(ID_SORT_BY_SIZE_UP);
    EXPECT_EQ(States(session), Expect(true, true, true, false, true, true)) << "sorted";
    // The text is not in the table. Find Next is on after a search, whether or not it hit.
    FindText(session, "zzz");
    EXPECT_EQ(States(session), Expect(true, true, true, true, true, true)) << "searched";
    // Revert undoes the sort and so turns itself off, while the search text stays and keeps Find
    // Next on.
    session.Command(ID_REVERT);
    EXPECT_EQ(States(session), Expect(true, true, true, true, false, true)) << "reverted";
}

TEST(KelvoViewTest, CommandsThatChangeTheTableAreOffDuringAScan)
{
    CTempDir tree;
    MakeSizedTree(tree);
    CKelvoSession session;
    session.Start();
    session.App().AddPath(tree.path());
    std::map<UINT, bool> during;
    bool bScanning = false;
    bool bAboutOn = false;
    // The timer is set before the command because Command returns after the scan. It fires when
    // the scan lets events through, which is how the test looks at the program in mid-scan.
    QTimer::singleShot(0, [&] {
        bScanning = session.View().Table().IsScanning();
        during = States(session);
        bAboutOn = session.Enabled(ID_APP_ABOUT) && session.Enabled(ID_APP_EXIT);
    });
    session.Command(ID_RECENT_FIRST);
    // This shows that the timer fired during the scan; without it the states recorded could be
    // those of an idle program.
    EXPECT_TRUE(bScanning);
    EXPECT_EQ(during, Expect(false, false, false, false, false, false));
    EXPECT_TRUE(bAboutOn);
    EXPECT_EQ(States(session), Expect(true, true, true, false, false, true));
}

TEST(KelvoViewTest, DuringAScanTheViewIsBlankAndTheScanningWindowShows)
{
    CTempDir tree;
    MakeSizedTree(tree);
    CKelvoSession session;
    session.Start({tree.path()});
    bool bScanningWindow = false;
    QPoint scanningCentre;
    // It starts at -1, so the 0 expected below can come from the timer's picture alone.
    int nDark = -1;
    QTimer::singleShot(0, [&] {
        for (QWidget* pWidget : QApplication::topLevelWidgets())
            if (pWidget->isVisible() && pWidget->windowTitle() == "Scanning...") {
                bScanningWindow = true;
                scanningCentre = pWidget->frameGeometry().center();
            }
        const QImage image = Render(session);
        nDark = DarkPixels(image, 0, image.width(), 0, image.height());
    });
    // The start path heads the list, so this scans the same tree a second time, now over a view
    // that already showed a report.
    session.Command(ID_RECENT_FIRST);
    EXPECT_TRUE(bScanningWindow);
    const QPoint offCentre = scanningCentre - session.Window()->frameGeometry().center();
    // Halving odd widths and heights rounds, hence the two pixels of leeway.
    EXPECT_LE(offCentre.manhattanLength(), 2) << "centred over the main window";
    EXPECT_EQ(nDark, 0);
    for (QWidget* pWidget : QApplication::topLevelWidgets())
        EXPECT_FALSE(pWidget->isVisible() && pWidget->windowTitle() == "Scanning...");
    EXPECT_GT(DarkPixels(Render(session), 0, 250, 0, 100), 0) << "drawn again afterwards";
}

TEST(KelvoViewTest, TheAcceleratorsAndNoOther)
{
    CKelvoSession session;
    session.Start();
    // Comparing whole sets makes an extra accelerator fail just as a missing one does.
    std::set<std::pair<std::string, UINT>> keys;
    for (QAction* pAction : session.Frame().GetAccelerators())
        keys.insert({pAction->shortcut().toString().toStdString(),
                     pAction->property("commandId").toUInt()});
    const std::set<std::pair<std::string, UINT>> kExpected{
        {"Ctrl+D", ID_CHANGE_DRIVE},   {"Ctrl+F", ID_FIND},
        {"Ctrl+R", ID_REVERT},         {"Ctrl+Z", ID_SORT_BY_SIZE_DOWN},
        {"F3", ID_FIND_NEXT},          {"F1", ID_HELP},
        {"Shift+F1", ID_CONTEXT_HELP}, {"Ctrl+P", ID_FILE_PRINT},
        {"Ctrl+Q", ID_APP_EXIT},       {"F5", ID_RESCAN},
        {"Ctrl+C", ID_COPY_PATH},      {"Ctrl+O", ID_OPEN_SCAN},
        {"Ctrl+F5", ID_RESCAN_DIR}};
    EXPECT_EQ(keys, kExpected);
}

class KelvoKeysTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MakeSizedTree(m_tree);
        m_session.Start({m_tree.path()});
        // Keys go to the active window; a closed dialog leaves none active here.
        m_session.Activate();
        ASSERT_EQ(QApplication::activeWindow(), m_session.Window());
    }
    // Presses the key; returns whether a modal window came up (it is closed).
    bool Press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // Activation is repeated for each key, as a dialog closed by the press before leaves no
        // window active.
        m_session.Activate();
        bool bModal = false;
        WhenModal([&](QWidget* pDialog) {
            // A null pointer means that no modal window appeared. One that did must be closed, or
            // the key press would not return.
            bModal = pDialog != nullptr;
            if (pDialog)
                pDialog->close();
        });
        QTest::keyClick(m_session.Window(), key, mods);
        // Pending events are handled before returning, so the caller sees the effect of the key.
        QApplication::processEvents();
        return bModal;
    }
    // The sizes come in the table's present order, so two calls compared show whether a sort or a
    // revert took place.
    std::vector<std::uint64_t> Sizes()
    {
        std::vector<std::uint64_t> sizes;
        sizes.reserve(static_cast<std::size_t>(m_session.View().Table().GetDirCount()));
        for (int p = 0; p < m_session.View().Table().GetDirCount(); ++p)
            sizes.push_back(m_session.View().Table().DirAt(p).dwSize);
        return sizes;
    }
    CTempDir m_tree;
    CKelvoSession m_session;
};

TEST_F(KelvoKeysTest, KeysOfCommandsEnabledByTheScanWorkAtOnce)
{
    // No menu is opened between the scan and the key. Find was disabled until there was a table,
    // so its shortcut has to be switched on by the scan itself.
    EXPECT_TRUE(Press(Qt::Key_F, Qt::ControlModifier)) << "Find opens";
    EXPECT_TRUE(Press(Qt::Key_D, Qt::ControlModifier)) << "Change Drive opens";
    EXPECT_TRUE(Press(Qt::Key_P, Qt::ControlModifier)) << "the print dialog opens";
}

TEST_F(KelvoKeysTest, CtrlZSortsAndCtrlRReverts)
{
    // This copy of the order is taken before the sort, for Revert has to bring back the scan's
    // order and not one by name or size.
    const std::vector<std::uint64_t> scanOrder = Sizes();
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Sizes(), (std::vector<std::uint64_t>{300, 100, 0}));
    Press(Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(Sizes(), scanOrder);
}

TEST_F(KelvoKeysTest, F3WithoutAFindTextDoesNothing)
{
    Press(Qt::Key_F3);
    // The value -1 means that there is no hit; the idle status text shows that no search was
    // reported either.
    EXPECT_EQ(m_session.View().Table().GetFound(), -1);
    EXPECT_EQ(m_session.Frame().m_wndStatusBar.GetPaneText(0), "For Help, press F1");
}

TEST_F(KelvoKeysTest, HelpKeysOpenTheHelpAndWhatsThis)
{
    // The help window is not modal, otherwise Press would have closed it. That is why it is looked
    // for among the top-level windows.
    Press(Qt::Key_F1);
    QWidget* pHelp = nullptr;
    for (QWidget* pWidget : QApplication::topLevelWidgets())
        if (pWidget->isVisible() && pWidget->windowTitle() == "Kelvo Help")
            pHelp = pWidget;
    ASSERT_NE(pHelp, nullptr);
    const QString text = static_cast<QTextBrowser*>(pHelp)->toPlainText();
    for (const char* pszCommand : {"Change Drive",
                                   "Recent paths",
                                   "Print",
                                   "Print Preview",
                                   "Print Setup",
                                   "Exit",
                                   "By Subdirectory",
                                   "By Size, Descending",
                                   "By Size, Ascending",
                                   "Filter Options",
                                   "Find",
                                   "Find Next",
                                   "Revert",
                                   "Help Topics",
                                   "About Kelvo",
                                   "Directories found",
                                   "Total bytes",
                                   "Include Subdirectories",
                                   "Treemap",
                                   "Unread Directories",
                                   "Directories not read",
                                   "Stop",
                                   "Open Folder",
                                   "Copy Path",
                                   "Rescan",
                                   "Scan This Directory"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(pszCommand))) << pszCommand;
    // The help is closed so that the next key goes to the main window.
    pHelp->close();
    Press(Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_TRUE(QWhatsThis::inWhatsThisMode());
    EXPECT_EQ(m_session.Frame().m_wndStatusBar.GetPaneText(0),
              "Select an object on which to get Help");
    // Leaving the mode has to restore the idle text, as nothing else here writes to the status
    // bar.
    QWhatsThis::leaveWhatsThisMode();
    EXPECT_EQ(m_session.Frame().m_wndStatusBar.GetPaneText(0), "For Help, press F1")
        << "the idle text is back";
}

TEST_F(KelvoKeysTest, EscapeAndCtrlWCloseTheHelp)
{
    // A closed help window counts as gone even if its widget still exists, because just visible
    // ones are looked at.
    const auto help = [] {
        for (QWidget* pWidget : QApplication::topLevelWidgets())
            if (pWidget->isVisible() && pWidget->windowTitle() == "Kelvo Help")
                return pWidget;
        return static_cast<QWidget*>(nullptr);
    };
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Escape), QKeySequence("Ctrl+W")}) {
        Press(Qt::Key_F1);
        QWidget* pHelp = help();
        ASSERT_NE(pHelp, nullptr) << key.toString().toStdString();
        pHelp->activateWindow();
        // The keys are sent after the window has become active, since a shortcut works in the
        // active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(pHelp));
        QTest::keySequence(pHelp, key);
        EXPECT_EQ(help(), nullptr) << key.toString().toStdString();
    }
}

TEST_F(KelvoKeysTest, CtrlQQuits)
{
    Press(Qt::Key_Q, Qt::ControlModifier);
    // The handle is null once the frame has been destroyed.
    EXPECT_EQ(m_session.Frame().m_hWnd, nullptr);
}

TEST_F(KelvoKeysTest, ADisabledCommandsKeyDoesNothingDuringAScan)
{
    m_session.Activate();
    bool bPressed = false;
    QTimer::singleShot(0, [&] {
        // The flag records that the scan was running at the moment of the key press, so the test
        // cannot pass on a late one.
        bPressed = m_session.View().Table().IsScanning();
        QTest::keyClick(m_session.Window(), Qt::Key_Z, Qt::ControlModifier);
    });
    m_session.Command(ID_RECENT_FIRST);
    EXPECT_TRUE(bPressed);
    // A sort turns Revert on, so Revert being off afterwards shows that the key had no effect.
    EXPECT_FALSE(m_session.Enabled(ID_REVERT)) << "the sort did not run";
}

TEST(KelvoViewTest, ClosingDuringAScanStopsItAndTheSettingsAreWritten)
{
    CTempDir tree;
    MakeWideTree(tree, 40);
    CKelvoSession session;
    session.Start();
    session.App().AddPath(tree.path());
    QTimer::singleShot(0, [&] { session.Window()->close(); });
    session.Command(ID_RECENT_FIRST);
    EXPECT_FALSE(session.View().Table().IsScanning());
    EXPECT_TRUE(session.View().Table().IsIncomplete());
    // A complete scan would have 41 entries, the 40 directories and the top.
    EXPECT_LT(session.View().Table().GetDirCount(), 41)
        << "closed at the scanning window's first drain, before the walk was through";
    EXPECT_EQ(session.Frame().m_hWnd, nullptr);
    // The directory was entered before the walk began, so stopping the walk does not take that
    // back.
    EXPECT_EQ(CCurrentDir::Get(), tree.path());
    // The settings are checked after Exit, with the window long gone: a scan cut short must not
    // cost the user the list.
    session.Exit();
    EXPECT_EQ(CSettings("Kelvo").GetProfileString("History", "Path 1"), tree.path());
    EXPECT_EQ(CSettings("Kelvo").GetProfileInt("History", "Size"), 1);
}

TEST(KelvoViewTest, RowsBarsAndTheTotalLieWhereTheReportPutsThem)
{
    CTempDir tree;
    MakeSizedTree(tree);
    CKelvoSession session;
    session.Start({tree.path()});
    session.Command(ID_SORT_BY_SIZE_DOWN);
    const QImage image = Render(session);
    // The inside of the frame is 200 pixels wide, so 300 of 400 bytes make 150 pixels and 100 make
    // 50.
    const int kBars[] = {150, 50, 0}; // 300, 100 and 0 of 400 bytes
    for (int k = 0; k < 3; ++k) {
        // The first row starts at 40 and the rows are 18 apart: 40, 58 and 76.
        const int y = 40 + 18 * k;
        EXPECT_EQ(image.pixelColor(10, y), kBlack) << k;
        // The frame is 202 by 16 pixels. This is its lower right corner, and the two checks after
        // it are one pixel outside.
        EXPECT_EQ(image.pixelColor(211, y + 15), kBlack) << k;
        EXPECT_EQ(image.pixelColor(212, y), kWhite) << k;
        EXPECT_EQ(image.pixelColor(10, y + 16), kWhite) << k;
        if (kBars[k] > 0) {
            // The bar begins one pixel inside the frame. With 150 pixels it covers the columns 11
            // to 160, and both of its ends are checked.
            EXPECT_EQ(image.pixelColor(11, y + 1), kBar) << k;
            EXPECT_EQ(image.pixelColor(10 + kBars[k], y + 14), kBar) << k;
        }
        // This is the first column past the bar. For the row of 0 bytes it is column 11, so no bar
        // at all may be drawn there.
        EXPECT_NE(image.pixelColor(11 + kBars[k], y + 14), kBar) << k;
        EXPECT_EQ(image.pixelColor(215, y), kWhite) << "no mark " << k;
    }
    const QFontMetrics fm(QApplication::font());
    // The total is one empty row below the last: 40 + 54 + 18 = 112.
    const int nTotal = 40 + 18 * 3 + 18;
    EXPECT_GT(DarkPixels(image, 5, 5 + fm.horizontalAdvance("Total bytes: 400"), nTotal,
                         nTotal + fm.height()),
              0);
    // The last frame ends at 92, so the rows from there to 112 must be empty, and so must the 40
    // below the total.
    EXPECT_EQ(DarkPixels(image, 0, 500, 40 + 18 * 2 + 16, nTotal), 0);
    EXPECT_EQ(DarkPixels(image, 0, 500, nTotal + fm.height(), nTotal + fm.height() + 40), 0);
    // The height is the start of the rows, three rows and 36 more: 40 + 54 + 36 = 130.
    EXPECT_EQ(session.View().GetTotalSize(), CSize(500, 40 + 18 * 3 + 36));
}

TEST(KelvoViewTest, TheFilterTakesHiddenRowsOutOfTheReport)
{
    CTempDir tree;
    tree.makeDir("a");
    tree.makeDir("b");
    tree.writeFile("top", std::string(2000, 'x'));
    tree.writeFile("a/f", std::string(100, 'x'));
    tree.writeFile("b/f", std::string(3000, 'x'));
    CKelvoSession session;
    session.Start({tree.path()});
    session.Command(ID_SORT_BY_NAME); // the top, a, b
    WhenModal([](QWidget* pDialog) {
        ASSERT_NE(pDialog, nullptr);
        pDialog->findChild<QCheckBox*>()->setChecked(true);
        // The 1 entered hides the row of 100 bytes but not those of 2000 and 3000, so the figure
        // is not taken as bytes.
        pDialog->findChild<QLineEdit*>()->setText("1");
        static_cast<QDialog*>(pDialog)->accept();
    });
    session.Command(ID_FILTER_OPTIONS);
    const QImage image = Render(session);
    EXPECT_EQ(image.pixelColor(10, 40), kBlack);
    EXPECT_EQ(image.pixelColor(10, 58), kBlack);
    // Two rows are left, at 40 and 58. Where the third would start, at 76, there must be no frame.
    EXPECT_EQ(image.pixelColor(10, 76), kWhite);
    // b holds 3000 of 5100 bytes: its bar on the second row.
    EXPECT_EQ(image.pixelColor(11 + 3000 * 200 / 5100 - 1, 59), kBar);
    EXPECT_EQ(session.View().GetTotalSize(), CSize(500, 40 + 18 * 2 + 36));
    const QFontMetrics fm(QApplication::font());
    const int nTotal = 40 + 18 * 2 + 18;
    // The total line goes on counting the hidden 100 bytes: 2000 + 100 + 3000 = 5100.
    EXPECT_GT(DarkPixels(image, 5, 5 + fm.horizontalAdvance("Total bytes: 5,100"), nTotal,
                         nTotal + fm.height()),
              0);
}

namespace {

// The application font at a point size for the test's length (0 keeps it).
class CAppFontSize
{
public:
    // The old font is stored before the new one is set, for the destructor to put back.
    explicit CAppFontSize(int nPointSize) : m_old(QApplication::font())
    {
        QFont font = m_old;
        if (nPointSize > 0)
            font.setPointSize(nPointSize);
        QApplication::setFont(font);
    }
    ~CAppFontSize() { QApplication::setFont(m_old); }
    // A copy would set the old font back a second time, at the end of its own life.
    CAppFontSize(const CAppFontSize&) = delete;
    CAppFontSize& operator=(const CAppFontSize&) = delete;

private:
    QFont m_old;
};

// What is cut of each row's texts: a figure outside the black frame (white
// on white) or taller than it, a path or header taller than its line.
std::vector<std::string> CutRowTexts(CKelvoView& view)
{
    // The faults are worked out from the layout's figures and the font's measures, not from
    // pixels, because white text on white would leave no trace in a picture. An empty result means
    // that nothing is cut.
    std::vector<std::string> cut;
    const CReportLayout& layout = view.Layout();
    const CReportLayout::TMetrics& m = layout.Metrics();
    const QFontMetrics fm(view.m_hWnd->font());
    if (CReportLayout::kHeaderY + fm.height() > layout.RowTop(0))
        cut.emplace_back("the header reaches the first row");
    if (fm.height() > m.nFrameHeight)
        cut.emplace_back("the text is taller than the frame");
    // The mark is 5 pixels wide, so the path may start at MarkX() + 5 at the earliest.
    if (m.nFrameHeight > layout.RowPitch() || m.PathX() < m.MarkX() + 5)
        cut.emplace_back("the frame overlaps the next row or the mark the path");
    const CDirTable& table = view.Table();
    const std::uint64_t qwTotal = table.TotalBytes();
    for (int k = 0; k < layout.ShownCount(); ++k) {
        // Rows on show are counted by k; PositionOf turns that into a table position, which
        // differs when a filter hides rows.
        const std::uint64_t qwSize = table.SizeAt(layout.PositionOf(k));
        const QString bytes = QString::fromStdString(CReportTexts::Bytes(qwSize).str());
        const QString share = QString::fromStdString(
            CReportTexts::Share(CDirTable::ShareOf(qwSize, qwTotal) * 100.0).str());
        // The byte figure ends at nBytesRight and grows to the left, while the share follows it to
        // the right. A long figure therefore breaks out on the left and a wide share on the right.
        const int nLeft = m.nBytesRight - fm.horizontalAdvance(bytes);
        const int nRight = nLeft + fm.horizontalAdvance(bytes + share);
        // The last column of the frame is its black border, which the text must not reach past.
        if (nLeft < m.BarX() || nRight > CReportLayout::kFrameX + m.nFrameWidth - 1)
            cut.push_back((bytes + share).toStdString());
    }
    return cut;
}

} // namespace

TEST(KelvoViewTest, NoRowTextIsCutAtAnyFontSize)
{
    CTempDir tree;
    tree.makeDir("big");
    tree.makeDir("small");
    // Sparse: the figures are the files' apparent sizes.
    tree.writeFile("big/f", "");
    tree.writeFile("small/f", "");
    // The size is 50 * 2^30 bytes. Its grouped figure, 53,687,091,200, is long enough to need more
    // room than the ordinary frame gives.
    ASSERT_EQ(truncate((tree / "big/f").c_str(), 53687091200), 0);
    ASSERT_EQ(truncate((tree / "small/f").c_str(), 1447100), 0);
    CTempDir plain;
    MakeSizedTree(plain);
    struct Case
    {
        int nPointSize; // 0: the test's default font
        const CTempDir* pTree;
        bool bOrdinary; // the default font and small figures keep the first sizes
    };
    const Case kCases[] = {{0, &plain, true},  {0, &tree, false},  {13, &plain, false},
                           {13, &tree, false}, {20, &tree, false}, {32, &tree, false}};
    for (const Case& c : kCases) {
        // The font is set before the session starts, so the layout is measured with it. Being
        // declared first, it is put back after the session has gone.
        const CAppFontSize font(c.nPointSize);
        CKelvoSession session;
        session.Start({c.pTree->path()});
        const std::string name = std::to_string(c.nPointSize) + " pt, " + c.pTree->path();
        EXPECT_EQ(CutRowTexts(session.View()), std::vector<std::string>{}) << name;
        // Making room for large figures must not move anything in the ordinary case, whose
        // positions the pixel tests rely on.
        if (c.bOrdinary) {
            const CReportLayout::TMetrics m = session.View().Layout().Metrics();
            EXPECT_EQ(m.nRowPitch, 18) << name;
            EXPECT_EQ(m.nFrameWidth, 202) << name;
            EXPECT_EQ(m.nBytesRight, 100) << name;
            EXPECT_EQ(m.PathX(), 225) << name;
        }
    }
}

TEST(KelvoViewTest, TheFindHitCarriesTheRedMark)
{
    CTempDir tree;
    MakeSizedTree(tree);
    CKelvoSession session;
    session.Start({tree.path()});
    session.Command(ID_SORT_BY_NAME); // top, /a, /b
    FindText(session, "/b");
    // Positions count from 0, so "/b" is at 2, behind the top and "/a".
    EXPECT_EQ(session.View().Table().GetFound(), 2);
    const QImage image = Render(session);
    for (int k = 0; k < 3; ++k) {
        const int y = 40 + 18 * k;
        const QColor expected = k == 2 ? kMark : kWhite;
        // The mark covers the columns 215 to 219 and the 16 pixels of the frame's height; column
        // 220 is the first one beside it.
        EXPECT_EQ(image.pixelColor(215, y), expected) << k;
        EXPECT_EQ(image.pixelColor(219, y + 15), expected) << k;
        EXPECT_EQ(image.pixelColor(220, y), kWhite) << k;
    }
}

TEST(KelvoViewTest, FindReportsTheLineAndScrollsTheHitIntoSight)
{
    CTempDir tree;
    MakeWideTree(tree, 100);
    CKelvoSession session;
    session.Start({tree.path()});
    session.Command(ID_SORT_BY_NAME); // the top, then d000 to d099
    CRect rc;
    session.View().GetClientRect(&rc);
    const int nHeight = rc.Height();
    // The farthest scroll position is the report's height, 40 + 18 * 101 + 36 = 1894, less the
    // height of the window.
    const int nMax = 40 + 18 * 101 + 36 - nHeight;
    struct Case
    {
        const char* text;
        const char* status;
        int nScroll; // expected vertical position
    };
    // d050 is row 51, as the top is row 0. The view puts the point 18 * 51 + 22 = 940 at half its
    // height, as far as the ends of the report allow: at a height of 400 it would scroll to 740.
    const int yHit = 18 * 51 + 22;
    const Case kCases[] = {
        {"d050", "Text found on line 52", std::clamp(yHit - nHeight / 2, 0, nMax)},
        {"d000", "Text found on line 2", 0},
        {"nowhere", "Text not found", 0},
        {"d099", "Text found on line 101", std::clamp(18 * 100 + 22 - nHeight / 2, 0, nMax)},
    };
    // The cases share one session, so a search starts with the hit of the one before. "d000" is
    // found although the last hit was lower down, so Find looks from the top.
    for (const Case& c : kCases) {
        // Going back to the top makes the expected position independent of the case before, and a
        // miss then has to leave it at 0.
        session.View().ScrollToPosition(CPoint(0, 0));
        FindText(session, c.text);
        EXPECT_EQ(session.Frame().m_wndStatusBar.GetPaneText(0), c.status) << c.text;
        EXPECT_EQ(session.View().GetScrollPosition().y, c.nScroll) << c.text;
    }
    // The last text was "d099", found in the last row, so there is nothing further down to find.
    session.Command(ID_FIND_NEXT);
    EXPECT_EQ(session.Frame().m_wndStatusBar.GetPaneText(0), "Text not found");
    EXPECT_EQ(session.View().Table().GetFound(), 100) << "a miss keeps the last hit";
}

namespace {

// What the program writes to its standard output.
std::string Output(const std::vector<std::string>& argv)
{
    return CChildProgram(argv).run().out;
}

int Occurrences(const std::string& text, const std::string& word)
{
    int n = 0;
    // The search goes on one character after a hit, so overlapping hits count too: "aa" occurs
    // twice in "aaa".
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
        ++n;
    return n;
}

// The top (in points) of the first word box of the bounding-box output that
// is exactly word.
double WordTop(const std::string& bbox, const std::string& word)
{
    // The ">" before the word and the closing tag after it rule out words that merely contain it.
    const std::string tail = ">" + word + "</word>";
    const std::size_t at = bbox.find(tail);
    if (at == std::string::npos)
        return -1;
    // The attributes stand before the word's text, so searching backwards finds the box of this
    // very word. The 6 skips the characters of yMin=" and stod stops at the closing quote.
    const std::size_t yMin = bbox.rfind("yMin=\"", at);
    return std::stod(bbox.substr(yMin + 6));
}

} // namespace

TEST(KelvoViewTest, PrintingToPdfHoldsEveryRowAtScreenScale)
{
    CTempDir tree;
    MakeWideTree(tree, 150);
    CKelvoSession session;
    session.Start({tree.path()});
    session.Command(ID_SORT_BY_NAME);
    CTempDir out;
    const std::string pdf = out / "report.pdf";
    CPrintInfo info;
    ASSERT_TRUE(PrintToPdf(session, pdf, info));
    // The page count that printing left in info is compared with what pdfinfo reads from the file.
    const int nPages = static_cast<int>(info.GetMaxPage());
    EXPECT_GT(nPages, 1);
    const std::string strInfo = Output({"pdfinfo", pdf});
    const std::size_t at = strInfo.find("Pages:");
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(std::stoi(strInfo.substr(at + 6)), nPages);

    const std::string text = Output({"pdftotext", "-layout", pdf, "-"});
    // The 151 are the 150 directories and the top. One occurrence means that the heading is not
    // repeated on later pages.
    EXPECT_EQ(Occurrences(text, "Directories found: 151"), 1);
    EXPECT_EQ(Occurrences(text, "Total bytes: 11,325"), 1); // 1 + 2 + ... + 150
    // The pages are read one at a time, so a row divided by a page break would not turn up whole.
    std::string pages;
    for (int p = 1; p <= nPages; ++p)
        pages += Output(
            {"pdftotext", "-layout", "-f", std::to_string(p), "-l", std::to_string(p), pdf, "-"});
    for (int i = 0; i < 150; ++i) {
        char name[32];
        // The line break belongs to the name searched for: the path has to be complete and the
        // last thing on its line.
        std::snprintf(name, sizeof name, "/d%03d\n", i);
        EXPECT_EQ(Occurrences(pages, name), 1) << name << " whole on one page";
    }
    // The largest row has 150 of 11,325 bytes, which is 1.3245 percent.
    EXPECT_EQ(Occurrences(text, "150 (1.32%)"), 1);

    // 18 report pixels a row at 96 to the inch: 13.5 points on paper.
    const std::string bbox = Output({"pdftotext", "-bbox", "-f", "1", "-l", "1", pdf, "-"});
    const double y0 = WordTop(bbox, tree.path() + "/d000");
    const double y1 = WordTop(bbox, tree.path() + "/d001");
    ASSERT_GE(y0, 0);
    // 18 pixels * 72 / 96 gives the 13.5 points. The distance between two neighbouring rows is
    // measured, so margins do not matter.
    EXPECT_NEAR(y1 - y0, 13.5, 0.05);
}

TEST(KelvoViewTest, PrintedPathsKeepTheirLetters)
{
    CTempDir tree;
    // The names hold letter groups such as "ffi", "ff" and "fj" that fonts may draw as one joined
    // sign, which can lose letters when the text is read back.
    for (const char* name : {"office_ffi", "groff", "baffle", "fjord"})
        tree.makeDir(name);
    tree.writeFile("groff/f", "12");
    CKelvoSession session;
    session.Start({tree.path()});
    session.Command(ID_SORT_BY_NAME);
    CTempDir out;
    const std::string pdf = out / "report.pdf";
    CPrintInfo info;
    ASSERT_TRUE(PrintToPdf(session, pdf, info));
    const std::string text = Output({"pdftotext", "-layout", pdf, "-"});
    // With the line break included, a path that lost a letter at its end is not counted.
    for (const char* name : {"office_ffi", "groff", "baffle", "fjord"})
        EXPECT_EQ(Occurrences(text, tree / name + "\n"), 1) << name << " in\n" << text;
    EXPECT_EQ(Occurrences(text, "Total bytes: 2\n"), 1);
}

TEST(KelvoViewTest, ADisabledItemShowsItsPromptAndTheEmptyListsSeparatorsAreTwoLines)
{
    CKelvoSession session;
    session.Start();
    // The menu is popped up directly through Qt below, so the states of its items are brought up
    // to date by hand.
    session.Frame().UpdateAllCommands();
    QMenu* pView = session.Frame().GetMenu()->GetSubMenu(1)->GetQMenu();
    // popup returns at once, so the test can go on and move the mouse over the open menu.
    pView->popup(session.Window()->mapToGlobal(QPoint(0, 0)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pView));
    QAction* pRevert = nullptr;
    for (QAction* pAction : pView->actions())
        if (pAction->text().startsWith("&Revert"))
            pRevert = pAction;
    ASSERT_NE(pRevert, nullptr);
    ASSERT_FALSE(pRevert->isEnabled()) << "no table yet";
    // Hovering has to show the prompt even though the item is disabled and cannot be chosen.
    QTest::mouseMove(pView, pView->actionGeometry(pRevert).center());
    QApplication::processEvents();
    EXPECT_EQ(session.Frame().m_wndStatusBar.GetPaneText(0),
              "Revert view to original filter and sort options");
    pView->hide();

    QMenu* pFile = session.FileMenu().GetQMenu();
    pFile->popup(session.Window()->mapToGlobal(QPoint(0, 0)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pFile));
    const QList<QAction*> items = pFile->actions();
    // With no recent paths the separators at 1 and 2 are neighbours. Qt menus by default merge
    // such neighbours into one, so the heights and positions are checked to see that both are
    // drawn.
    ASSERT_TRUE(items[1]->isSeparator() && items[2]->isSeparator());
    EXPECT_GT(pFile->actionGeometry(items[1]).height(), 0);
    EXPECT_GT(pFile->actionGeometry(items[2]).height(), 0);
    EXPECT_LT(pFile->actionGeometry(items[1]).top(), pFile->actionGeometry(items[2]).top());
    pFile->hide();
}

TEST(KelvoViewTest, PrintPreviewShowsOnePageAtATime)
{
    CTempDir tree;
    MakeWideTree(tree, 150);
    CKelvoSession session;
    session.Start({tree.path()});
    std::vector<std::string> labels;
    std::string title;
    // The preview is modal, so it is examined in the handler while Command waits. What is to be
    // compared is copied out, as the widgets may be gone afterwards.
    WhenModal([&](QWidget* pPreview) {
        ASSERT_NE(pPreview, nullptr);
        title = pPreview->windowTitle().toStdString();
        QLabel* pLabel = nullptr;
        for (QLabel* pCandidate : pPreview->findChildren<QLabel*>())
            if (pCandidate->text().startsWith("Page"))
                pLabel = pCandidate;
        ASSERT_NE(pLabel, nullptr);
        labels.push_back(pLabel->text().toStdString());
        for (QPushButton* pButton : pPreview->findChildren<QPushButton*>())
            if (pButton->text() == "&Next Page")
                QTest::mouseClick(pButton, Qt::LeftButton);
        labels.push_back(pLabel->text().toStdString());
        // Without closing the preview the command would not return.
        pPreview->close();
    });
    session.Command(ID_FILE_PRINT_PREVIEW);
    EXPECT_EQ(title, "Print Preview");
    // A failed assertion in the handler leaves just the handler, so the number of labels is
    // checked before they are indexed.
    ASSERT_EQ(labels.size(), 2u);
    // Searching backwards from position 0 can match at the start alone, so this tests the
    // beginning and leaves the page total open.
    EXPECT_EQ(labels[0].rfind("Page 1 of ", 0), 0u) << labels[0];
    EXPECT_EQ(labels[1].rfind("Page 2 of ", 0), 0u) << labels[1];
}
