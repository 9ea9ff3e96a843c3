// SPDX-License-Identifier: MIT
#include "vxext/DirBrowser.h"

#include "platform/base/CurrentDir.h"
#include "platform/gui/DialogScript.h"
#include "platform/gui/DriveSource.h"
#include "platform/gui/ResourceRegistry.h"
#include "testsupport/TempDir.h"
#include "testsupport/gui/RunModal.h"
#include "vxext/res/VxResourceIds.h"

#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// These tests run CDirBrowser modally and check what it does with its tree, its path label and the
// process's current directory. RunModal gets a lambda that calls DoModal and a list of steps that
// act on the open dialog; the steps copy what they see into locals, and most expectations are
// checked once the dialog has ended. The drives come from a list the fixture puts in place, so a
// temporary tree shows up as a drive of its own. Drive list, current directory and host resource
// table are process-wide, so each is set back after use.
constexpr int kClosed = 0;
constexpr int kOpen = 1;

// Opens the browser's tree to the test.
class TestBrowser : public CDirBrowser
{
public:
    using CDirBrowser::m_Tree;

    // The cast gives null for any other kind of widget. It is called from the modal steps only,
    // while the dialog's tree exists.
    QTreeWidget* Tree() const { return qobject_cast<QTreeWidget*>(m_Tree.m_hWnd); }

    // Takes one name per level and follows exact matches downwards. It sees only nodes already in
    // the tree: {root, "Beta"} gives null until the drive has been listed. An empty path gives
    // null too.
    HTREEITEM Find(const std::vector<std::string>& path) const
    {
        HTREEITEM hItem = nullptr;
        for (const std::string& name : path) {
            // The first name is looked up among the drives, whose text is a whole path such as
            // "/srv/share", so it may hold slashes; the later names are single directory names.
            HTREEITEM h = hItem ? m_Tree.GetChildItem(hItem) : m_Tree.GetRootItem();
            while (h && m_Tree.GetItemText(h).str() != name)
                h = m_Tree.GetNextSiblingItem(h);
            if (!h)
                return nullptr;
            hItem = h;
        }
        return hItem;
    }

    // Keeps the order of the siblings, so comparing the result also checks the sorting. With
    // TVI_ROOT it gives the drives.
    std::vector<std::string> Children(HTREEITEM hItem) const
    {
        std::vector<std::string> names;
        for (HTREEITEM h = m_Tree.GetChildItem(hItem); h; h = m_Tree.GetNextSiblingItem(h))
            names.push_back(m_Tree.GetItemText(h).str());
        return names;
    }

    // Also checks that a node has the same picture selected and unselected, so that moving the
    // highlight does not look like opening or closing a directory.
    int Picture(HTREEITEM hItem) const
    {
        int nImage = -1;
        int nSelected = -1;
        m_Tree.GetItemImage(hItem, nImage, nSelected);
        EXPECT_EQ(nImage, nSelected);
        return nImage;
    }

    // Reads the control on screen, not m_strPath, because the two can differ: after Return on a
    // node that was never opened, only m_strPath names that node.
    CString PathLabel() const
    {
        CString text;
        GetDlgItemText(static_cast<int>(IDC_DIRPATH), text);
        return text;
    }

    // A double-click as the user makes it: a click that selects, then the
    // double-click, on the node's row or (null) below the last row.
    void DoubleClick(HTREEITEM hItem) const
    {
        QTreeWidget* pTree = Tree();
        // visualItemRect is in viewport coordinates, so a row scrolled out of view would put the
        // clicks outside the viewport.
        if (hItem)
            pTree->scrollToItem(hItem);
        // Three pixels above the lower edge is free of rows only while the nodes do not fill the
        // tree; a test that passes null has to check that first.
        const QPoint pos = hItem ? pTree->visualItemRect(hItem).center()
                                 : QPoint(5, pTree->viewport()->height() - 3);
        // An item view takes its mouse events on the viewport, not on the tree widget itself.
        QTest::mouseClick(pTree->viewport(), Qt::LeftButton, Qt::NoModifier, pos);
        QTest::mouseDClick(pTree->viewport(), Qt::LeftButton, Qt::NoModifier, pos);
    }
};

