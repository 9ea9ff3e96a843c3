// SPDX-License-Identifier: MIT
#include "kelvo/ui/KelvoView.h"

#include "kelvo/core/DrainPacer.h"
#include "kelvo/core/ImportedRecord.h"
#include "kelvo/core/NameEscape.h"
#include "kelvo/core/PathWrap.h"
#include "kelvo/core/ReportTexts.h"
#include "kelvo/core/StartDir.h"
#include "kelvo/res/SettingsSections.h"
#include "kelvo/res/resource.h"
#include "kelvo/ui/FilterDlg.h"
#include "kelvo/ui/FindDlg.h"
#include "kelvo/ui/KelvoDoc.h"
#include "kelvo/ui/PathDlg.h"
#include "kelvo/ui/RecentMenu.h"
#include "kelvo/ui/RecentPaths.h"
#include "kelvo/ui/ReportAccessible.h"
#include "kelvo/ui/ReportImport.h"
#include "kelvo/ui/ScanDlg.h"
#include "kelvo/ui/ScanOpener.h"
#include "kelvo/ui/UnreadDlg.h"
#include "platform/base/CurrentDir.h"
#include "platform/gui/ClientDC.h"
#include "platform/gui/CmdUI.h"
#include "platform/gui/Colors.h"
#include "platform/gui/DC.h"
#include "platform/gui/FolderDrop.h"
#include "platform/gui/FrameWnd.h"
#include "platform/gui/Keys.h"
#include "platform/gui/Menu.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/MessageQueue.h"
#include "platform/gui/PrintInfo.h"
#include "platform/gui/QtConvert.h"
#include "platform/gui/ResourceRegistry.h"
#include "platform/gui/WinApp.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <optional>

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kBar = RGB(0, 128, 255);
constexpr COLORREF kMark = RGB(192, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr int kMarkWidth = 5;
constexpr int kFirstScrollSize = 500;
constexpr int kSelectionMargin = 3; // of the highlight around the path
constexpr int kSideStep = 40;       // of Left and Right over a wide report
constexpr const char* kTotals = "Totals";
constexpr const char* kHumanSizes = "HumanSizes";
// Posted by the history's save thread as a save ends; wParam: the save's number.
constexpr UINT kSaveEnded = WM_USER + 1;

const char* const kHelpText =
    "The report: one line per directory with a bar for its share of the total, its bytes and "
    "percentage, and its path. A red mark shows the last Find hit. The arrow and page keys select "
    "a row, Enter opens it in the file manager, Ctrl+C copies its path.";

// The width of text with every digit the font's widest: no figure of as
// many digits is wider.
int WidestFigureWidth(const CDC& dc, CString text)
{
    char cWidest = '0';
    for (char c = '1'; c <= '9'; ++c)
        if (dc.GetTextExtent(CString(std::string(1, c))).cx >
            dc.GetTextExtent(CString(std::string(1, cWidest))).cx)
            cWidest = c;
    // The text is a copy, so the caller's stays as it was. If 4 were the widest digit, "1,234"
    // would be measured as "4,444"; separators and letters keep their own widths.
    for (char& c : text.str())
        if (c >= '0' && c <= '9')
            c = cWidest;
    return dc.GetTextExtent(text).cx;
}

} // namespace

// Mapping the commands waits for the constructor's body, when the members asked for their
// Commands() are already built. Scanning or importing waits further, for OnInitialUpdate, when
// there is a window.
CKelvoView::CKelvoView(CRecentPaths& recent, const CString& strStartPath,
                       const CString& strImportFile)
    : m_recent(recent), m_strStartPath(strStartPath), m_strImportFile(strImportFile)
{
    MapCommands();
}

CKelvoView::~CKelvoView() = default;

void CKelvoView::MapCommands()
{
    // The table's own rule, and never while a scan rebuilds the table.
    const auto enableIf = [this](const std::function<BOOL()>& rule) {
        // CanChangeTable() is asked first, so a rule that reads the table does not run while it
        // says no. The rule is captured by copy, as the reference ends with this call.
        return [this, rule](CCmdUI* pCmdUI) { pCmdUI->Enable(CanChangeTable() && rule()); };
    };
    const auto always = [] { return TRUE; };
    MapCommand(ID_CHANGE_DRIVE, [this] { OnChangeDrive(); });
    MapUpdate(ID_CHANGE_DRIVE, enableIf(always));
    for (UINT nID = ID_RECENT_FIRST; nID <= ID_RECENT_LAST; ++nID) {
        // Each handler captures its own copy of the command's number, from which OnRecentPath
        // works out the list index.
        MapCommand(nID, [this, nID] { OnRecentPath(nID); });
        MapUpdate(nID, enableIf(always));
    }
    MapCommand(ID_SORT_BY_NAME, [this] { OnSortByName(); });
    MapCommand(ID_SORT_BY_SIZE_DOWN, [this] { OnSortBySizeDown(); });
    MapCommand(ID_SORT_BY_SIZE_UP, [this] { OnSortBySizeUp(); });
    MapCommand(ID_REVERT, [this] { OnRevert(); });
    MapCommand(ID_FILTER_OPTIONS, [this] { OnFilterOptions(); });
    MapCommand(ID_FIND, [this] { OnFind(); });
    MapCommand(ID_FIND_NEXT, [this] { OnFindNext(); });
    for (UINT nID : {ID_SORT_BY_NAME, ID_SORT_BY_SIZE_DOWN, ID_SORT_BY_SIZE_UP})
        MapUpdate(nID, enableIf([this] { return m_table.CanSort(); }));
    MapUpdate(ID_REVERT, enableIf([this] { return m_table.CanRevert(); }));
    MapUpdate(ID_FILTER_OPTIONS, enableIf([this] { return m_table.CanFilter(); }));
    MapUpdate(ID_FIND, enableIf([this] { return m_table.CanFind(); }));
    MapUpdate(ID_FIND_NEXT, enableIf([this] { return m_table.CanFindNext(); }));
    // Printing reads the table too.
    for (UINT nID : {ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW})
        MapUpdate(nID, enableIf(always));
    MapCommand(ID_TOTALS, [this] { OnTotals(); });
    MapUpdate(ID_TOTALS, [this](CCmdUI* pCmdUI) {
        pCmdUI->Enable(CanChangeTable());
        pCmdUI->SetCheck(m_table.IsTotals());
    });
    // Only the texts change: the table and the layout stay as they are.
    MapCommand(ID_HUMAN_SIZES, [this] { OnHumanSizes(); });
    // Does not ask CanChangeTable(), unlike the commands that touch the table's rows.
    MapUpdate(ID_HUMAN_SIZES, [this](CCmdUI* pCmdUI) {
        pCmdUI->SetCheck(m_sizeStyle == CReportTexts::ESizeStyle::kHuman);
    });
    MapCommand(ID_UNREAD, [this] { OnUnread(); });
    MapUpdate(ID_UNREAD, enableIf([this] { return !m_table.GetUnread().empty(); }));
    MapCommand(ID_SCAN_THIS, [this] { OnScanThis(); });
    MapUpdate(ID_SCAN_THIS, enableIf([this] { return m_nSelRow >= 0; }));
    MapCommand(ID_RESCAN, [this] { OnRescan(); });
    MapUpdate(ID_RESCAN, enableIf([this] { return !m_strScanned.IsEmpty(); }));
    MapCommand(ID_OPEN_SCAN, [this] { OnOpenScan(); });
    MapUpdate(ID_OPEN_SCAN, enableIf(always));
    Map(m_rowActions.Commands());
    Map(m_historyCommands.Commands());
    Map(m_treemap.Commands());
}

