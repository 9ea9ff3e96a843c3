// SPDX-License-Identifier: MIT
#include "kelvo/ui/TreemapWnd.h"

#include "kelvo/core/TreemapPainter.h"
#include "kelvo/res/resource.h"
#include "kelvo/tests/KelvoSession.h"
#include "testsupport/ChildProgram.h"
#include "testsupport/TempDir.h"

#include <QAccessible>
#include <QCheckBox>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The top with a file of its own, a holding c, and b; every directory has
// files of its own, so each has a tile for them.
class TreemapWndTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_tree.makeDir("a/c");
        m_tree.makeDir("b");
        // Own sizes of 500, 3000, 1000 and 2000 bytes; the filter test relies on which of them
        // reach 2 K.
        m_tree.writeFile("top", std::string(500, 'x'));
        m_tree.writeFile("a/f", std::string(3000, 'x'));
        m_tree.writeFile("a/c/g", std::string(1000, 'x'));
        m_tree.writeFile("b/f", std::string(2000, 'x'));
        m_session.Start({m_tree.path()});
        // The tests walk the rows from top to bottom and count on the order by name.
        m_session.Command(ID_SORT_BY_NAME);
        // The command toggles the pane, which starts out hidden.
        m_session.Command(ID_TREEMAP);
        ASSERT_NE(Map(), nullptr);
        m_session.Activate();
        // Clicks are aimed at tile centres, so the pane needs its real size before a test begins.
        ASSERT_TRUE(QTest::qWaitFor([this] { return Map()->m_hWnd->height() > 100; }));
    }

    // Null while the treemap is off; the helpers below use it without a check.
    CTreemapWnd* Map() { return m_session.View().Treemap(); }
    QWidget* MapWidget() { return Map()->m_hWnd; }
    // Indexes into this hold for one layout only: after zooming or a rescan they must be looked up
    // again.
    const std::vector<TTreemapTile>& Tiles() { return Map()->Layout().Tiles(); }
    int Record(const std::string& path)
    {
        const CDirList& dirs = m_session.View().Table().GetDirs();
        // Searches by full path and gives -1 for a directory that was not scanned.
        for (int i = 0; i < dirs.GetCount(); ++i)
            if (dirs.PathOf(i).str() == path)
                return i;
        return -1;
    }
    // The tile of the files directly in the directory at path.
    int FilesTile(const std::string& path)
    {
        // For an unknown path -1 turns into the largest 32-bit value, which matches no tile, so
        // the result is -1 too.
        const auto nRecord = static_cast<std::uint32_t>(Record(path));
        for (std::size_t t = 0; t < Tiles().size(); ++t)
            if (Tiles()[t].nRecord == nRecord && Tiles()[t].eKind == TTreemapTile::kFiles)
                return static_cast<int>(t);
        return -1;
    }
    QPoint Centre(int nTile)
    {
        const CPoint pt = Map()->TileCentre(nTile);
        return {pt.x, pt.y};
    }
    std::string SelectedPath()
    {
        CKelvoView& view = m_session.View();
        const int nRow = view.SelectedRow();
        if (nRow < 0)
            return "(none)";
        // The row counts only what is shown in the current order; the layout turns it into the
        // position that the table understands.
        return view.Table().PathAt(view.Layout().PositionOf(nRow)).str();
    }
    std::string FocusedPath()
    {
        // A directory's own tile and its files tile give the same path, so tests that care which
        // of them is focused compare the tile index.
        const int nTile = Map()->FocusedTile();
        if (nTile < 0)
            return "(none)";
        return m_session.View()
            .Table()
            .GetDirs()
            .PathOf(static_cast<int>(Tiles()[nTile].nRecord))
            .str();
    }

    QPushButton* Button(const QString& text)
    {
        // The text has to include the & that marks the shortcut letter.
        for (QPushButton* pButton : MapWidget()->findChildren<QPushButton*>())
            if (pButton->text() == text)
                return pButton;
        return nullptr;
    }
    // The pixels of the picture on the screen unlike the cushions of the
    // tree laid out apart at the pane's size.
    int Differing(CTreemapPainter::EColouring eColouring)
    {
        // RGB32 makes the pixels plain 32-bit values that can be compared with what the painter
        // writes.
        const QImage shot = MapWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const int cx = shot.width();
        // The bar with the buttons takes the top of the widget, so the picture is lower by its
        // height and starts that far down.
        const int cy = shot.height() - CTreemapWnd::kBarHeight;
        const CDirList& dirs = m_session.View().Table().GetDirs();
        CTreemapLayout layout;
        // Lays out the whole tree, so the comparison means nothing while the map is zoomed into a
        // directory.
        layout.Build(dirs, dirs.GetCount() - 1, static_cast<float>(cx), static_cast<float>(cy));
        std::vector<std::uint32_t> pixels;
        CTreemapPainter::Paint(layout, cx, cy, eColouring, pixels);
        int nDiffering = 0;
        for (int y = 0; y < cy; ++y)
            for (int x = 0; x < cx; ++x)
                nDiffering += shot.pixel(x, y + CTreemapWnd::kBarHeight) !=
                              pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(cx) +
                                     static_cast<std::size_t>(x)];
        return nDiffering;
    }

    CTempDir m_tree;
    CKelvoSession m_session;
};