// A fixture tree under a temporary directory, one fake drive on it, the
// real root as the first drive; the process's current directory is put back
// afterwards.
class DirBrowserTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_strStart = CCurrentDir::Get().str();
        // Parents come before their subdirectories. The mix of capitals tells the sort orders
        // apart: with case ignored it is alpha, Beta, delta, Gamma, while byte order would put
        // Beta and Gamma first.
        for (const char* dir : {"Beta", "Beta/sub1", "alpha", "Gamma", ".hidden", "delta"})
            m_dir.makeDir(dir);
        m_dir.writeFile("file.txt", "x");
        // The target is relative to the link's own directory, so this is a working link to a
        // directory. The tests expect it to be left out of the tree all the same.
        ASSERT_EQ(symlink("alpha", (m_dir / "link").c_str()), 0);
        // One drive of each kind, so that each picture can be checked. The temporary directory
        // also lies below "/", which lets the tests see which of two matching drives a path is
        // shown under.
        CDriveSource::Replace([this] {
            return std::vector<CDriveList::TDrive>{
                {"/", CDriveList::EKind::kFixed},
                {m_dir.path(), CDriveList::EKind::kRemovable},
                {"/srv/share", CDriveList::EKind::kNetwork},
                {"/media/disc", CDriveList::EKind::kOptical},
            };
        });
    }
    void TearDown() override
    {
        // The function set in SetUp captures this, so it has to be gone before the fixture is
        // destroyed.
        CDriveSource::Replace({});
        // TearDown runs before the members are destroyed, so the process has left the temporary
        // directory by the time m_dir goes.
        CCurrentDir::Set(m_strStart.c_str());
    }

    CTempDir m_dir;
    std::string m_strStart;
};

} // namespace

TEST_F(DirBrowserTest, TheTopLevelListsTheDrivesWithTheirPictures)
{
    TestBrowser browser;
    std::vector<std::string> names;
    std::vector<int> pictures;
    QString caption;
    bool bHasIcons = true;
    const bool bClean =
        RunModal([&] { EXPECT_EQ(browser.DoModal(), IDOK); }, {[&](QWidget* pModal) {
                     caption = pModal->windowTitle();
                     names = browser.Children(TVI_ROOT);
                     for (HTREEITEM h = browser.m_Tree.GetRootItem(); h;
                          h = browser.m_Tree.GetNextSiblingItem(h)) {
                         pictures.push_back(browser.Picture(h));
                         // A picture number can be right with no image behind it, so the row's
                         // icon is checked as well.
                         bHasIcons = bHasIcons && !h->icon(0).isNull();
                     }
                     // This is the command a press of OK sends; it ends DoModal with IDOK.
                     browser.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED));
                 }});
    EXPECT_TRUE(bClean);
    EXPECT_EQ(caption, QStringLiteral("Directory Browser"));
    EXPECT_EQ(names, (std::vector<std::string>{"/", m_dir.path(), "/srv/share", "/media/disc"}));
    // In the order of the fixture's list: fixed 3, removable 2, network 4, optical 5. 0 and 1 are
    // left to closed and open directories.
    EXPECT_EQ(pictures, (std::vector<int>{3, 2, 4, 5}));
    EXPECT_TRUE(bHasIcons);
    // OK before any double-click takes the first drive, which is selected.
    EXPECT_EQ(browser.m_strPath, "/");
}