void CKelvoView::Map(const std::vector<TViewCommand>& commands)
{
    for (const TViewCommand& command : commands) {
        MapCommand(command.nID, command.run);
        MapUpdate(command.nID, command.update);
    }
}

// The callbacks read the view's state when they are called, so a later change of selection, size
// style or frame reaches the row actions without handing them a new host.
CRowActions::THost CKelvoView::RowHost()
{
    return {.pView = this,
            .pTable = &m_table,
            .pHistory = &m_history,
            .drainInterval = kDrainInterval,
            .selectedPosition = [this] { return SelectedPosition(); },
            .canChangeTable = [this] { return CanChangeTable() != FALSE; },
            .isImported = [this] { return IsImported() != FALSE; },
            .sizeStyle = [this] { return m_sizeStyle; },
            .tableChanged = [this] { AfterTableEdit(); },
            .showStatus = [this](const CString& strText) { ShowStatus(strText); },
            .updateCommands =
                [this] {
                    if (m_pFrame)
                        m_pFrame->UpdateAllCommands();
                }};
}

// The two callbacks differ in what they keep: reordered drops the selection and scrolls to the
// top, while compared leaves both where they are.
CHistoryCommands::THost CKelvoView::HistoryHost()
{
    return {.pView = this,
            .pTable = &m_table,
            .pHistory = &m_history,
            .canChangeTable = [this] { return CanChangeTable() != FALSE; },
            .sizeStyle = [this] { return m_sizeStyle; },
            .reordered = [this] { AfterReorder(); },
            .compared = [this] { AfterCompare(); }};
}

void CKelvoView::ShowStatus(const CString& strText)
{
    if (m_pFrame)
        m_pFrame->SetMessageText(strText);
}

// Settings, history and callbacks are set up before the first scan or import, which runs inside
// this call and already uses them. An import is tried before a start path, and a start with
// neither shows just the recent paths.
void CKelvoView::OnInitialUpdate()
{
    CScrollView::OnInitialUpdate();
    SetHelpText(kHelpText);
    SetScrollSizes(MM_TEXT, CSize(kFirstScrollSize, kFirstScrollSize));
    m_table.SetScanOptions({.nJobs = TWalkOptions::DefaultJobs()});
    const CWinApp* pApp = AfxGetApp();
    if (pApp) {
        // Set before the first scan, so that its table is already shown with or without totals as
        // the profile has it.
        m_table.SetTotals(pApp->GetProfileInt(SettingsSections::kSettings, kTotals, 0) != 0);
        if (pApp->GetProfileInt(SettingsSections::kSettings, kHumanSizes, 0) != 0)
            m_sizeStyle = CReportTexts::ESizeStyle::kHuman;
    }
    m_history.LoadSettings();
    // CWnd::PostMessage queues through Qt's event queue, which any thread may post to.
    m_history.SetSaveEnded(
        [this](int nSave) { PostMessage(kSaveEnded, static_cast<WPARAM>(nSave)); });
    AttachAccessible();
    m_treemap.ShowAsLastTime();
    // A folder dropped on the window is scanned as one on the command line.
    CFolderDrop::Attach(this, [this](const CString& strPath) {
        // The test has to be made here: ScanPath would enter the folder before Scan() could
        // refuse, and so move the current directory under a walk still running.
        if (CanChangeTable())
            ScanPath(strPath);
    });
    if (!m_strImportFile.IsEmpty()) {
        ImportFile(m_strImportFile); // a bad file: its message, then the empty start
        ShowRecentPaths();
        return;
    }
    if (m_strStartPath.IsEmpty()) {
        ShowRecentPaths();
        return;
    }
    ScanPath(m_strStartPath);
    if (m_strScanned.IsEmpty())
        ShowRecentPaths(); // refused: the list loaded at start-up shows all the same
}

// An empty text from CStartDir::Enter means success. Caption and m_strScanned change only then, so
// a refused path leaves the report's name and the target of Rescan alone. Scan() is given no path;
// it relies on the current directory set here.
BOOL CKelvoView::EnterPath(const CString& strPath)
{
    const std::string strWhyNot = CStartDir::Enter(strPath);
    if (!strWhyNot.empty()) {
        CString strText;
        strText.Format("Cannot scan \"%s\": %s.", strPath.c_str(), strWhyNot.c_str());
        AfxMessageBox(strText, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    if (m_pFrame)
        m_pFrame->SetWindowText(strPath);
    m_strScanned = strPath;
    return TRUE;
}

void CKelvoView::ScanPath(const CString& strPath)
{
    if (!EnterPath(strPath))
        return;
    // Added only after the path could be entered, so a refused one does not get into the list.
    AddRecentPath(strPath);
    Scan();
}

void CKelvoView::AddRecentPath(const CString& strPath)
{
    m_recent.AddPath(strPath);
    ShowRecentPaths();
}

void CKelvoView::ShowRecentPaths()
{
    CRecentMenu::Show(m_pFrame, m_recent);
}

// Messages are handled during a scan, so the frame can be closed while Scan() is still on the
// stack; the walk and the row actions are told to stop.
void CKelvoView::OnFrameClose()
{
    m_table.StopScan();
    m_rowActions.Stop();
}

LRESULT CKelvoView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != kSaveEnded)
        return CScrollView::WindowProc(message, wParam, lParam);
    // Passes the number back so that the history can tell which save has ended.
    m_history.SaveEnded(static_cast<int>(wParam));
    return 0;
}

// A save still running would post to a window that is going.
void CKelvoView::OnDestroy()
{
    m_history.WaitForSave();
    CScrollView::OnDestroy();
}