TEST_F(TreemapWndTest, AClickedTileSelectsItsRowAndASelectedRowOutlinesItsTile)
{
    for (const std::string& path : {m_tree / "a", m_tree / "a/c", m_tree / "b", m_tree.path()}) {
        const int nTile = FilesTile(path);
        ASSERT_GE(nTile, 0) << path;
        QTest::mouseClick(MapWidget(), Qt::LeftButton, Qt::NoModifier, Centre(nTile));
        EXPECT_EQ(SelectedPath(), path);
        EXPECT_EQ(Map()->FocusedTile(), nTile) << path;
        EXPECT_TRUE(MapWidget()->hasFocus());
        // One pixel away from the click, so that the pointer really moves but stays on the same
        // tile.
        QTest::mouseMove(MapWidget(), Centre(nTile) + QPoint(1, 1));
        EXPECT_EQ(m_session.Frame().m_wndStatusBar.GetPaneText(0).str(),
                  m_session.View().LineText(1 + m_session.View().SelectedRow()).str())
            << "the pointer rests there, the status bar tells its row";
    }
    // By name: the top, a, a/c, b.
    m_session.View().SetFocus();
    QTest::keyClick(m_session.View().m_hWnd, Qt::Key_Home);
    for (const std::string& path : {m_tree.path(), m_tree / "a", m_tree / "a/c", m_tree / "b"}) {
        EXPECT_EQ(SelectedPath(), path);
        EXPECT_EQ(FocusedPath(), path);
        // Also pressed after the last row, where no check follows.
        QTest::keyClick(m_session.View().m_hWnd, Qt::Key_Down);
    }
}

TEST_F(TreemapWndTest, ArrowKeysMoveToTheNeighbourAndAScreenReaderReadsItsRow)
{
    // The moves need a focused tile to start from.
    QTest::mouseClick(MapWidget(), Qt::LeftButton, Qt::NoModifier, Centre(FilesTile(m_tree / "b")));
    QAccessibleInterface* pMap = QAccessible::queryAccessibleInterface(MapWidget());
    ASSERT_NE(pMap, nullptr);
    // Each tile is one accessible child of the map.
    EXPECT_EQ(pMap->childCount(), static_cast<int>(Tiles().size()));
    const struct
    {
        Qt::Key key;
        CTreemapLayout::EDirection eDirection;
    } kMoves[] = {{Qt::Key_Left, CTreemapLayout::kLeft},   {Qt::Key_Up, CTreemapLayout::kUp},
                  {Qt::Key_Right, CTreemapLayout::kRight}, {Qt::Key_Down, CTreemapLayout::kDown},
                  {Qt::Key_Left, CTreemapLayout::kLeft},   {Qt::Key_Left, CTreemapLayout::kLeft}};
    int nMoved = 0;
    for (const auto& move : kMoves) {
        const int nFrom = Map()->FocusedTile();
        // Asked before the key is pressed, as the key moves the focus and with it the starting
        // point.
        const int nNeighbour = Map()->Layout().Neighbour(nFrom, move.eDirection);
        QTest::keyClick(MapWidget(), move.key);
        // Where no tile lies on that side, the focus stays put.
        EXPECT_EQ(Map()->FocusedTile(), nNeighbour < 0 ? nFrom : nNeighbour);
        nMoved += Map()->FocusedTile() != nFrom ? 1 : 0;
        EXPECT_EQ(SelectedPath(), FocusedPath()) << "the row follows the tile";
        QAccessibleInterface* pFocus = pMap->focusChild();
        ASSERT_NE(pFocus, nullptr);
        EXPECT_EQ(pFocus->text(QAccessible::Name).toStdString(),
                  m_session.View().LineText(1 + m_session.View().SelectedRow()).str());
    }
    // Without this the loop would also pass if no key ever moved the focus.
    EXPECT_GT(nMoved, 0) << "the tree has tiles side by side";
}

