// SPDX-License-Identifier: MIT
#include "kelvo/ui/FilesWnd.h"

#include "kelvo/res/resource.h"
#include "kelvo/tests/KelvoSession.h"
#include "platform/base/FileDescriptor.h"
#include "testsupport/TempDir.h"

#include <QAccessible>
#include <QHeaderView>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr rlim_t kLowLimit = 256;

// A scanned tree whose directory "dir" (the second row by name) holds four
// files and a sub-directory.
class FilesWndTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_tree.makeDir("dir/sub");
        m_tree.writeFile("dir/sub/inner", "not listed");
        Write("mid", 300, 1'000'000'000);
        Write("big", 5000, 900'000'000);
        Write("small", 2, 1'100'000'000);
        Write("empty", 0, 800'000'000);
        m_session.Start({m_tree.path()});
        m_session.Command(ID_SORT_BY_NAME);
        m_session.Activate();
        View().SetFocus();
        ReportKey(Qt::Key_Down);
        ReportKey(Qt::Key_Down);
        ASSERT_EQ(View().SelectedRow(), 1);
    }

    void Write(const std::string& name, std::size_t nBytes, time_t seconds)
    {
        m_tree.writeFile("dir/" + name, std::string(nBytes, 'x'));
        const timespec times[2] = {{seconds, 0}, {seconds, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, (m_tree / ("dir/" + name)).c_str(), times, 0), 0);
    }
    CKelvoView& View() { return m_session.View(); }
    void ReportKey(Qt::Key key) { QTest::keyClick(View().m_hWnd, key); }
    std::vector<CFilesWnd*> Windows() { return View().FilesWindows().OpenWindows(); }
    // Opens the selected row's files with Space; the window that came.
    CFilesWnd& OpenBySpace()
    {
        const std::size_t nBefore = Windows().size();
        ReportKey(Qt::Key_Space);
        EXPECT_EQ(Windows().size(), nBefore + 1);
        return *Windows().back();
    }
    static QTableView* ListView(CFilesWnd& wnd)
    {
        return qobject_cast<QTableView*>(wnd.List().m_hWnd);
    }
    // The list's column as the screen shows it.
    static std::vector<std::string> Column(CFilesWnd& wnd, int nColumn)
    {
        std::vector<std::string> texts;
        const QAbstractItemModel* pModel = ListView(wnd)->model();
        for (int i = 0; i < pModel->rowCount(); ++i)
            texts.push_back(pModel->index(i, nColumn).data().toString().toStdString());
        return texts;
    }
    static void ClickHeader(CFilesWnd& wnd, int nColumn)
    {
        QHeaderView* pHeader = ListView(wnd)->horizontalHeader();
        const QPoint at(pHeader->sectionViewportPosition(nColumn) + 5, pHeader->height() / 2);
        QTest::mouseClick(pHeader->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }
    static QPushButton* Button(CFilesWnd& wnd, int nID)
    {
        return qobject_cast<QPushButton*>(wnd.GetDlgItem(nID)->m_hWnd);
    }

    CTempDir m_tree;
    CKelvoSession m_session;
};

} // namespace