void CKelvoView::Scan()
{
    if (m_table.IsScanning())
        return; // two walks would share the one current directory
    // The scanning window and the pacer come as the scan starts and go once
    // the table is shown again.
    std::optional<CScanDlg> dlgScan;
    std::optional<CDrainPacer> drain;
    // Dereferences the pacer, which is empty until the started callback has filled it. The table
    // must therefore call started before the first afterFile or afterDir.
    const auto pace = [&drain] { (*drain)(); };
    // Row numbers mean nothing once the walk begins to rebuild the table.
    m_nSelRow = -1;
    m_history.BeginScan(m_table.GetScanOptions(), CCurrentDir::Get().str());
    // Two clocks are read: the wall clock dates the scan, and the steady clock times it, so that
    // setting the computer's time during a long scan does not distort the duration.
    const std::time_t tStarted = std::time(nullptr);
    const auto start = std::chrono::steady_clock::now();
    m_table.Scan({.started =
                      [&] {
                          ShowScanning(dlgScan.emplace(m_table));
                          drain.emplace(&CMessageQueue::Drain, kDrainInterval);
                      },
                  .afterFile = pace,
                  .afterDir = pace});
    // The order matters. KeepGrowthOrder() sorts by figures from the history, so ScanDone() goes
    // before it, and ShowNewTable() is last because it builds the layout from the final order of
    // the rows.
    RecordScan(tStarted);
    m_history.ScanDone(m_table, tStarted,
                       std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::steady_clock::now() - start));
    m_historyCommands.KeepGrowthOrder();
    ShowNewTable();
}

// The root is read from the current directory, as the scan itself did. The new record replaces
// that of an import, and with it the answer of IsImported(). Without a document the record is
// dropped.
void CKelvoView::RecordScan(std::int64_t tStarted)
{
    TScanRecord record;
    record.strRoot = CCurrentDir::Get().str();
    record.nStarted = tStarted;
    record.options = m_table.GetScanOptions();
    record.nFiles = m_table.Progress().qwFiles;
    if (CKelvoDoc* pDoc = GetDocument())
        pDoc->SetScanRecord(std::move(record));
}

void CKelvoView::ShowNewTable()
{
    m_nSelRow = -1;
    // Marked before the test for a window, so that the next call of Layout() rebuilds in either
    // case.
    m_bLayoutStale = true;
    if (!m_hWnd)
        return;
    // The scroll range is set before scrolling, as the old range belongs to the table that was
    // replaced.
    UpdateScrollSizes();
    ScrollToPosition(CPoint(0, 0));
    Invalidate();
    ShowScanResult();
    if (m_pFrame)
        m_pFrame->UpdateAllCommands();
    m_history.ReportFault();
}

// The message pane tells what could not be read; a list still open shows
// the new scan's.
void CKelvoView::ShowScanResult()
{
    CReportAccessible::LinesChanged(m_hWnd);
    m_treemap.TableChanged();
    CString strStatus;
    // Unread directories come before the comparison, and the idle text is left for when there is
    // neither. AfterCompare() keeps the same precedence by leaving the pane alone while something
    // is unread.
    if (!m_table.GetUnread().empty())
        strStatus = CReportTexts::Unread(m_table.GetUnread().size());
    else if (m_history.IsCompared())
        strStatus = m_history.StatusText();
    else
        CResourceRegistry::LoadString(AFX_IDS_IDLEMESSAGE, strStatus);
    ShowStatus(strStatus);
    // A hidden list is not refilled here, because OnUnread() fills it again when it is next
    // opened.
    if (m_pUnreadDlg && m_pUnreadDlg->IsWindowVisible())
        m_pUnreadDlg->Show(m_table.GetUnread());
}

// From here the view draws nothing and the table's commands are off.
void CKelvoView::ShowScanning(CScanDlg& dlgScan)
{
    // Asks every command for its state again, now that the scan makes CanChangeTable() refuse.
    if (m_pFrame)
        m_pFrame->UpdateAllCommands();
    dlgScan.Create(IDD_SCANNING, this);
    // Handles the waiting messages once, so the new window can be painted before the walk takes up
    // the thread.
    CMessageQueue::Drain();
}

// What the next drawing will set, so that a scroll before it (Find right
// after a scan) already has the report's range.
void CKelvoView::UpdateScrollSizes()
{
    // Rows report their extents as they are drawn, so the width follows the widest path seen so
    // far and not the widest in the table. It does not fall below the fixed scroll width.
    const int nWidth = std::max(CReportLayout::kScrollWidth, m_extents.Widest());
    SetScrollSizes(MM_TEXT, CSize(nWidth, Layout().ScrollHeight()));
}

// Builds the layout on demand. Whatever changes the rows, their order, the filter or the number of
// closing lines sets m_bLayoutStale, and the next call here does the work once. Callers get a
// reference to the one member, whose contents change with a later rebuild.
const CReportLayout& CKelvoView::Layout()
{
    if (m_bLayoutStale) {
        // Left empty when no filter is on, which spares a call for every directory.
        std::function<bool(int)> isShown;
        if (m_table.IsFilterOn())
            isShown = [this](int p) { return m_table.IsShown(p) != FALSE; };
        // Taken before PlainClosingLines() is called below, since those lines state this total.
        // Drawing uses the same value, so shares and rows come from one state of the table.
        m_qwTotal = m_table.TotalBytes();
        m_layout.Build(m_table.GetDirCount(), isShown, m_changes.LineCount(PlainClosingLines()));
        MeasureLayout();
        m_bLayoutStale = false;
        // The recorded extents are by row number, and those numbers may now stand for other
        // directories.
        m_extents.Reset();
    }
    return m_layout;
}

// No figure is larger than the total, nor any share than 100%.
void CKelvoView::MeasureLayout()
{
    if (!m_hWnd)
        return;
    const CClientDC dc(this);
    // Measures the total with all its digits whatever the size style, so switching to human sizes
    // needs no new layout.
    const CString strBytes = CReportTexts::Bytes(m_qwTotal);
    m_layout.SetMetrics(
        CReportLayout::MetricsFor(dc.GetTextExtent(strBytes).cy, WidestFigureWidth(dc, strBytes),
                                  WidestFigureWidth(dc, strBytes + CReportTexts::Share(100.0))));
}

// The closing lines without any comparison. Callers pass them through m_changes, whose LineCount()
// and Line() decide what is shown in the end. Needs m_qwTotal, which Layout() sets.
std::vector<CString> CKelvoView::PlainClosingLines() const
{
    return CReportTexts::ClosingLines(m_qwTotal, m_table.IsIncomplete() != FALSE,
                                      m_table.GetUnread().size(), m_sizeStyle);
}

int CKelvoView::ClientHeight() const
{
    CRect rc;
    GetClientRect(&rc);
    return rc.Height();
}