TEST_F(TreemapWndTest, ADoubleClickShowsOneDirectoryAndBackspaceOrUpTheWholeTreeAgain)
{
    const std::string a = m_tree / "a";
    QPushButton* pUp = Button("&Up");
    ASSERT_NE(pUp, nullptr);
    EXPECT_FALSE(pUp->isEnabled()) << "the whole tree shows";
    // One round for each way back. The second also shows that zooming works again after returning.
    for (const bool bBackspace : {true, false}) {
        // The files tile belongs to a, so a becomes the directory shown.
        QTest::mouseDClick(MapWidget(), Qt::LeftButton, Qt::NoModifier, Centre(FilesTile(a)));
        EXPECT_EQ(Map()->RootRecord(), Record(a));
        ASSERT_FALSE(Tiles().empty());
        EXPECT_EQ(Tiles()[0].nRecord, static_cast<std::uint32_t>(Record(a)));
        EXPECT_LT(FilesTile(m_tree / "b"), 0) << "b lies outside a";
        EXPECT_GE(FilesTile(m_tree / "a/c"), 0);
        EXPECT_TRUE(pUp->isEnabled());
        if (bBackspace)
            QTest::keyClick(MapWidget(), Qt::Key_Backspace);
        else
            QTest::mouseClick(pUp, Qt::LeftButton);
        // -1 stands for the whole tree, not for the record of its top directory.
        EXPECT_EQ(Map()->RootRecord(), -1);
        EXPECT_EQ(FocusedPath(), a) << "the directory left keeps the outline";
        EXPECT_GE(FilesTile(m_tree / "b"), 0);
        EXPECT_FALSE(pUp->isEnabled());
    }
}

TEST_F(TreemapWndTest, AResizedPaneShowsTheLayoutOfItsNewSizeOnceTheSizeRests)
{
    const auto differs = [this] { return Differing(CTreemapPainter::kByTopLevel); };
    // The first picture must have settled, or the difference measured after the resize would prove
    // nothing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return differs() == 0; }));
    const int nWidth = MapWidget()->width();
    QWidget* pWindow = m_session.Window();
    pWindow->resize(pWindow->width() - 120, pWindow->height() - 50);
    ASSERT_TRUE(QTest::qWaitFor([&] { return MapWidget()->width() != nWidth; }));
    // Has to come right after the width changes, before the new layout is made.
    EXPECT_GT(differs(), 0) << "the last picture stretched while the size changes";
    EXPECT_TRUE(QTest::qWaitFor([&] { return differs() == 0; }));
}

TEST_F(TreemapWndTest, ATileTheFilterHidesIsOutlinedButSelectsNoRow)
{
    // At least 2 K of its own: a (3000 bytes) stays, b (2000) goes.
    WhenModal([](QWidget* pDialog) {
        ASSERT_NE(pDialog, nullptr);
        QTest::mouseClick(pDialog->findChild<QCheckBox*>(), Qt::LeftButton);
        pDialog->findChild<QLineEdit*>()->setText("2");
        static_cast<QDialog*>(pDialog)->accept();
    });
    m_session.Command(ID_FILTER_OPTIONS);
    // The limit is 2048 bytes: only a with 3000 reaches it, b with 2000 just fails, and a/c and
    // the top are far below.
    ASSERT_EQ(m_session.View().Layout().ShownCount(), 1);
    const int nHidden = FilesTile(m_tree / "b");
    ASSERT_GE(nHidden, 0) << "the map still shows the whole tree";
    QTest::mouseClick(MapWidget(), Qt::LeftButton, Qt::NoModifier, Centre(nHidden));
    EXPECT_EQ(Map()->FocusedTile(), nHidden);
    EXPECT_EQ(SelectedPath(), "(none)");
    // A tile whose row is shown selects it again, so the empty selection before came from the
    // filter.
    QTest::mouseClick(MapWidget(), Qt::LeftButton, Qt::NoModifier, Centre(FilesTile(m_tree / "a")));
    EXPECT_EQ(SelectedPath(), m_tree / "a");
}