// The browser opens on the node of the path it is given, with the nodes on
// the way listed and open, the node selected and current in the focused
// tree; a path the tree cannot show ends at the nearest node above it.
TEST_F(DirBrowserTest, ItOpensOnTheGivenPathOrTheFirstDrive)
{
    m_dir.makeDir("Beta/sub1/deeper");
    const std::string root = m_dir.path();
    // The path handed to the browser, the names leading to the node it should select, and the
    // label it should show.
    struct Case
    {
        std::string given;
        std::vector<std::string> node;
        std::string label;
    };
    // An empty path and "/" both select the first drive, but only "/" fills the label. A path
    // below the temporary directory matches two drives and has to end under the longer one, root,
    // not under "/". Doubled slashes and dot parts are resolved, and the label ends in a slash
    // whether or not the given path did.
    const Case kCases[] = {
        {"", {"/"}, ""},
        {"/", {"/"}, "/"},
        {root + "/Beta/sub1", {root, "Beta", "sub1"}, root + "/Beta/sub1/"},
        {root + "/Beta/sub1/", {root, "Beta", "sub1"}, root + "/Beta/sub1/"},
        {root + "//Beta/./sub1/../sub1", {root, "Beta", "sub1"}, root + "/Beta/sub1/"},
        {"Beta/sub1", {root, "Beta", "sub1"}, root + "/Beta/sub1/"},
        {root + "/Beta/no such", {root, "Beta"}, root + "/Beta/"},
        {root + "/.hidden", {root}, root + "/"},
        {root + "/link", {root}, root + "/"},
        {root + "/file.txt", {root}, root + "/"},
        {"/srv/share/x", {"/srv/share"}, "/srv/share/"},
    };
    for (const Case& c : kCases) {
        // The relative case "Beta/sub1" is resolved against the current directory, so it has to be
        // root before the browser opens.
        ASSERT_TRUE(CCurrentDir::Set(root.c_str()));
        TestBrowser browser;
        browser.m_strPath = c.given.c_str();
        HTREEITEM hExpected = nullptr;
        HTREEITEM hSelected = nullptr;
        QTreeWidgetItem* pCurrent = nullptr;
        bool bTreeFocused = false;
        std::vector<bool> wayOpen;
        CString label;
        RunModal([&] { browser.DoModal(); }, {[&](QWidget* pModal) {
                     hExpected = browser.Find(c.node);
                     hSelected = browser.m_Tree.GetSelectedItem();
                     // The selected node is the highlighted one, the current item the one the
                     // arrow keys start from; they are separate in Qt, so both are compared.
                     pCurrent = browser.Tree()->currentItem();
                     // The window system hands the focus over in its own time.
                     bTreeFocused = QTest::qWaitFor(
                         [&] { return pModal->focusWidget() == browser.Tree(); }, 5000);
                     std::vector<std::string> way;
                     // Stops short of the last name, since only the nodes above the target must be
                     // open. {root, "Beta", "sub1"} checks {root} and {root, "Beta"}, giving two
                     // entries; a lone drive gives none, which matches the size() - 1 expected
                     // below.
                     for (std::size_t n = 0; n + 1 < c.node.size(); ++n) {
                         way.push_back(c.node[n]);
                         const HTREEITEM hWay = browser.Find(way);
                         wayOpen.push_back(hWay && hWay->isExpanded());
                     }
                     label = browser.PathLabel();
                     browser.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED));
                 }});
        // Comes first because a node that was not found and an empty selection would both be null
        // and compare equal. The dialog has ended by now, so the pointers are compared but not
        // followed.
        ASSERT_NE(hExpected, nullptr) << c.given;
        EXPECT_EQ(hSelected, hExpected) << c.given;
        EXPECT_EQ(pCurrent, hExpected) << c.given;
        EXPECT_TRUE(bTreeFocused) << c.given;
        EXPECT_EQ(wayOpen, std::vector<bool>(c.node.size() - 1, true)) << c.given;
        EXPECT_EQ(label, c.label) << c.given;
    }
}

// From the first drive, selected at the start, the arrows move and open
// nodes with no click or Space first.
TEST_F(DirBrowserTest, TheArrowsWorkAsSoonAsItOpens)
{
    const std::string root = m_dir.path();
    TestBrowser browser;
    std::vector<std::string> seen;
    QString accessibleName;
    int nResult = 0;
    // The step runs after key() has returned, so k is captured by value; the rest lives in the
    // test body and is taken by reference.
    auto key = [&](Qt::Key k) {
        return [&, k](QWidget*) {
            QTest::keyClick(browser.Tree(), k);
            seen.push_back(browser.PathLabel().str() + " | " +
                           browser.m_Tree.GetItemText(browser.m_Tree.GetSelectedItem()).str());
        };
    };
    RunModal([&] { nResult = browser.DoModal(); },
             {[&](QWidget*) { accessibleName = browser.Tree()->accessibleName(); },
              key(Qt::Key_Down), key(Qt::Key_Right), key(Qt::Key_Down), key(Qt::Key_Down),
              key(Qt::Key_Return)});
    EXPECT_EQ(accessibleName, QStringLiteral("Directories"));
    // Down highlights root while the label is still empty. Right lists and opens it, which sets
    // the label to root + "/". Two more Downs reach alpha and Beta without touching the label, and
    // Return leaves it as it is, although the resulting path is Beta's.
    EXPECT_EQ(seen,
              (std::vector<std::string>{" | " + root, root + "/ | " + root, root + "/ | alpha",
                                        root + "/ | Beta", root + "/ | Beta"}));
    EXPECT_EQ(nResult, IDOK);
    EXPECT_EQ(browser.m_strPath, root + "/Beta/");
}