void CKelvoView::OnDraw(CDC* pDC)
{
    // The table is being rebuilt and the layout would read it half done, so nothing is drawn until
    // ShowNewTable() invalidates the view.
    if (m_table.IsScanning())
        return;
    const CReportLayout& layout = Layout();
    CReportLayout::TPage band;
    const int nTop = GetScrollPosition().y;
    // Only the rows in sight are drawn, so the cost of a repaint depends on the height of the
    // window and not on the size of the table. The range is half open: nEnd is the first row left
    // out.
    const auto [nFirst, nEnd] = layout.RowsInSight(nTop, ClientHeight());
    band.nFirstRow = nFirst;
    band.nEndRow = nEnd;
    band.bHeader = true;
    m_extents.BeginBand();
    DrawReport(pDC, band, layout.ClosingLinesInSight(nTop, ClientHeight()));
    // The rows just drawn may have widened the extents, so the scroll range is set again after
    // them.
    UpdateScrollSizes();
}

void CKelvoView::DrawReport(CDC* pDC, const CReportLayout::TPage& band, std::pair<int, int> closing)
{
    pDC->SetBkMode(TRANSPARENT);
    // Measured for this device before any row, because DrawRow() places the change and the path by
    // it and paper has other widths than the screen.
    m_nChangeWidth = ChangeWidth(*pDC);
    if (band.bHeader)
        pDC->TextOut(CReportLayout::kHeaderX, CReportLayout::kHeaderY,
                     CReportTexts::Header(m_table.GetDirCount()));
    // Paper has the rows' wrapped lines in its places.
    const bool bPaper = pDC->IsPrinting() != FALSE;
    for (int k = band.nFirstRow; k < band.nEndRow; ++k)
        DrawRow(pDC, k, bPaper ? m_layout.PrintedRowTop(k) : m_layout.RowTop(k), m_qwTotal);
    const std::vector<CString> plain = PlainClosingLines();
    // The range is half open and is cut to the lines there are now. A printed page without the
    // total passes 0 to 0 and draws none.
    const int nEnd = std::min(closing.second, m_changes.LineCount(plain));
    for (int i = closing.first; i < nEnd; ++i)
        pDC->TextOut(CReportLayout::kHeaderX,
                     bPaper ? m_layout.PrintedClosingTop(i) : m_layout.ClosingTop(i),
                     m_changes.Line(plain, i));
}

void CKelvoView::DrawRow(CDC* pDC, int nRow, int y, std::uint64_t qwTotal)
{
    // Rows count what is shown and positions count the table. With a filter hiding positions 0 and
    // 1, row 0 is position 2.
    const int nPos = m_layout.PositionOf(nRow);
    const std::uint64_t qwSize = m_table.SizeAt(nPos);
    const CReportLayout::TMetrics& m = m_layout.Metrics();
    pDC->FillSolidRect(CReportLayout::kFrameX, y, m.nFrameWidth, m.nFrameHeight, kBlack);
    const double dShare = CDirTable::ShareOf(qwSize, qwTotal);
    // The share is a fraction from 0 to 1. With a full width of 200, a share of 0.257 gives 51.4,
    // cut to 51 pixels. Starting at y + 1 leaves the top line of the black frame visible.
    pDC->FillSolidRect(m.BarX(), y + 1, static_cast<int>(dShare * m.BarFullWidth()), m.BarHeight(),
                       kBar);
    if (nPos == m_table.GetFound())
        pDC->FillSolidRect(m.MarkX(), y, kMarkWidth, m.nFrameHeight, kMark);
    // The figure is drawn first and returns where the path may start; the change is drawn there
    // and moves the path further right by its column.
    const int nPathX = DrawChange(pDC, nPos, y, DrawFigure(pDC, y, qwSize, dShare));
    const CString strPath = ShownPath(nPos);
    // Paper shows no selection, and the whole path on as many lines as it takes.
    if (pDC->IsPrinting()) {
        pDC->SetTextColor(kBlack);
        int yLine = y;
        // The lines are views of text, so strPath has to live until the loop ends. Their number
        // must agree with PaperLineCount(), which set aside the room for them.
        for (const std::string_view line : PaperLines(*pDC, strPath.str(), nPathX)) {
            pDC->TextOut(nPathX, yLine, line.data(), static_cast<int>(line.size()));
            yLine += m.nRowPitch;
        }
        return;
    }
    if (nRow == m_nSelRow) {
        // The highlight is filled before the text, which is drawn with a transparent background
        // and would be covered otherwise.
        pDC->FillSolidRect(nPathX - kSelectionMargin, y,
                           pDC->GetTextExtent(strPath).cx + 2 * kSelectionMargin, m.nFrameHeight,
                           GetSysColor(COLOR_HIGHLIGHT));
        pDC->SetTextColor(GetSysColor(COLOR_HIGHLIGHTTEXT));
    } else {
        pDC->SetTextColor(kBlack);
    }
    pDC->TextOut(nPathX, y, strPath);
    pDC->SetTextColor(kBlack);
    // Recorded on the screen only, for the scroll width and for ToolTipAt(). The margin is
    // included so that the end of the highlight can be scrolled into sight as well.
    m_extents.Add(nRow, nPathX, nPathX + pDC->GetTextExtent(strPath).cx + kSelectionMargin);
}

// The figure ends at its place on the bar; one too wide for the bar's frame
// (many terabytes, every digit written) goes in black where the path starts,
// and the path after it, so that no digit is hidden.
int CKelvoView::DrawFigure(CDC* pDC, int y, std::uint64_t qwSize, double dShare)
{
    const CReportLayout::TMetrics& m = m_layout.Metrics();
    const CString strBytes = CReportTexts::Size(qwSize, m_sizeStyle);
    const CString strFigure = strBytes + CReportTexts::Share(dShare * 100.0);
    const int nPathX = PathXAfter(*pDC, strBytes, strFigure);
    // PathXAfter() returns exactly PathX() when the figure fits its frame and something larger
    // when it does not, so comparing the two tells which case this is.
    const bool bOnBar = nPathX == m.PathX();
    pDC->SetTextColor(bOnBar ? kWhite : kBlack);
    // On the bar the bytes end at nBytesRight and the share follows them, which lines up the bytes
    // of all such rows whatever their number of digits.
    pDC->TextOut(bOnBar ? m.nBytesRight - pDC->GetTextExtent(strBytes).cx : m.PathX(), y,
                 strFigure);
    return nPathX;
}

// Zero means that no comparison is shown, and DrawChange() takes it as the sign to draw nothing.
// Otherwise the column is as wide as the widest change can be, plus two blanks before the path.
int CKelvoView::ChangeWidth(const CDC& dc) const
{
    if (!m_changes.IsShown())
        return 0;
    return WidestFigureWidth(dc, CString(m_changes.Widest())) + dc.GetTextExtent(" ").cx * 2;
}

