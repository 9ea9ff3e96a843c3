// SPDX-License-Identifier: MIT
#include "kelvo/ui/TreemapWnd.h"

#include "kelvo/core/DirTable.h"
#include "kelvo/core/ReportTexts.h"
#include "kelvo/res/resource.h"
#include "kelvo/ui/ReportAccessible.h"
#include "platform/gui/Keys.h"
#include "platform/gui/PaintDC.h"
#include "platform/gui/View.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Draws the directory tree as tiles and ties each tile to its row in the report. Three kinds of
// index meet here: a tile in m_layout, a record in the directory list and a display position in
// the report's order. m_nFocus is a tile and m_nRoot a record, with -1 for no outline and for the
// whole tree. Layout brings the tiles up to date before they are used, after a change of the
// table, root or size. Clicks and arrow keys go through FocusTile to the report's selection, and
// SelectionChanged brings a selection made in the report back to the outline.
constexpr COLORREF kOutline = RGB(255, 255, 255);
constexpr COLORREF kOutlineEdge = RGB(0, 0, 0);
constexpr COLORREF kStrip = RGB(240, 240, 240);
constexpr int kUpWidth = 60;
constexpr int kColoursWidth = 90;
constexpr int kGap = 3;
constexpr int kColoursX = kUpWidth + 2 * kGap;
// Comes to 159: Up covers 3 to 63, the colours button 66 to 156, and a gap of 3 follows.
constexpr int kPathX = kColoursX + kColoursWidth + kGap;
constexpr UINT kIdColours = 1; // the pane's own button
constexpr const char* kByDepthText = "By &Depth";
constexpr const char* kByTopLevelText = "By &Folder";
constexpr int kTreemapShare = 45;   // percent of the window beside the report
constexpr int kMaxPrintSide = 2400; // pixels painted for a page, scaled to fit it
constexpr float kHalf = 0.5f;
constexpr UINT_PTR kRelayoutTimer = 1;
constexpr UINT kRelayoutDelay = 200; // ms without a resize before the layout follows

} // namespace

// The buttons are children of this pane, so their commands arrive here and are mapped here.
CTreemapWnd::CTreemapWnd(TReport report) : m_report(std::move(report))
{
    MapCommand(ID_TREEMAP_UP, [this] { ZoomOut(); });
    MapCommand(kIdColours, [this] { SwitchColouring(); });
}

CTreemapWnd::~CTreemapWnd() = default;

BOOL CTreemapWnd::Create()
{
    // Beside the report in a wide window, under it in a tall one.
    CRect rcView;
    // Measured before the splitter is put around the view, while the view still has its full size.
    m_report.pView->GetClientRect(&rcView);
    const BOOL bUnder = rcView.Height() > rcView.Width();
    if (!m_wndSplitter.CreateAroundView(m_report.pView, bUnder))
        return FALSE;
    // The size given is provisional; the splitter places the pane once AddPane has its share.
    if (!CreateEx(0, "KelvoTreemap", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, rcView.Width(),
                  rcView.Height(), m_wndSplitter.m_hWnd, 0) ||
        !m_wndSplitter.AddPane(this, kTreemapShare))
        return FALSE;
    m_btnUp.Create("&Up", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                   CRect(kGap, kGap, kGap + kUpWidth, kBarHeight - kGap), this, ID_TREEMAP_UP);
    // The pane starts with the whole tree, which has nothing above it.
    m_btnUp.EnableWindow(FALSE);
    m_btnColours.Create(kByDepthText, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                        CRect(kColoursX, kGap, kColoursX + kColoursWidth, kBarHeight - kGap), this,
                        kIdColours);
    // Needs the window's handle, so it follows CreateEx.
    AttachAccessible();
    return TRUE;
}

// Roots, tiles and positions are all numbers into the old table, so none may be kept. The new
// layout is not built here but by the next call of Layout, so several changes in a row cost one
// layout.
void CTreemapWnd::TableChanged()
{
    m_nRoot = -1;
    m_nFocus = -1;
    m_positions.clear();
    m_bStale = true;
    m_btnUp.EnableWindow(FALSE);
    CReportAccessible::LinesChanged(m_hWnd);
    Invalidate();
}