TEST_F(FilesWndTest, SpaceTheViewMenuAndTheRowMenuEachOpenAWindowOfTheFilesLargestFirst)
{
    const std::function<void()> kWays[] = {
        [this] { ReportKey(Qt::Key_Space); },
        [this] { m_session.Command(ID_SHOW_FILES); },
        [this] {
            ReportKey(Qt::Key_Menu);
            ASSERT_NE(View().RowMenu(), nullptr);
            QMenu* pMenu = View().RowMenu()->GetQMenu();
            const QList<QAction*> actions = pMenu->actions();
            const auto it = std::find_if(actions.begin(), actions.end(), [](QAction* pAction) {
                return pAction->text() == QStringLiteral("Show Files\tSpace");
            });
            ASSERT_NE(it, actions.end());
            (*it)->trigger();
            pMenu->hide();
        },
    };
    std::vector<QPointer<QWidget>> opened;
    for (const std::function<void()>& way : kWays) {
        const std::size_t nBefore = Windows().size();
        way();
        ASSERT_EQ(Windows().size(), nBefore + 1);
        CFilesWnd& wnd = *Windows().back();
        opened.emplace_back(wnd.m_hWnd);
        EXPECT_TRUE(wnd.m_hWnd->isVisible());
        EXPECT_FALSE(wnd.m_hWnd->isModal());
        CString caption;
        wnd.GetWindowText(caption);
        EXPECT_EQ(caption.str(), m_tree / "dir");
        EXPECT_EQ(Column(wnd, 0), (std::vector<std::string>{"big", "mid", "small", "empty"}));
        EXPECT_EQ(Column(wnd, 1), (std::vector<std::string>{"5,000", "300", "2", "0"}));
        EXPECT_EQ(Column(wnd, 3), (std::vector<std::string>{"File", "File", "File", "File"}));
        EXPECT_EQ(
            wnd.GetDlgItem(IDC_FILES_STATUS)->m_hWnd->property("text").toString().toStdString(),
            "4 files, 5,302 bytes");
    }
    // The window is named by its path for a screen reader, and so is the list.
    QAccessibleInterface* pWindow = QAccessible::queryAccessibleInterface(opened[0].data());
    ASSERT_NE(pWindow, nullptr);
    EXPECT_EQ(pWindow->text(QAccessible::Name).toStdString(), m_tree / "dir");
    QAccessibleInterface* pList = QAccessible::queryAccessibleInterface(ListView(*Windows()[0]));
    ASSERT_NE(pList, nullptr);
    EXPECT_EQ(pList->text(QAccessible::Name), "Files");
    ASSERT_NE(pList->tableInterface(), nullptr);
    EXPECT_EQ(pList->tableInterface()->rowCount(), 4);
    EXPECT_EQ(pList->tableInterface()->cellAt(1, 0)->text(QAccessible::Name), "mid");

    // Escape closes one; the others go with the main window.
    QTest::keyClick(ListView(*Windows()[1]), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(Windows().size(), 2u);
    m_session.Exit();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const QPointer<QWidget>& pWnd : opened)
        EXPECT_TRUE(pWnd.isNull());
}

TEST_F(FilesWndTest, AHeaderClickSortsByItsColumnAndASecondClickTurnsTheOrderRound)
{
    struct Case
    {
        int nColumn;
        std::vector<std::string> first;
        Qt::SortOrder arrow;
        std::vector<std::string> second;
    };
    const Case kCases[] = {
        {0, {"big", "empty", "mid", "small"}, Qt::AscendingOrder, {"small", "mid", "empty", "big"}},
        {1, {"empty", "small", "mid", "big"}, Qt::AscendingOrder, {"big", "mid", "small", "empty"}},
        {2,
         {"small", "mid", "big", "empty"},
         Qt::DescendingOrder,
         {"empty", "big", "mid", "small"}},
        {3, {"big", "empty", "mid", "small"}, Qt::AscendingOrder, {"big", "empty", "mid", "small"}},
    };
    for (const Case& c : kCases) {
        CFilesWnd& wnd = OpenBySpace();
        QHeaderView* pHeader = ListView(wnd)->horizontalHeader();
        EXPECT_EQ(pHeader->sortIndicatorSection(), 1) << "largest first at the start";
        EXPECT_EQ(pHeader->sortIndicatorOrder(), Qt::DescendingOrder);
        ClickHeader(wnd, c.nColumn);
        EXPECT_EQ(Column(wnd, 0), c.first) << c.nColumn;
        EXPECT_EQ(pHeader->sortIndicatorSection(), c.nColumn);
        EXPECT_EQ(pHeader->sortIndicatorOrder(), c.arrow) << c.nColumn;
        ClickHeader(wnd, c.nColumn);
        EXPECT_EQ(Column(wnd, 0), c.second) << c.nColumn;
        EXPECT_NE(pHeader->sortIndicatorOrder(), c.arrow) << c.nColumn;
    }
}