int CKelvoView::DrawChange(CDC* pDC, int nPos, int y, int nX)
{
    if (m_nChangeWidth == 0)
        return nX;
    m_changes.Draw(pDC, nPos, nX, y, kBlack);
    return nX + m_nChangeWidth;
}

int CKelvoView::PathXAfter(const CDC& dc, const CString& strBytes, const CString& strFigure) const
{
    const CReportLayout::TMetrics& m = m_layout.Metrics();
    // Where the bytes would start on the bar. With nBytesRight at 150 and bytes 60 wide that is
    // 90; if the bar begins at 100, the figure does not fit. A figure 110 wide then moves the path
    // 110 and two blanks to the right of PathX().
    const int nX = m.nBytesRight - dc.GetTextExtent(strBytes).cx;
    const int nFigureWidth = dc.GetTextExtent(strFigure).cx;
    if (nX >= m.BarX() && nX + nFigureWidth <= CReportLayout::kFrameX + m.nFrameWidth)
        return m.PathX();
    return m.PathX() + nFigureWidth + dc.GetTextExtent(" ").cx * 2;
}

// The room for a line is what is left between the path's start and the right edge of the page. The
// result holds views, so the text passed in must outlive it.
std::vector<std::string_view> CKelvoView::PaperLines(const CDC& dc, std::string_view shown,
                                                     int nPathX) const
{
    return CPathWrap::Lines(shown, m_nPrintRight - nPathX, [&dc](std::string_view text) {
        return dc.GetTextExtent(text.data(), static_cast<int>(text.size())).cx;
    });
}

// A row of printable ASCII whose characters' advances, and one widest
// character more for what kerning may add, end within the page is one line
// without being measured: most rows of a huge table, counted by a table look-up a byte.
int CKelvoView::PaperLineCount(const CDC& dc, int nRow) const
{
    const int nPos = m_layout.PositionOf(nRow);
    const std::uint64_t qwSize = m_table.SizeAt(nPos);
    const CString strBytes = CReportTexts::Size(qwSize, m_sizeStyle);
    const CString strFigure =
        strBytes + CReportTexts::Share(CDirTable::ShareOf(qwSize, m_qwTotal) * 100.0);
    const CString strPath = ShownPath(nPos);
    const std::optional<long long> nFigure = PlainWidth(strFigure.str());
    const std::optional<long long> nPath = PlainWidth(strPath.str());
    // Takes the figure as standing off the bar, the case that needs the most room. With PathX() at
    // 300, a figure of 120, blanks of 4, no change, a path of 400 and a widest character of 15,
    // the sum is 300 + 120 + 12 + 400 + 15 = 847, which fits a right edge of 1000.
    if (nFigure && nPath &&
        m_layout.Metrics().PathX() + *nFigure + 3LL * m_printAdvance[' '] + m_nChangeWidth +
                *nPath + m_nPrintWidest <=
            m_nPrintRight)
        return 1;
    // Measures with the same PathXAfter() and PaperLines() as the drawing. The two have to stay in
    // step, or rows would overlap or leave gaps on paper.
    return static_cast<int>(
        PaperLines(dc, strPath.str(), PathXAfter(dc, strBytes, strFigure) + m_nChangeWidth).size());
}

// Gives no width as soon as one byte lies outside the range from blank to tilde, which covers
// every byte of a non-ASCII UTF-8 character; the caller then measures the text properly. Empty
// text has width 0.
std::optional<long long> CKelvoView::PlainWidth(std::string_view text) const
{
    long long nWidth = 0;
    for (const char c : text) {
        if (c < ' ' || c > '~')
            return std::nullopt;
        nWidth += m_printAdvance[static_cast<unsigned char>(c)];
    }
    return nWidth;
}

// Escaped, so that no name reads as another or breaks the line.
CString CKelvoView::ShownPath(int nPos) const
{
    return CString(CNameEscape::Escaped(m_table.PathAt(nPos).str()));
}

void CKelvoView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    // Called for its effect: a stale layout is rebuilt before the printed lines and pages are
    // worked out from it.
    Layout();
    m_nPrintTextHeight = pDC->GetTextExtent(CReportTexts::Total(std::uint64_t{0})).cy;
    m_nPrintRight = pInfo->m_rectDraw.right;
    m_nPrintWidest = 0;
    // One measurement per printable character on the printer's device, so that PlainWidth() can
    // add up widths without asking the device again for each row.
    for (char c = ' '; c <= '~'; ++c) {
        const auto nIndex = static_cast<unsigned char>(c);
        m_printAdvance[nIndex] = pDC->GetTextExtent(&c, 1).cx;
        m_nPrintWidest = std::max(m_nPrintWidest, m_printAdvance[nIndex]);
    }
    // Must come before SetPrintedLines(), whose callback counts this width in. The same holds for
    // the right edge and the advances above.
    m_nChangeWidth = ChangeWidth(*pDC);
    m_layout.SetPrintedLines([this, pDC](int k) { return PaperLineCount(*pDC, k); });
    // The treemap shown gets a page of its own after the report.
    const bool bTreemapPage = m_treemap.IsShown();
    // With 4 pages of report and the treemap shown, the last page is 5, which OnPrint() recognises
    // by its number.
    pInfo->SetMaxPage(
        static_cast<UINT>(m_layout.PageCount(pInfo->m_rectDraw.Height(), m_nPrintTextHeight) +
                          (bTreemapPage ? 1 : 0)));
}

void CKelvoView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    if (m_treemap.IsShown() && pInfo->m_nCurPage == pInfo->GetMaxPage()) {
        m_treemap.Window()->Print(pDC, pInfo->m_rectDraw);
        return;
    }
    const CReportLayout::TPage page = Layout().Page(static_cast<int>(pInfo->m_nCurPage),
                                                    pInfo->m_rectDraw.Height(), m_nPrintTextHeight);
    // The page shows its band of the report at the top.
    const CPoint ptOrigin = pDC->OffsetViewportOrg(0, -page.nTop);
    // The total's page carries every closing line.
    DrawReport(pDC, page, {0, page.bTotal ? Layout().ClosingLineCount() : 0});
    // Puts the origin back, so that the next page is not moved by this one's offset as well.
    pDC->SetViewportOrg(ptOrigin.x, ptOrigin.y);
}

void CKelvoView::OnChangeDrive()
{
    CPathDlg dlg;
    dlg.m_strPath = CCurrentDir::Get();
    if (dlg.DoModal() != IDOK)
        return;
    ScanPath(dlg.m_strPath);
}

