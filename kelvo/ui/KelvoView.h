// SPDX-License-Identifier: MIT
#pragma once

#include "kelvo/core/DirTable.h"
#include "kelvo/core/ReportTexts.h"
#include "kelvo/ui/ChangeColumn.h"
#include "kelvo/ui/HistoryCommands.h"
#include "kelvo/ui/ReportLayout.h"
#include "kelvo/ui/RowActions.h"
#include "kelvo/ui/RowExtents.h"
#include "kelvo/ui/TreemapLink.h"
#include "kelvo/ui/ViewHistory.h"
#include "platform/gui/ScrollView.h"

#include <array>
#include <chrono>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

class CKelvoDoc;
class CRecentPaths;
class CScanDlg;
class CUnreadDlg;
class CMenu;

// The report view: the directory table with its scan, orderings, filter and
// find, drawn as the report and printed whole; the commands on its rows, its
// history and its treemap it hands to their own parts.
class CKelvoView : public CScrollView
{
public:
    // The queue is drained during a scan once this much time has passed
    // since the last drain: often enough that the window follows the user,
    // rarely enough that the scan keeps its speed.
    static constexpr std::chrono::milliseconds kDrainInterval{5};

    // recent: the list the view's path commands read and move; strStartPath:
    // the directory scanned first, none when empty; strImportFile: an export
    // to open at start instead, none when empty.
    CKelvoView(CRecentPaths& recent, const CString& strStartPath,
               const CString& strImportFile = CString());
    ~CKelvoView() override;

    void OnInitialUpdate() override;
    void OnFrameClose() override;
    void OnDraw(CDC* pDC) override;
    // The whole path of a row the window cuts.
    CString ToolTipAt(CPoint point) override;

    // Rebuilds the table from the current directory, showing the scanning
    // window and draining the queue while it runs; then scrolls to the top
    // and repaints. Closing the frame or Stop in the scanning window
    // meanwhile stops it and keeps what was counted.
    void Scan();

    // For the tests and benchmarks: the table and the layout as they stand.
    const CDirTable& Table() const { return m_table; }
    const CReportLayout& Layout();
    // The selected row (a shown-row number of the layout), -1 for none.
    int SelectedRow() const { return m_nSelRow; }
    // The report's lines as a screen reader reads them.
    int LineCount();
    CString LineText(int nLine);
    // The list of unread directories, once it was opened; else null.
    CUnreadDlg* UnreadList() const { return m_pUnreadDlg.get(); }
    // The row menu, once it was shown; else null.
    CMenu* RowMenu() const { return m_pRowMenu.get(); }
    // The treemap pane, once View > Treemap made it; else null.
    CTreemapWnd* Treemap() const { return m_treemap.Window(); }
    // What the report shows was made from (IsImported: whether commands may
    // act on its paths here); null only before the frame made the view.
    CKelvoDoc* GetDocument() const;
    // Move to Trash and Delete, once one ran; else null.
    CRemoveAction* RemoveAction() const { return m_rowActions.RemoveAction(); }