void CTreemapWnd::SelectionChanged()
{
    const int nPos = m_report.selectedPosition();
    const CDirTable& table = *m_report.pTable;
    // Positions and records do not match up while the table is being rebuilt.
    if (nPos < 0 || table.IsScanning())
        return;
    const int nRecord = table.GetOrder()[static_cast<std::size_t>(nPos)];
    // Layout may renumber the tiles and m_nFocus with them, so it runs before the two are
    // compared.
    const int nTile = Layout().TileOfRecord(nRecord);
    if (nTile == m_nFocus || (nTile >= 0 && m_nFocus >= 0 &&
                              m_layout.Tiles()[static_cast<std::size_t>(m_nFocus)].nRecord ==
                                  static_cast<std::uint32_t>(nRecord)))
        return; // the outline already lies on that directory (maybe on its files)
    m_nFocus = nTile;
    Invalidate();
    CReportAccessible::FocusMoved(m_hWnd, m_nFocus);
}

int CTreemapWnd::MapWidth() const
{
    CRect rc;
    GetClientRect(&rc);
    return std::max(0, rc.Width());
}

int CTreemapWnd::MapHeight() const
{
    CRect rc;
    GetClientRect(&rc);
    // The strip with the buttons is not part of the map; a window lower than the strip gives 0,
    // not a negative height.
    return std::max(0, rc.Height() - kBarHeight);
}

const CTreemapLayout& CTreemapWnd::Layout()
{
    // Every size is compared with the one last laid out, so a resize needs no flag of its own.
    if (m_bStale || m_nLaidWidth != MapWidth() || m_nLaidHeight != MapHeight())
        Relayout();
    return m_layout;
}

// Lays out and paints at the window's size; a tile keeps the outline only
// while it is the same record's.
void CTreemapWnd::Relayout()
{
    const CDirTable& table = *m_report.pTable;
    const CDirList& dirs = table.GetDirs();
    // kNoParent serves here as "no record", since no directory has that number.
    std::uint32_t nFocusRecord = TDirInfo::kNoParent;
    // Read before Build replaces the tiles. After a change of the table the old record number
    // would mean another directory, so it is not carried over.
    if (m_nFocus >= 0 && !m_bStale)
        nFocusRecord = m_layout.Tiles()[static_cast<std::size_t>(m_nFocus)].nRecord;
    // Noted even when the layout ends up empty, or Layout would start over at each call.
    m_nLaidWidth = MapWidth();
    m_nLaidHeight = MapHeight();
    m_bStale = false;
    if (table.IsScanning() || dirs.GetCount() == 0) {
        m_layout.Clear();
    } else {
        // The tree's root is the last record, so -1 leads to GetCount() - 1.
        const int nRoot = m_nRoot >= 0 ? m_nRoot : dirs.GetCount() - 1;
        m_layout.Build(dirs, nRoot, static_cast<float>(m_nLaidWidth),
                       static_cast<float>(m_nLaidHeight));
    }
    CTreemapPainter::Paint(m_layout, m_nLaidWidth, m_nLaidHeight, m_eColouring, m_pixels);
    // The same directory can have another tile number now: an outline on tile 7 may move to tile
    // 9.
    m_nFocus = nFocusRecord == TDirInfo::kNoParent
                   ? -1
                   : m_layout.TileOfRecord(static_cast<int>(nFocusRecord));
}

void CTreemapWnd::OnPaint()
{
    CPaintDC dc(this);
    // While the pane is being resized the last picture is stretched over
    // it; the layout follows once the size has rested.
    const bool bStretch = m_bResizing && !m_bStale && !m_pixels.empty() &&
                          (m_nLaidWidth != MapWidth() || m_nLaidHeight != MapHeight());
    // Also repaints m_pixels and settles m_nLaidWidth and m_nLaidHeight, which DrawPixels below
    // takes as the picture's size.
    if (!bStretch)
        Layout();
    CRect rc;
    GetClientRect(&rc);
    dc.FillSolidRect(0, 0, rc.Width(), kBarHeight, kStrip);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 0));
    if (!m_report.pTable->IsScanning() && m_report.pTable->GetDirCount() > 0) {
        const CDirList& dirs = m_report.pTable->GetDirs();
        dc.TextOut(kPathX, kGap + 2, dirs.PathOf(m_nRoot >= 0 ? m_nRoot : dirs.GetCount() - 1));
    }
    dc.DrawPixels(0, kBarHeight, MapWidth(), MapHeight(), m_pixels.data(), m_nLaidWidth,
                  m_nLaidHeight);
    // The tiles still have the old size's coordinates, so an outline would miss the stretched
    // picture.
    if (bStretch)
        return;
    // Tiles count from the top of the map, below the strip.
    dc.SetViewportOrg(0, kBarHeight);
    DrawOutline(&dc, m_nFocus);
}