TEST_F(DirBrowserTest, DoubleClicksWalkTheTree)
{
    const std::string root = m_dir.path();
    std::string startDir;
    {
        TestBrowser browser;
        // A copy taken straight after each double-click, since later steps change the same nodes
        // again.
        struct Seen
        {
            std::vector<std::string> children;
            int picture;
            CString label;
            std::string cwd;
            bool expanded;
        };
        std::vector<Seen> seen;
        // A failed ASSERT_NE only leaves this lambda, without adding a record. The test then stops
        // at the size check, before it would use an index that is not there.
        auto look = [&](const std::vector<std::string>& path) {
            HTREEITEM h = browser.Find(path);
            ASSERT_NE(h, nullptr);
            seen.push_back({browser.Children(h), browser.Picture(h), browser.PathLabel(),
                            CCurrentDir::Get().str(), h->isExpanded()});
        };
        auto click = [&](const std::vector<std::string>& path) {
            return [&, path](QWidget*) {
                browser.DoubleClick(browser.Find(path));
                look(path);
            };
        };
        const std::vector<std::string> drive{root};
        const std::vector<std::string> beta{root, "Beta"};
        const std::vector<std::string> gamma{root, "Gamma"};
        // Taken before DoModal, because each directory that is opened becomes the current one.
        startDir = CCurrentDir::Get().str();
        const bool bClean =
            RunModal([&] { EXPECT_EQ(browser.DoModal(), IDOK); },
                     {click(drive), click(beta), click(beta), click(beta), click(gamma),
                      click(gamma), click({root, "alpha"}), [&](QWidget*) {
                          browser.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED));
                      }});
        EXPECT_TRUE(bClean);
        ASSERT_EQ(seen.size(), 7u);
        // The drive: its directories sorted with case ignored, no hidden
        // ones, no link, no file; the drive keeps its picture.
        EXPECT_EQ(seen[0].children, (std::vector<std::string>{"alpha", "Beta", "delta", "Gamma"}));
        EXPECT_EQ(seen[0].picture, 2);
        EXPECT_EQ(seen[0].label, root + "/");
        EXPECT_EQ(seen[0].cwd, root);
        EXPECT_TRUE(seen[0].expanded);
        // A directory: listed, open picture, its path, expanded.
        EXPECT_EQ(seen[1].children, std::vector<std::string>{"sub1"});
        EXPECT_EQ(seen[1].picture, kOpen);
        EXPECT_EQ(seen[1].label, root + "/Beta/");
        EXPECT_EQ(seen[1].cwd, root + "/Beta");
        EXPECT_TRUE(seen[1].expanded);
        // Again: collapsed with the closed picture, nothing else changes.
        EXPECT_EQ(seen[2].children, std::vector<std::string>{"sub1"});
        EXPECT_EQ(seen[2].picture, kClosed);
        EXPECT_EQ(seen[2].label, root + "/Beta/");
        EXPECT_FALSE(seen[2].expanded);
        // A third time: expanded again without a second listing.
        EXPECT_EQ(seen[3].children, std::vector<std::string>{"sub1"});
        EXPECT_EQ(seen[3].picture, kOpen);
        EXPECT_TRUE(seen[3].expanded);
        // An empty directory is listed at every double-click and stays open.
        for (int i : {4, 5}) {
            EXPECT_TRUE(seen[i].children.empty());
            EXPECT_EQ(seen[i].picture, kOpen);
            EXPECT_EQ(seen[i].label, root + "/Gamma/");
            EXPECT_EQ(seen[i].cwd, root + "/Gamma");
        }
        EXPECT_EQ(seen[6].label, root + "/alpha/");
        EXPECT_EQ(seen[6].picture, kOpen);
        EXPECT_EQ(browser.m_strPath, root + "/alpha/");
        EXPECT_EQ(CCurrentDir::Get().str(), root + "/alpha");
    }
    // Destroying the browser makes the directory current again that was
    // current when it opened.
    EXPECT_EQ(CCurrentDir::Get().str(), startDir);
}