TEST_F(TreemapWndTest, TheColoursButtonSwitchesBetweenTopLevelDirectoriesAndDepths)
{
    ASSERT_TRUE(QTest::qWaitFor([&] { return Differing(CTreemapPainter::kByTopLevel) == 0; }));
    // The button names the colouring that a click would switch to, so this text means that colours
    // go by top-level directory.
    QPushButton* pColours = Button("By &Depth");
    ASSERT_NE(pColours, nullptr);
    for (const auto eColouring : {CTreemapPainter::kByDepth, CTreemapPainter::kByTopLevel}) {
        QTest::mouseClick(pColours, Qt::LeftButton);
        EXPECT_EQ(Map()->Colouring(), eColouring);
        EXPECT_EQ(pColours->text(),
                  eColouring == CTreemapPainter::kByDepth ? "By &Folder" : "By &Depth");
        // The picture may be painted a little later than the click, so the comparison waits.
        EXPECT_TRUE(QTest::qWaitFor([&] { return Differing(eColouring) == 0; }));
    }
    // If both colourings gave the same picture, the comparisons above could not tell them apart.
    EXPECT_GT(Differing(CTreemapPainter::kByDepth), 0) << "the two colourings differ on this tree";
}

TEST_F(TreemapWndTest, ARescanShowsTheNewTree)
{
    m_tree.makeDir("d");
    m_tree.writeFile("d/f", std::string(4000, 'x'));
    // The directory is on disk but not yet in the scanned list.
    EXPECT_LT(FilesTile(m_tree / "d"), 0);
    m_session.Command(ID_RESCAN);
    // Looks the record up again, because the new directory may shift the indexes.
    EXPECT_GE(FilesTile(m_tree / "d"), 0);
}

TEST_F(TreemapWndTest, TheShownTreemapPrintsOnAPageOfItsOwnAfterTheReport)
{
    CTempDir out;
    CPrintInfo report;
    const std::string pdf = out / "with.pdf";
    ASSERT_TRUE(PrintToPdf(m_session, pdf, report));
    const int nPages = static_cast<int>(report.GetMaxPage());
    const std::string info = CChildProgram({"pdfinfo", pdf}).run().out;
    const std::size_t at = info.find("Pages:");
    // Must hold before the next step: adding 6 to npos would wrap round to a small offset.
    ASSERT_NE(at, std::string::npos) << info;
    // Skips the six characters of "Pages:"; stoi passes over the blanks before the number.
    EXPECT_EQ(std::stoi(info.substr(at + 6)), nPages);
    const auto pageText = [&pdf](int nPage) {
        const std::string p = std::to_string(nPage);
        // The same number as first and last page picks out one page, and "-" sends the text to
        // standard output.
        return CChildProgram({"pdftotext", "-f", p, "-l", p, pdf, "-"}).run().out;
    };
    // The four are the top, a, a/c and b.
    EXPECT_NE(pageText(1).find("Directories found: 4"), std::string::npos);
    // pdftotext ends a page with a form feed, so that and white space still count as empty.
    EXPECT_EQ(pageText(nPages).find_first_not_of(" \n\f"), std::string::npos)
        << "the last page holds the picture alone";

    // Hides the treemap, so the same report must come out exactly one page shorter.
    m_session.Command(ID_TREEMAP);
    CPrintInfo alone;
    ASSERT_TRUE(PrintToPdf(m_session, out / "without.pdf", alone));
    EXPECT_EQ(static_cast<int>(alone.GetMaxPage()), nPages - 1);
}

TEST(TreemapSettingTest, TheTreemapIsOffByDefaultAndShowsAgainAfterARestart)
{
    CTempDir tree;
    tree.writeFile("f", "x");
    CKelvoSession session;
    const auto checked = [&session] {
        CCmdUI state(ID_TREEMAP);
        // Asks for the state of the command as a menu would, without opening one.
        session.Frame().OnCmdUpdate(&state);
        return state.m_nCheck != 0;
    };
    session.Start({tree.path()});
    EXPECT_EQ(session.View().Treemap(), nullptr);
    EXPECT_FALSE(checked());
    // Each round toggles once and restarts: from the default it turns the map on first, then off,
    // and both states must survive the restart.
    for (const bool bShown : {true, false}) {
        session.Command(ID_TREEMAP);
        EXPECT_EQ(checked(), bShown);
        session.Exit();
        session.Start({tree.path()});
        CTreemapWnd* pMap = session.View().Treemap();
        // The pointer is tested first, since there may be no map at all when it is off.
        EXPECT_EQ(pMap != nullptr && pMap->IsWindowVisible(), bShown);
        EXPECT_EQ(checked(), bShown);
    }
}

} // namespace