// Two rings, light inside dark, so the outline shows on any cushion.
void CTreemapWnd::DrawOutline(CDC* pDC, int nTile)
{
    // Covers both -1 and an index the present layout does not have.
    if (nTile < 0 || nTile >= static_cast<int>(m_layout.Tiles().size()))
        return;
    const TTreemapTile& tile = m_layout.Tiles()[static_cast<std::size_t>(nTile)];
    const int x = static_cast<int>(std::lround(tile.x));
    const int y = static_cast<int>(std::lround(tile.y));
    // A tile thinner than half a pixel rounds to 0 and would have no outline.
    const int w = std::max(1, static_cast<int>(std::lround(tile.w)));
    const int h = std::max(1, static_cast<int>(std::lround(tile.h)));
    const auto ring = [pDC](int l, int t, int cx, int cy, COLORREF clr) {
        pDC->FillSolidRect(l, t, cx, 1, clr);
        pDC->FillSolidRect(l, t + cy - 1, cx, 1, clr);
        pDC->FillSolidRect(l, t, 1, cy, clr);
        pDC->FillSolidRect(l + cx - 1, t, 1, cy, clr);
    };
    ring(x, y, w, h, kOutlineEdge);
    // The inner ring loses a pixel on each side: a tile 3 by 3 keeps a single light pixel, a
    // smaller one is dark only.
    if (w > 2 && h > 2)
        ring(x + 1, y + 1, w - 2, h - 2, kOutline);
}

void CTreemapWnd::OnSize(UINT /*nType*/, int /*cx*/, int /*cy*/)
{
    // Before the first picture there is nothing to stretch, so the first paint lays out at once.
    if (!m_pixels.empty()) {
        m_bResizing = true;
        // Setting the same timer again restarts its 200 ms, so it fires only once the size has
        // rested.
        SetTimer(kRelayoutTimer, kRelayoutDelay);
    }
    Invalidate();
}

void CTreemapWnd::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kRelayoutTimer) {
        CWnd::OnTimer(nIDEvent);
        return;
    }
    // Timers repeat until killed; this one is needed once for each resize.
    KillTimer(kRelayoutTimer);
    m_bResizing = false;
    Invalidate();
}

// None while a scan rebuilds the table the tiles point into.
int CTreemapWnd::TileAtPoint(CPoint point)
{
    if (m_report.pTable->IsScanning())
        return -1;
    // Tests the middle of the pixel: a point 12 across and 10 below the strip is looked up at
    // 12.5, 10.5.
    return Layout().TileAt(static_cast<float>(point.x) + kHalf,
                           static_cast<float>(point.y - kBarHeight) + kHalf);
}

// Gives client coordinates, strip included. The index must be valid, as at() throws on any other.
CPoint CTreemapWnd::TileCentre(int nTile)
{
    const TTreemapTile& tile = Layout().Tiles().at(static_cast<std::size_t>(nTile));
    return {static_cast<int>(tile.x + tile.w / 2),
            static_cast<int>(tile.y + tile.h / 2) + kBarHeight};
}

int CTreemapWnd::PositionOfRecord(int nRecord)
{
    // The order leads from position to record, and this map leads back: an order of 2, 0, 1 gives
    // the positions 1, 2, 0.
    const std::vector<int>& order = m_report.pTable->GetOrder();
    // A new order of the same length would go unnoticed here, which is why TableChanged empties
    // the map.
    if (m_positions.size() != order.size()) {
        m_positions.assign(order.size(), -1);
        for (std::size_t p = 0; p < order.size(); ++p)
            m_positions[static_cast<std::size_t>(order[p])] = static_cast<int>(p);
    }
    return nRecord >= 0 && nRecord < static_cast<int>(m_positions.size())
               ? m_positions[static_cast<std::size_t>(nRecord)]
               : -1;
}