TEST_F(DirBrowserTest, PathsUnderTheRootStartWithOneSlash)
{
    m_dir.makeDir("Beta/sub1/deeper");
    CString underRoot;
    CString deeper;
    TestBrowser browser;
    const std::string root = m_dir.path();
    const bool bClean =
        RunModal([&] { EXPECT_EQ(browser.DoModal(), IDCANCEL); },
                 {[&](QWidget*) { browser.DoubleClick(browser.Find({"/"})); },
                  [&](QWidget*) {
                      underRoot = browser.PathLabel();
                      // The fixture's first level below the root, e.g. "tmp".
                      const std::string first = root.substr(1, root.find('/', 1) - 1);
                      browser.DoubleClick(browser.Find({"/", first}));
                      const CString label = browser.PathLabel();
                      EXPECT_EQ(label, "/" + first + "/");
                  },
                  [&](QWidget*) { browser.DoubleClick(browser.Find({root})); },
                  [&](QWidget*) {
                      browser.DoubleClick(browser.Find({root, "Beta"}));
                  },
                  [&](QWidget*) {
                      browser.DoubleClick(browser.Find({root, "Beta", "sub1"}));
                  },
                  [&](QWidget*) {
                      // Read before Cancel, while the dialog is still there to be asked.
                      deeper = browser.PathLabel();
                      browser.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED));
                  }});
    EXPECT_TRUE(bClean);
    EXPECT_EQ(underRoot, "/");
    EXPECT_EQ(deeper, root + "/Beta/sub1/");
    // Cancel ends the run; the path stays in the object for the owner to
    // ignore.
    EXPECT_EQ(browser.m_strPath, root + "/Beta/sub1/");
}

TEST_F(DirBrowserTest, ADirectoryThatCannotBeEnteredGetsNoChildrenButItsPath)
{
    TestBrowser browser;
    const std::string root = m_dir.path();
    CString label;
    // Starts with an entry so that the check for no children fails if the last step never ran.
    std::vector<std::string> children{"not looked at"};
    RunModal([&] { browser.DoModal(); },
             {[&](QWidget*) { browser.DoubleClick(browser.Find({root})); },
              [&](QWidget*) {
                  // The directory goes away after it was listed.
                  rmdir((root + "/delta").c_str());
                  browser.DoubleClick(browser.Find({root, "delta"}));
              },
              [&](QWidget*) {
                  label = browser.PathLabel();
                  children = browser.Children(browser.Find({root, "delta"}));
                  browser.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED));
              }});
    EXPECT_EQ(label, root + "/delta/");
    EXPECT_TRUE(children.empty());
    EXPECT_EQ(browser.m_strPath, root + "/delta/");
    // The browser still exists here, so this is the directory it left current: root, the last one
    // that could be entered, even though the path already names delta.
    EXPECT_EQ(CCurrentDir::Get().str(), root);
}

TEST_F(DirBrowserTest, ADoubleClickBelowTheNodesWorksOnTheSelectedOne)
{
    TestBrowser browser;
    const std::string root = m_dir.path();
    CString label;
    std::vector<std::string> children;
    bool bBelowTheRows = false;
    RunModal([&] { browser.DoModal(); }, {[&](QWidget*) {
                 HTREEITEM hDrive = browser.Find({root});
                 // Highlights the drive without a click, so nothing is listed yet and the label is
                 // still empty.
                 browser.m_Tree.SelectItem(hDrive);
                 QTreeWidget* pTree = browser.Tree();
                 const QRect last = pTree->visualItemRect(browser.Find({"/media/disc"}));
                 bBelowTheRows = last.bottom() < pTree->viewport()->height() - 3;
                 // The second lists nothing again.
                 browser.DoubleClick(nullptr);
                 browser.DoubleClick(nullptr);
                 label = browser.PathLabel();
                 children = browser.Children(hDrive);
                 browser.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED));
             }});
    // Had the rows reached down to the clicked point, the double-clicks would have hit a node and
    // the checks below would prove nothing.
    ASSERT_TRUE(bBelowTheRows);
    EXPECT_EQ(label, root + "/");
    EXPECT_EQ(children, (std::vector<std::string>{"alpha", "Beta", "delta", "Gamma"}));
    EXPECT_EQ(browser.m_strPath, root + "/");
}