void CKelvoView::OnRecentPath(UINT nID)
{
    const int nIndex = static_cast<int>(nID - ID_RECENT_FIRST);
    // Copied, because MoveToTop() changes the list below. The first recent command gives index 0.
    const CString strPath = m_recent.m_strRecent[nIndex];
    if (!EnterPath(strPath))
        return;
    // Moved only after the directory could be entered, so a refused path keeps its place in the
    // list.
    m_recent.MoveToTop(nIndex);
    ShowRecentPaths();
    Scan();
}

// Used after sorting, reverting, filtering and switching totals. The selection is a row number,
// which now may stand for another directory, so it is dropped. The layout is marked stale before
// UpdateScrollSizes(), which rebuilds it and needs the new height.
void CKelvoView::AfterReorder()
{
    m_bLayoutStale = true;
    m_nSelRow = -1;
    CReportAccessible::LinesChanged(m_hWnd);
    m_treemap.TableChanged();
    UpdateScrollSizes();
    ScrollToPosition(CPoint(0, 0));
    Invalidate();
}

void CKelvoView::OnSortByName()
{
    m_table.SortByName();
    AfterReorder();
}

void CKelvoView::OnSortBySizeDown()
{
    m_table.SortBySizeDown();
    AfterReorder();
}

void CKelvoView::OnSortBySizeUp()
{
    m_table.SortBySizeUp();
    AfterReorder();
}

void CKelvoView::OnRevert()
{
    m_table.Revert();
    AfterReorder();
}

void CKelvoView::OnFilterOptions()
{
    CFilterDlg dlg;
    dlg.m_bOnlyLarge = m_table.IsFilterOn() ? 1 : 0;
    dlg.m_strMinK = m_table.FilterText();
    if (dlg.DoModal() != IDOK)
        return;
    m_table.SetFilter(dlg.m_bOnlyLarge, dlg.m_strMinK);
    AfterReorder();
}

void CKelvoView::OnFind()
{
    // Comes before the dialog, so it takes effect even when the dialog is cancelled.
    m_table.BeginFind();
    CFindDlg dlg;
    if (dlg.DoModal() != IDOK)
        return;
    ShowFindResult(m_table.Find(dlg.m_strText, dlg.m_bMatchCase));
}

void CKelvoView::OnFindNext()
{
    ShowFindResult(m_table.FindNext());
}

// The status text is shown for a miss as well, while the selection and scroll position change only
// for a hit.
void CKelvoView::ShowFindResult(const CDirTable::TFindResult& result)
{
    ShowStatus(result.strStatus);
    if (!result.Found())
        return;
    // No value means that the view need not scroll for this hit.
    if (const std::optional<int> nTop = Layout().ScrollToFind(result.nPos, ClientHeight()))
        ScrollToPosition(CPoint(0, *nTop));
    // The hit is the row Enter, Ctrl+C and the row menu act on.
    const int nRow = Layout().RowOf(result.nPos);
    // A negative row means that the position is not among those shown. SetSelection() is used and
    // not Select(), which would scroll again and undo the position chosen for the hit.
    if (nRow >= 0)
        SetSelection(nRow);
    Invalidate();
}

void CKelvoView::OnTotals()
{
    m_table.SetTotals(!m_table.IsTotals());
    if (CWinApp* pApp = AfxGetApp())
        pApp->WriteProfileInt(SettingsSections::kSettings, kTotals, m_table.IsTotals() ? 1 : 0);
    // The growth order is restored before AfterReorder(), which lays out and announces the rows as
    // they then stand.
    m_historyCommands.KeepGrowthOrder();
    AfterReorder();
}

void CKelvoView::OnHumanSizes()
{
    const bool bHuman = m_sizeStyle != CReportTexts::ESizeStyle::kHuman;
    m_sizeStyle = bHuman ? CReportTexts::ESizeStyle::kHuman : CReportTexts::ESizeStyle::kGrouped;
    if (CWinApp* pApp = AfxGetApp())
        pApp->WriteProfileInt(SettingsSections::kSettings, kHumanSizes, bHuman ? 1 : 0);
    // The texts read out change with the style though no row moves, so accessibility is told while
    // layout, selection and scroll position stay.
    CReportAccessible::LinesChanged(m_hWnd);
    Invalidate();
}

void CKelvoView::OnUnread()
{
    // Made on first use and kept, so that a list left open can be refilled by the next scan.
    if (!m_pUnreadDlg)
        m_pUnreadDlg = std::make_unique<CUnreadDlg>(this);
    m_pUnreadDlg->Show(m_table.GetUnread());
}

// The table position of the selected row, or -1 for none. The upper bound guards against a row
// number that a rebuilt layout, perhaps with fewer rows, no longer has.
int CKelvoView::SelectedPosition()
{
    const CReportLayout& layout = Layout();
    if (m_nSelRow < 0 || m_nSelRow >= layout.ShownCount())
        return -1;
    return layout.PositionOf(m_nSelRow);
}

CString CKelvoView::SelectedPath()
{
    const int nPos = SelectedPosition();
    return nPos < 0 ? CString() : m_table.PathAt(nPos);
}

void CKelvoView::OnRescan()
{
    ScanFromReport(m_strScanned);
}

void CKelvoView::OnScanThis()
{
    // Held as a string of its own, since the scan it starts replaces the table it came from.
    const CString strPath = SelectedPath();
    if (!strPath.IsEmpty())
        ScanFromReport(strPath);
}

void CKelvoView::ScanFromReport(const CString& strPath)
{
    // The paths of an import are those of another computer, so the user must agree before the same
    // path is scanned here. IsImported() is TRUE only when there is a document, which is why
    // GetDocument() is used without a test.
    if (IsImported() &&
        !CScanOpener::ConfirmScanHere(GetDocument()->GetScanRecord(), strPath.str()))
        return;
    ScanPath(strPath);
}

void CKelvoView::OnOpenScan()
{
    if (const std::optional<std::string> strFile = CScanOpener::Choose())
        ImportFile(CString(*strFile));
}

// Neither the export nor its root enters the recent paths: each of them is
// a directory to scan here, which the export is not and its root may not be.
BOOL CKelvoView::ImportFile(const CString& strFile)
{
    // Reading an export fills the same table and history that a running scan is working on.
    if (!CanChangeTable())
        return FALSE;
    std::optional<TScanRecord> record = CReportImport::Read(strFile.str(), m_table, m_history);
    // After a failed read the caption, the path for Rescan and the document's record stay as they
    // were.
    if (!record)
        return FALSE;
    if (m_pFrame)
        m_pFrame->SetWindowText(CString(CImportedRecord::Caption(*record)));
    m_strScanned = CString(record->strRoot);
    // The record is moved from here, so the caption and the root had to be taken from it above.
    if (CKelvoDoc* pDoc = GetDocument())
        pDoc->SetScanRecord(std::move(*record));
    ShowNewTable();
    return TRUE;
}