CString CTreemapWnd::TileText(int nTile)
{
    // Layout runs first in this test, so m_layout is current in the lines after it.
    if (nTile < 0 || nTile >= static_cast<int>(Layout().Tiles().size()))
        return {};
    const int nPos = PositionOfRecord(
        static_cast<int>(m_layout.Tiles()[static_cast<std::size_t>(nTile)].nRecord));
    if (nPos < 0)
        return {};
    const CDirTable& table = *m_report.pTable;
    return CReportTexts::Row(table.SizeAt(nPos), table.TotalBytes(), table.PathAt(nPos));
}

// A directory the filter hides has no row to select; its tile still takes
// the outline.
void CTreemapWnd::FocusTile(int nTile)
{
    if (nTile < 0)
        return;
    // Set before the report is told: should it answer with SelectionChanged, the outline is found
    // in place and nothing is done twice.
    m_nFocus = nTile;
    Invalidate();
    const int nPos = PositionOfRecord(
        static_cast<int>(m_layout.Tiles()[static_cast<std::size_t>(nTile)].nRecord));
    // For a hidden directory this passes -1.
    m_report.selectPosition(nPos);
    CReportAccessible::FocusMoved(m_hWnd, m_nFocus);
}

void CTreemapWnd::OnLButtonDown(UINT /*nFlags*/, CPoint point)
{
    SetFocus();
    FocusTile(TileAtPoint(point));
}

void CTreemapWnd::OnLButtonDblClk(UINT /*nFlags*/, CPoint point)
{
    ZoomIn(TileAtPoint(point));
}

void CTreemapWnd::ZoomIn(int nTile)
{
    // Reached with -1 by a double click off the tiles, or by Enter without an outline.
    if (nTile < 0)
        return;
    const TTreemapTile& tile = m_layout.Tiles()[static_cast<std::size_t>(nTile)];
    if (tile.nDepth == 0)
        return; // shown whole already
    ShowRoot(static_cast<int>(tile.nRecord));
}

void CTreemapWnd::ZoomOut()
{
    if (m_nRoot < 0)
        return;
    // Goes up one level, not straight to the whole tree.
    const std::uint32_t nParent = m_report.pTable->GetDirs()[m_nRoot].nParent;
    ShowRoot(nParent == TDirInfo::kNoParent ? -1 : static_cast<int>(nParent));
}

// Makes nRecord the directory that fills the map, -1 for the whole tree. The outline is cleared
// before the layout, as its tile number belongs to the old one.
void CTreemapWnd::ShowRoot(int nRecord)
{
    // The root being left, to be outlined after zooming out; -1 when the whole tree was shown.
    const int nFocusRecord = m_nRoot;
    // The tree's root is the whole tree, which a rescan may put elsewhere.
    m_nRoot = nRecord == m_report.pTable->GetDirs().GetCount() - 1 ? -1 : nRecord;
    m_bStale = true;
    m_nFocus = -1;
    m_btnUp.EnableWindow(m_nRoot >= 0);
    Layout();
    // Out again, the directory left keeps the outline.
    if (nFocusRecord >= 0)
        m_nFocus = m_layout.TileOfRecord(nFocusRecord);
    CReportAccessible::LinesChanged(m_hWnd);
    Invalidate();
}

// Each directory of the shown one in a colour of its own for all below it,
// or each level of the tree in one colour.
void CTreemapWnd::SwitchColouring()
{
    // The button names the colouring a click would bring, so its text is the opposite of the one
    // now shown.
    const bool bByDepth = m_eColouring == CTreemapPainter::kByTopLevel;
    m_eColouring = bByDepth ? CTreemapPainter::kByDepth : CTreemapPainter::kByTopLevel;
    m_btnColours.SetWindowText(bByDepth ? kByTopLevelText : kByDepthText);
    CTreemapPainter::Paint(Layout(), m_nLaidWidth, m_nLaidHeight, m_eColouring, m_pixels);
    Invalidate();
}

void CTreemapWnd::OnMouseMove(UINT /*nFlags*/, CPoint point)
{
    const int nTile = TileAtPoint(point);
    // Off the tiles the last text stays in the status line.
    if (nTile >= 0)
        m_report.showStatus(TileText(nTile));
}