    void OnChangeDrive();
    void OnRecentPath(UINT nID);
    void OnSortByName();
    void OnSortBySizeDown();
    void OnSortBySizeUp();
    void OnRevert();
    void OnFilterOptions();
    void OnFind();
    void OnFindNext();
    void OnTotals();
    void OnHumanSizes();
    void OnUnread();
    void OnRescan();
    void OnScanThis();
    // View > Treemap, as the menu runs it.
    void OnTreemap() { m_treemap.Toggle(); }
    void OnOpenScan();
    // Shows the export strFile as the report; a bad file gets a message box
    // and the report shown stays as it was. FALSE then.
    BOOL ImportFile(const CString& strFile);
    // The scan history: the comparison, its texts and the settings.
    CViewHistory& History() { return m_history; }
    // The Files windows the report opened.
    CFilesWindows& FilesWindows() { return m_rowActions.FilesWindows(); }

protected:
    // For a benchmark's view that fills the table itself.
    CDirTable& EditTable() { return m_table; }

    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnContextMenu(CWnd* pWnd, CPoint point) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonDblClk(UINT nFlags, CPoint point) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnDestroy() override;

private:
    void MapCommands();
    void Map(const std::vector<TViewCommand>& commands);
    void AfterReorder();
    void UpdateScrollSizes();
    void ShowFindResult(const CDirTable::TFindResult& result);
    void DrawRow(CDC* pDC, int nRow, int y, std::uint64_t qwTotal);
    // Draws a row's figure and share; returns where its path starts.
    int DrawFigure(CDC* pDC, int y, std::uint64_t qwSize, double dShare);
    // Where a row's path starts after its figure: PathX() when the figure
    // goes on the bar, further right when it is too wide for the bar's frame.
    int PathXAfter(const CDC& dc, const CString& strBytes, const CString& strFigure) const;
    // The lines a path starting at nPathX takes on paper.
    std::vector<std::string_view> PaperLines(const CDC& dc, std::string_view shown,
                                             int nPathX) const;
    // How many of them row nRow takes, for the pages.
    int PaperLineCount(const CDC& dc, int nRow) const;
    // The width of text on paper from the advances of its characters; none
    // when it holds any but printable ASCII.
    std::optional<long long> PlainWidth(std::string_view text) const;
    // The path at display position nPos as the report shows it.
    CString ShownPath(int nPos) const;
    // closing: the closing lines to draw, [first, end).
    void DrawReport(CDC* pDC, const CReportLayout::TPage& band, std::pair<int, int> closing);
    // The total and the lines after it, for the table the layout was built
    // for, without the changes' lines.
    std::vector<CString> PlainClosingLines() const;
    int ClientHeight() const;
    void ShowScanning(CScanDlg& dlgScan);
    void ShowScanResult();
    // Makes strPath current and the caption; a path that cannot be made
    // current is refused with a message box and changes nothing.
    BOOL EnterPath(const CString& strPath);
    // Change Drive's way: enter, caption, head of the recent list, scan.
    void ScanPath(const CString& strPath);
    void AttachAccessible();
    CTreemapWnd::TReport TreemapReport();
    BOOL OnRowKey(UINT nChar);
    void Select(int nRow);
    // Row nRow becomes the selected, focused one where it is now.
    void SetSelection(int nRow);
    // The layout's sizes for the view's font and the figures it shows.
    void MeasureLayout();
    int RowAtPoint(CPoint point);
    void ShowRowMenu(CPoint ptScreen);
    CPoint SelectedRowCorner();
    // The display position of the selected row, -1 for none.
    int SelectedPosition();
    CString SelectedPath();
    void AddRecentPath(const CString& strPath);
    void ShowRecentPaths();
    BOOL CanChangeTable() const { return !m_table.IsScanning() && !m_rowActions.IsRescanning(); }
    CRowActions::THost RowHost();
    CHistoryCommands::THost HistoryHost();
    void ShowStatus(const CString& strText);
    void AfterTableEdit();
    // After a scan or an import: the new table from its top, no row selected.
    void ShowNewTable();
    BOOL IsImported() const;
    // What a scan of the current directory, begun at tStarted, was made from.
    void RecordScan(std::int64_t tStarted);
    // Scans strPath; from an imported report only once the user agrees.
    void ScanFromReport(const CString& strPath);
    // The change column for the record shown at nPos; returns where the
    // path starts after it.
    int DrawChange(CDC* pDC, int nPos, int y, int nX);
    // Its width on dc, the widest change and a gap; 0 with no changes shown.
    int ChangeWidth(const CDC& dc) const;
    // After a comparison or a change of its baseline: the rows and lines again.
    void AfterCompare();

    CRecentPaths& m_recent;
    const CString m_strStartPath;
    const CString m_strImportFile;
    CDirTable m_table;
    CReportLayout m_layout;
    bool m_bLayoutStale = true;
    int m_nSelRow = -1;
    CString m_strScanned; // the path of the last scan, to scan again
    std::unique_ptr<CUnreadDlg> m_pUnreadDlg;
    std::unique_ptr<CMenu> m_pRowMenu;
    CTreemapLink m_treemap{TreemapReport()};
    std::uint64_t m_qwTotal = 0; // of the table the layout was built for
    CRowExtents m_extents;       // of the rows drawn on the screen
    CReportTexts::ESizeStyle m_sizeStyle = CReportTexts::ESizeStyle::kGrouped;
    int m_nPrintTextHeight = 0;            // of the printing font, for the pages
    int m_nPrintRight = 0;                 // of the printable area, where paper lines end
    int m_nPrintWidest = 0;                // of the printing font's printable ASCII characters
    std::array<int, 128> m_printAdvance{}; // of each of them, by its code
    CViewHistory m_history;
    // Parts of the view, which reach it through the hosts it gives them.
    CChangeColumn m_changes{m_table, m_history, m_sizeStyle};
    int m_nChangeWidth = 0; // of the change column on the device drawn on
    CRowActions m_rowActions{RowHost()};
    CHistoryCommands m_historyCommands{HistoryHost()};
};