// Gives null both without a document and with one of another type, so callers have to test it.
CKelvoDoc* CKelvoView::GetDocument() const
{
    return dynamic_cast<CKelvoDoc*>(m_pDocument);
}

BOOL CKelvoView::IsImported() const
{
    const CKelvoDoc* pDoc = GetDocument();
    return pDoc && pDoc->IsImported();
}

CTreemapWnd::TReport CKelvoView::TreemapReport()
{
    const auto selectPosition = [this](int nPos) {
        // A position hidden by the filter has no row; the selection is then left alone.
        const int nRow = Layout().RowOf(nPos);
        if (nRow >= 0)
            Select(nRow);
    };
    return {.pView = this,
            .pTable = &m_table,
            .selectedPosition = [this] { return SelectedPosition(); },
            .selectPosition = selectPosition,
            .showMenu = [this](CPoint ptScreen) { ShowRowMenu(ptScreen); },
            .showStatus = [this](const CString& strText) { ShowStatus(strText); }};
}

void CKelvoView::Select(int nRow)
{
    const int nCount = Layout().ShownCount();
    if (nCount == 0)
        return;
    // Out-of-range rows are brought to the nearest end, which the row keys rely on: of 10 rows, -1
    // selects row 0 and 12 selects row 9.
    m_nSelRow = std::clamp(nRow, 0, nCount - 1);
    // The last row brings the closing lines along, as the first the header.
    const int nTop = m_nSelRow == nCount - 1
                         ? Layout().ScrollHeight()
                         : Layout().ScrollToShow(m_nSelRow, GetScrollPosition().y, ClientHeight());
    // For the last row the top asked for is the full height of the report, further than the view
    // can scroll, and ScrollToPosition() has to stop it at the end.
    ScrollToPosition(CPoint(GetScrollPosition().x, nTop));
    Invalidate();
    SetSelection(m_nSelRow);
}

// Sets the row as given, without clamping or scrolling, so the caller must pass a shown row or -1.
// Commands, accessibility and the treemap are told after the number is stored, as they read it
// back through the view.
void CKelvoView::SetSelection(int nRow)
{
    m_nSelRow = nRow;
    if (m_pFrame)
        m_pFrame->UpdateAllCommands();
    CReportAccessible::FocusMoved(m_hWnd, 1 + m_nSelRow);
    m_treemap.SelectionChanged();
}

// The row keys; FALSE for any other key.
BOOL CKelvoView::OnRowKey(UINT nChar)
{
    if (m_table.IsScanning())
        return FALSE;
    // At least one row, so that the page keys still move in a window lower than a row. A height of
    // 400 with a pitch of 18 gives 22 rows.
    const int nPage = std::max(1, ClientHeight() / Layout().RowPitch());
    const int nLast = Layout().ShownCount() - 1;
    switch (nChar) {
    case VK_UP:
        // Without a selection, Up and Page Up start at the first row. Down needs no such case, as
        // -1 + 1 is row 0 already.
        Select(m_nSelRow < 0 ? 0 : m_nSelRow - 1);
        return TRUE;
    case VK_DOWN:
        Select(m_nSelRow + 1);
        return TRUE;
    case VK_PRIOR:
        Select(m_nSelRow < 0 ? 0 : m_nSelRow - nPage);
        return TRUE;
    case VK_NEXT:
        // No selection counts as row 0, so the first Page Down moves a whole page and not one row
        // less.
        Select(std::max(m_nSelRow, 0) + nPage);
        return TRUE;
    case VK_HOME:
        Select(0);
        return TRUE;
    case VK_END:
        Select(nLast);
        return TRUE;
    case VK_LEFT:
    case VK_RIGHT: {
        const CPoint pos = GetScrollPosition();
        ScrollToPosition(CPoint(pos.x + (nChar == VK_LEFT ? -kSideStep : kSideStep), pos.y));
        return TRUE;
    }
    case VK_RETURN:
        // Ctrl+Enter is left unhandled, so that the caller passes it on.
        if (GetKeyState(VK_CONTROL) < 0 || !m_pFrame)
            return FALSE;
        m_pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(ID_OPEN_FOLDER), 0), 0);
        return TRUE;
    case VK_SPACE:
        if (!m_pFrame)
            return FALSE;
        m_pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(ID_SHOW_FILES), 0), 0);
        return TRUE;
    default:
        return FALSE;
    }
}

void CKelvoView::OnKeyDown(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/)
{
    // Delete and the menu keys are taken before the row keys, and whatever is left over goes to
    // Default(). A negative GetKeyState() means that the key is held down.
    if (nChar == VK_DELETE && m_pFrame) {
        const UINT nID = GetKeyState(VK_SHIFT) < 0 ? ID_DELETE_ROW : ID_MOVE_TO_TRASH;
        m_pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(nID), 0), 0);
        return;
    }
    if (nChar == VK_APPS || (nChar == VK_F10 && GetKeyState(VK_SHIFT) < 0)) {
        // During a scan the key is swallowed without a menu, because finding the corner would read
        // the layout of a table being rebuilt.
        if (!m_table.IsScanning())
            ShowRowMenu(SelectedRowCorner());
        return;
    }
    if (!OnRowKey(nChar))
        Default();
}

void CKelvoView::OnContextMenu(CWnd* /*pWnd*/, CPoint point)
{
    if (m_table.IsScanning()) {
        Default();
        return;
    }
    // The point (-1, -1) is how Windows marks a context menu asked for from the keyboard.
    if (point.x == -1 && point.y == -1) {
        point = SelectedRowCorner();
    } else {
        CPoint ptClient = point;
        ScreenToClient(&ptClient);
        const int nRow = RowAtPoint(ptClient);
        // The menu's commands act on the selected row, so the row under the pointer is selected
        // first. A click beside the rows keeps the earlier selection.
        if (nRow >= 0)
            Select(nRow);
    }
    ShowRowMenu(point);
}

// Below the start of the selected row's path, or the view's corner with no
// row selected: a menu from the keyboard opens where the row is, wherever
// the pointer rests.
CPoint CKelvoView::SelectedRowCorner()
{
    const CReportLayout& layout = Layout();
    // Row tops are in report coordinates, so the scroll position is taken off: a row at 500 with a
    // pitch of 18, scrolled by 400, gives 118 in the client area.
    const int nTop =
        m_nSelRow < 0 ? 0 : layout.RowTop(m_nSelRow) + layout.RowPitch() - GetScrollPosition().y;
    CPoint point(m_nSelRow < 0 ? 0 : layout.Metrics().PathX(), nTop);
    ClientToScreen(&point);
    return point;
}

