// SPDX-License-Identifier: MIT
#pragma once

#include "kelvo/core/TreemapLayout.h"
#include "kelvo/core/TreemapPainter.h"
#include "platform/gui/Button.h"
#include "platform/gui/SplitterWnd.h"

#include <cstdint>
#include <functional>
#include <vector>

class CDC;
class CDirTable;
class CView;

// The treemap pane beside the report: the scanned tree as cushioned tiles,
// sharing the report's selection. A click selects the tile's row, a double
// click shows only that directory, Backspace or Up the one around it; the
// arrow keys move between neighbouring tiles.
class CTreemapWnd : public CWnd
{
public:
    static constexpr int kBarHeight = 26; // of the strip with Up and the shown path

    // The report the map goes with.
    struct TReport
    {
        CView* pView = nullptr; // whose place in the frame is split
        const CDirTable* pTable = nullptr;
        std::function<int()> selectedPosition; // display position, -1 for none
        // Selects the row of a display position, when the filter shows it.
        std::function<void(int)> selectPosition;
        std::function<void(CPoint)> showMenu; // the row menu at a screen point
        std::function<void(const CString&)> showStatus;
    };

    explicit CTreemapWnd(TReport report);
    ~CTreemapWnd() override;

    // Splits the view's place in its frame and makes the pane; FALSE when
    // either fails.
    BOOL Create();
    // The table changed as a whole (a scan, an order, a filter): the whole
    // tree is shown again, laid out at the next paint.
    void TableChanged();
    // The report's selection moved: its tile gets the outline.
    void SelectionChanged();
    // Draws the map (without the strip) over rect of a printed page.
    void Print(CDC* pDC, const CRect& rect);

    // For the tests and benchmarks: the layout as last drawn, the tile with
    // the outline (-1 for none) and the record shown whole.
    const CTreemapLayout& Layout();
    int FocusedTile() const { return m_nFocus; }
    CTreemapPainter::EColouring Colouring() const { return m_eColouring; }
    int RootRecord() const { return m_nRoot; }
    // The point of the map's client area where tile nTile's middle lies.
    CPoint TileCentre(int nTile);
    // The text a screen reader gives tile nTile: the row of its directory.
    CString TileText(int nTile);

protected:
    void OnPaint() override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnTimer(UINT_PTR nIDEvent) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonDblClk(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnContextMenu(CWnd* pWnd, CPoint point) override;

private:
    void Relayout();
    int MapWidth() const;
    int MapHeight() const;
    int TileAtPoint(CPoint point);
    // Moves the outline to nTile and selects its directory's row.
    void FocusTile(int nTile);
    void ZoomIn(int nTile);
    void ZoomOut();
    void ShowRoot(int nRecord);
    void SwitchColouring();
    int PositionOfRecord(int nRecord);
    void DrawOutline(CDC* pDC, int nTile);
    void AttachAccessible();

    TReport m_report;
    CSplitterWnd m_wndSplitter;
    CButton m_btnUp;
    CButton m_btnColours; // names the colouring a click gives
    CTreemapLayout m_layout;
    std::vector<std::uint32_t> m_pixels;
    std::vector<int> m_positions; // record -> display position, built when asked
    CTreemapPainter::EColouring m_eColouring = CTreemapPainter::kByTopLevel;
    bool m_bStale = true;
    bool m_bResizing = false; // the size changed a moment ago
    int m_nRoot = -1;         // the record shown whole, -1 for the tree's root
    int m_nFocus = -1;
    int m_nLaidWidth = 0;
    int m_nLaidHeight = 0;
};