// Right opens the highlighted node, listing it the first time only, Left
// closes it, and Return takes the highlighted node whether or not it was
// ever listed.
TEST_F(DirBrowserTest, TheKeyboardOpensAndClosesNodesAndReturnTakesTheHighlightedOne)
{
    TestBrowser browser;
    const std::string root = m_dir.path();
    // State of the Beta node after each key, recorded by the key() steps alone; the three records
    // stand for Right, Left and Right.
    struct Seen
    {
        bool expanded;
        int picture;
        CString label;
        std::vector<std::string> children;
    };
    std::vector<Seen> seen;
    auto key = [&](Qt::Key k) {
        return [&, k](QWidget*) {
            browser.Tree()->setFocus();
            QTest::keyClick(browser.Tree(), k);
            HTREEITEM hBeta = browser.Find({root, "Beta"});
            seen.push_back({hBeta->isExpanded(), browser.Picture(hBeta), browser.PathLabel(),
                            browser.Children(hBeta)});
        };
    };
    int nResult = 0;
    RunModal([&] { nResult = browser.DoModal(); },
             {[&](QWidget*) { browser.DoubleClick(browser.Find({root})); },
              [&](QWidget*) {
                  browser.m_Tree.SelectItem(browser.Find({root, "Beta"}));
              },
              key(Qt::Key_Right), key(Qt::Key_Left), key(Qt::Key_Right),
              [&](QWidget*) {
                  browser.m_Tree.SelectItem(browser.Find({root, "Gamma"}));
                  browser.Tree()->setFocus();
                  QTest::keyClick(browser.Tree(), Qt::Key_Return);
              }});
    ASSERT_EQ(seen.size(), 3u);
    const bool kExpanded[] = {true, false, true};
    const int kPictures[] = {kOpen, kClosed, kOpen};
    // The label stays at Beta while it is closed, and a second listing on the last Right would
    // show "sub1" twice.
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].expanded, kExpanded[i]) << i;
        EXPECT_EQ(seen[i].picture, kPictures[i]) << i;
        EXPECT_EQ(seen[i].label, root + "/Beta/") << i;
        EXPECT_EQ(seen[i].children, std::vector<std::string>{"sub1"}) << i << ": listed once";
    }
    EXPECT_EQ(nResult, IDOK);
    EXPECT_EQ(browser.m_strPath, root + "/Gamma/");
}

TEST(DirBrowserResourceTest, AHostsOwnTemplateComesFirst)
{
    // Static storage lets the lambda below return a reference to the table without capturing it.
    static const TResourceTable hostTable = [] {
        TResourceTable table;
        // The host's dialog is filed under the number the browser asks for; under another one, the
        // first case would show the library's caption.
        table.dialogs[5000] =
            Dialog("The host's own browser", 0, 0, 120, 100,
                   {Control("SysTreeView32", "", 5011, 5, 5, 100, 60),
                    LText("", 5002, 5, 70, 100, 8), Control("BUTTON", "OK", IDOK, 5, 80, 40, 14)});
        return table;
    }();
    const CResourceRegistry::TableFn hostTableFn = []() -> const TResourceTable& {
        return hostTable;
    };
    struct Case
    {
        bool hostHasTemplate;
        QString caption;
    };
    const Case cases[] = {{true, QStringLiteral("The host's own browser")},
                          {false, QStringLiteral("Directory Browser")}};
    for (const Case& c : cases) {
        // The second case takes the host's table away again, so the browser has to fall back on
        // the library's template.
        CResourceRegistry::SetProgram(c.hostHasTemplate ? hostTableFn : nullptr);
        QString caption;
        const std::string start = CCurrentDir::Get().str();
        {
            // The inner scope destroys the browser before the current directory is compared, since
            // its destructor is what puts the directory back.
            CDirBrowser browser;
            RunModal([&] { browser.DoModal(); }, {[&](QWidget* pModal) {
                         caption = pModal->windowTitle();
                         browser.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED));
                     }});
        }
        EXPECT_EQ(caption, c.caption);
        EXPECT_EQ(CCurrentDir::Get().str(), start);
    }
    // The registration outlives the test, so it is cleared for the tests that run afterwards.
    CResourceRegistry::SetProgram(nullptr);
}