// The shown row under a point of the client area, -1 for none.
CString CKelvoView::ToolTipAt(CPoint point)
{
    const int nRow = RowAtPoint(point);
    if (nRow < 0)
        return {};
    CRect rc;
    GetClientRect(&rc);
    const int nLeft = GetScrollPosition().x;
    // A tip is given only for a path that the view's left or right edge cuts off; an empty string
    // stands for no tip.
    if (!m_extents.IsCut(nRow, nLeft, nLeft + rc.Width()))
        return {};
    return ShownPath(Layout().PositionOf(nRow));
}

int CKelvoView::RowAtPoint(CPoint point)
{
    // Answering -1 during a scan keeps the mouse handlers from laying out a table that is being
    // rebuilt.
    if (m_table.IsScanning())
        return -1;
    return Layout().RowAt(point.y + GetScrollPosition().y);
}

void CKelvoView::OnLButtonDown(UINT /*nFlags*/, CPoint point)
{
    SetFocus();
    const int nRow = RowAtPoint(point);
    if (nRow >= 0)
        Select(nRow);
}

void CKelvoView::OnLButtonDblClk(UINT /*nFlags*/, CPoint point)
{
    if (m_table.IsScanning() || !m_pFrame)
        return;
    const int y = point.y + GetScrollPosition().y;
    const int nLine = Layout().ClosingLineAt(y);
    // When something is unread, the last closing line is the one that tells of it, and a double
    // click there opens the list. The test for nLine >= 0 keeps a click outside the closing lines
    // from matching.
    const bool bUnreadLine =
        !m_table.GetUnread().empty() && nLine >= 0 && nLine == Layout().ClosingLineCount() - 1;
    UINT nID = 0;
    if (bUnreadLine) {
        nID = ID_UNREAD;
    } else if (const int nRow = RowAtPoint(point); nRow >= 0) {
        Select(nRow);
        nID = ID_OPEN_FOLDER;
    }
    // Zero is left when the click hit neither a row nor the unread line.
    if (nID != 0)
        m_pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(nID), 0), 0);
}

// Each item runs its command through the frame, as a menu item would, and is
// enabled by the same rule.
void CKelvoView::ShowRowMenu(CPoint ptScreen)
{
    if (!m_pFrame)
        return;
    // Built once and used again for each later menu.
    if (!m_pRowMenu)
        m_pRowMenu = CMenu::PopupFromTemplate({{"Open Folder", ID_OPEN_FOLDER},
                                               {"Copy Path\tCtrl+C", ID_COPY_PATH},
                                               {"Rescan\tF5", ID_RESCAN},
                                               {"Scan This Directory", ID_SCAN_THIS},
                                               {"Show Files\tSpace", ID_SHOW_FILES},
                                               {"Move to Trash\tDelete", ID_MOVE_TO_TRASH},
                                               {"Delete...\tShift+Delete", ID_DELETE_ROW},
                                               {"Rescan This Directory\tCtrl+F5", ID_RESCAN_DIR}},
                                              m_pFrame, m_hWnd);
    m_pRowMenu->TrackPopupMenu(ptScreen.x, ptScreen.y);
}

int CKelvoView::LineCount()
{
    if (m_table.IsScanning())
        return 0;
    return 1 + Layout().ShownCount() + Layout().ClosingLineCount();
}

CString CKelvoView::LineText(int nLine)
{
    const CReportLayout& layout = Layout();
    if (nLine <= 0)
        return CReportTexts::Header(m_table.GetDirCount());
    if (nLine <= layout.ShownCount()) {
        const int nPos = layout.PositionOf(nLine - 1);
        return CReportTexts::Row(m_table.SizeAt(nPos), m_qwTotal,
                                 m_changes.ReadPath(nPos, ShownPath(nPos)), m_sizeStyle);
    }
    const std::vector<CString> plain = PlainClosingLines();
    const int i = nLine - 1 - layout.ShownCount();
    return i < m_changes.LineCount(plain) ? m_changes.Line(plain, i) : CString();
}

void CKelvoView::AttachAccessible()
{
    // Passed by value into the rect callback below, which outlives this function.
    const auto lineTop = [this](int nLine) {
        const CReportLayout& layout = Layout();
        if (nLine <= 0)
            return CReportLayout::kHeaderY;
        if (nLine <= layout.ShownCount())
            return layout.RowTop(nLine - 1);
        return layout.ClosingTop(nLine - 1 - layout.ShownCount());
    };
    CReportAccessible::Attach(
        m_hWnd,
        {.count = [this] { return LineCount(); },
         .text = [this](int nLine) { return LineText(nLine); },
         .rect =
             [this, lineTop](int nLine) {
                 // Accessibility wants the line where it is seen, so the scroll position is taken
                 // off both coordinates.
                 const CPoint pos = GetScrollPosition();
                 CRect rcClient;
                 GetClientRect(&rcClient);
                 const int nLeft = CReportLayout::kHeaderX - pos.x;
                 const int nTop = lineTop(nLine) - pos.y;
                 return CRect(nLeft, nTop, nLeft + rcClient.Width(), nTop + Layout().RowPitch());
             },
         .isRow = [this](int nLine) { return nLine >= 1 && nLine <= Layout().ShownCount(); },
         .focused = [this] { return m_nSelRow < 0 ? -1 : 1 + m_nSelRow; }});
}

void CKelvoView::AfterCompare()
{
    // The comparison can change the number of closing lines and so the height of the report. The
    // rows stay in their order here, so the selection and the scroll position are kept.
    m_bLayoutStale = true;
    CReportAccessible::LinesChanged(m_hWnd);
    UpdateScrollSizes();
    Invalidate();
    if (m_pFrame && !m_table.IsScanning() && m_table.GetUnread().empty()) {
        CString strStatus = m_history.StatusText();
        if (strStatus.IsEmpty())
            CResourceRegistry::LoadString(AFX_IDS_IDLEMESSAGE, strStatus);
        m_pFrame->SetMessageText(strStatus);
    }
}

// Rows went or changed in place: the selection stays where it was, on the
// row that took its place.
void CKelvoView::AfterTableEdit()
{
    // The history learns of the edit first, because the growth order below is sorted by its
    // figures.
    m_history.TableEdited(m_table);
    // The table makes its own orders again; the growth order is the view's.
    m_historyCommands.KeepGrowthOrder();
    m_bLayoutStale = true;
    const int nShown = Layout().ShownCount();
    // After the last of 10 rows goes, selection 9 becomes 8. No selection stays -1, the smaller of
    // the two numbers.
    m_nSelRow = nShown == 0 ? -1 : std::min(m_nSelRow, nShown - 1);
    UpdateScrollSizes();
    Invalidate();
    CReportAccessible::LinesChanged(m_hWnd);
    m_treemap.TableChanged();
    // Comes after the lines and the treemap were renewed, so that the selection is announced
    // against the new rows.
    SetSelection(m_nSelRow);
}