TEST_F(FilesWndTest, TheActionsHandTheSelectedNamesToTheOwnersHandler)
{
    CFilesWnd& wnd = OpenBySpace();
    wnd.SetActionHandler({}); // without the report's own
    QTableView* pList = ListView(wnd);
    ASSERT_TRUE(wnd.List().SelectItem(1));
    QTest::keyClick(pList, Qt::Key_Down, Qt::ControlModifier);
    QTest::keyClick(pList, Qt::Key_Down, Qt::ControlModifier);
    QTest::keyClick(pList, Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(wnd.SelectedNames(), (std::vector<std::string>{"mid", "empty"}));
    EXPECT_FALSE(Button(wnd, IDC_FILES_TRASH)->isEnabled()) << "no handler yet";
    EXPECT_FALSE(Button(wnd, IDC_FILES_DELETE)->isEnabled());
    QTest::keyClick(pList, Qt::Key_Delete); // nothing to hand it to

    std::vector<std::pair<std::vector<std::string>, bool>> calls;
    wnd.SetActionHandler([&calls](const std::vector<std::string>& names, bool bPermanent) {
        calls.emplace_back(names, bPermanent);
    });
    EXPECT_TRUE(Button(wnd, IDC_FILES_TRASH)->isEnabled());
    EXPECT_TRUE(Button(wnd, IDC_FILES_DELETE)->isEnabled());
    QTest::keyClick(pList, Qt::Key_Delete);
    QTest::keyClick(pList, Qt::Key_Delete, Qt::ShiftModifier);
    QTest::mouseClick(Button(wnd, IDC_FILES_DELETE), Qt::LeftButton);
    QTest::keyClick(pList, Qt::Key_A, Qt::ControlModifier);
    QTest::mouseClick(Button(wnd, IDC_FILES_TRASH), Qt::LeftButton);
    const std::vector<std::string> kPicked = {"mid", "empty"};
    const std::vector<std::string> kAll = {"big", "mid", "small", "empty"};
    const std::vector<std::pair<std::vector<std::string>, bool>> expected = {
        {kPicked, false}, {kPicked, true}, {kPicked, true}, {kAll, false}};
    EXPECT_EQ(calls, expected);

    // What the owner removed goes from the list when it reads again.
    ASSERT_EQ(unlink((m_tree / "dir/mid").c_str()), 0);
    wnd.Reload();
    EXPECT_EQ(Column(wnd, 0), (std::vector<std::string>{"big", "small", "empty"}));
    EXPECT_FALSE(Button(wnd, IDC_FILES_TRASH)->isEnabled()) << "nothing selected any more";
}

// The report's handler: the selected files go to the trash under the test's
// HOME, the list reads again and the report's row loses their bytes.
TEST_F(FilesWndTest, DeleteInTheWindowMovesTheSelectedFilesToTheTrashAndTheReportFollows)
{
    CFilesWnd& wnd = OpenBySpace();
    ASSERT_TRUE(wnd.List().SelectItem(0));
    ASSERT_EQ(wnd.SelectedNames(), std::vector<std::string>{"big"});
    QTest::keyClick(ListView(wnd), Qt::Key_Delete);
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(std::getenv("XDG_DATA_HOME")) /
                                        "Trash/files/big"));
    EXPECT_FALSE(std::filesystem::exists(m_tree / "dir/big"));
    EXPECT_EQ(Column(wnd, 0), (std::vector<std::string>{"mid", "small", "empty"}));
    const CDirTable& table = View().Table();
    ASSERT_EQ(table.PathAt(1).str(), m_tree / "dir");
    EXPECT_EQ(table.SizeAt(1), 302u);
    const std::string status = m_session.Frame().m_wndStatusBar.GetPaneText(0).str();
    EXPECT_EQ(status.rfind("Moved to Trash: ", 0), 0u) << status;
}

TEST_F(FilesWndTest, ADirectoryRemovedSinceTheScanOrUnreadableOpensNoWindowButSaysWhy)
{
    ASSERT_EQ(std::system(("rm -rf '" + (m_tree / "dir") + "'").c_str()), 0);
    std::string message;
    WhenMessageBox(message);
    ReportKey(Qt::Key_Space);
    EXPECT_EQ(message, m_tree / "dir" + " has changed since the scan; rescan first.");
    EXPECT_TRUE(Windows().empty());

    // Out of descriptors, a directory cannot be opened even by root: every
    // one below a low limit is taken (the event loop still has its own).
    m_tree.makeDir("dir");
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limit), 0);
    const rlimit low{kLowLimit, limit.rlim_max};
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
    std::vector<CFileDescriptor> taken;
    for (int fd = 0; (fd = open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
        taken.emplace_back(fd);
    WhenMessageBox(message);
    ReportKey(Qt::Key_Space);
    taken.clear();
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &limit), 0);
    EXPECT_EQ(message,
              "Cannot list the files of \"" + (m_tree / "dir") + "\": Too many open files.");
    EXPECT_TRUE(Windows().empty());
}