void CTreemapWnd::OnKeyDown(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/)
{
    // Keys the pane does not use go on to the default handling, and during a scan that means all
    // of them.
    if (m_report.pTable->IsScanning()) {
        Default();
        return;
    }
    const auto move = [this](CTreemapLayout::EDirection eDirection) {
        if (Layout().Tiles().empty())
            return;
        // Without an outline, any arrow starts at tile 0 instead of moving.
        FocusTile(m_nFocus < 0 ? 0 : m_layout.Neighbour(m_nFocus, eDirection));
    };
    switch (nChar) {
    case VK_LEFT:
        move(CTreemapLayout::kLeft);
        break;
    case VK_RIGHT:
        move(CTreemapLayout::kRight);
        break;
    case VK_UP:
        move(CTreemapLayout::kUp);
        break;
    case VK_DOWN:
        move(CTreemapLayout::kDown);
        break;
    case VK_BACK:
        ZoomOut();
        break;
    case VK_RETURN:
        ZoomIn(m_nFocus);
        break;
    case VK_APPS:
        // The pair -1, -1 marks a menu asked for by key, as in WM_CONTEXTMENU.
        OnContextMenu(this, CPoint(-1, -1));
        break;
    default:
        Default();
    }
}

void CTreemapWnd::OnContextMenu(CWnd* /*pWnd*/, CPoint point)
{
    if (m_report.pTable->IsScanning())
        return;
    // From the keyboard the menu opens at the outlined tile, or under the strip when there is
    // none.
    if (point.x == -1 && point.y == -1) {
        point = m_nFocus >= 0 ? TileCentre(m_nFocus) : CPoint(0, kBarHeight);
        ClientToScreen(&point);
    } else {
        CPoint ptClient = point;
        ScreenToClient(&ptClient);
        // The tile under the pointer is selected before the menu opens; a click off the tiles
        // leaves the selection alone.
        FocusTile(TileAtPoint(ptClient));
    }
    m_report.showMenu(point);
}

// Prints the whole tree even when the pane is zoomed in, with a layout and pixels of its own, so
// the pane's tiles and outline stay as they are.
void CTreemapWnd::Print(CDC* pDC, const CRect& rect)
{
    const CDirTable& table = *m_report.pTable;
    if (table.GetDirCount() == 0 || rect.Width() <= 0 || rect.Height() <= 0)
        return;
    // A page holds many more pixels than a screen; its picture is painted
    // smaller and scaled up, which a cushion's smooth shading allows.
    const double dScale =
        std::min(1.0, static_cast<double>(kMaxPrintSide) / std::max(rect.Width(), rect.Height()));
    // A page of 4800 by 6000 has a scale of 0.4 and is painted at 1920 by 2400; one of 1200 by 900
    // keeps its size. A very thin area still gets one pixel.
    const int nWidth = std::max(1, static_cast<int>(rect.Width() * dScale));
    const int nHeight = std::max(1, static_cast<int>(rect.Height() * dScale));
    CTreemapLayout layout;
    layout.Build(table.GetDirs(), table.GetDirs().GetCount() - 1, static_cast<float>(nWidth),
                 static_cast<float>(nHeight));
    std::vector<std::uint32_t> pixels;
    CTreemapPainter::Paint(layout, nWidth, nHeight, m_eColouring, pixels);
    pDC->DrawPixels(rect.left, rect.top, rect.Width(), rect.Height(), pixels.data(), nWidth,
                    nHeight);
}

// A screen reader reads the tiles as the report's items, each by its
// directory's row, the outlined one focused.
void CTreemapWnd::AttachAccessible()
{
    CReportAccessible::Attach(
        m_hWnd,
        {.count = [this] { return static_cast<int>(Layout().Tiles().size()); },
         .text = [this](int nTile) { return TileText(nTile); },
         .rect =
             [this](int nTile) {
                 const TTreemapTile& tile = Layout().Tiles().at(static_cast<std::size_t>(nTile));
                 const int x = static_cast<int>(tile.x);
                 // The reader wants client coordinates, so the strip's height is added to the
                 // map's.
                 const int y = static_cast<int>(tile.y) + kBarHeight;
                 return CRect(x, y, x + static_cast<int>(tile.w), y + static_cast<int>(tile.h));
             },
         .isRow = [](int /*nTile*/) { return true; },
         .focused = [this] { return m_nFocus; }});
}
