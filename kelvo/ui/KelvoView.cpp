#include "kelvo/ui/KelvoView.h"

#include "kelvo/core/DrainPacer.h"
#include "kelvo/res/resource.h"
#include "kelvo/ui/FilterDlg.h"
#include "kelvo/ui/FindDlg.h"
#include "kelvo/ui/MainFrm.h"
#include "kelvo/ui/PathDlg.h"
#include "kelvo/ui/RecentMenu.h"
#include "kelvo/ui/RecentPaths.h"
#include "kelvo/ui/ScanDlg.h"
#include "platform/base/CurrentDir.h"
#include "platform/gui/CmdUI.h"
#include "platform/gui/DC.h"
#include "platform/gui/MessageQueue.h"
#include "platform/gui/PrintInfo.h"
#include "platform/gui/WinApp.h"

#include <optional>

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kBar = RGB(0, 128, 255);
constexpr COLORREF kMark = RGB(192, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr int kFrameX = 10;
constexpr int kFrameWidth = 202;
constexpr int kFrameHeight = 16;
constexpr int kBarX = 11;
constexpr int kBarHeight = 14;
constexpr int kBarFullWidth = 200;
constexpr int kMarkX = 215;
constexpr int kMarkWidth = 5;
constexpr int kBytesRight = 100;
constexpr int kPathX = 225;
constexpr int kFirstScrollSize = 500;

const char* const kHelpText =
    "The report: one line per directory with a bar for its share of the total, its bytes and "
    "percentage, and its path. A red mark shows the last Find hit.";

CMainFrame* MainFrame()
{
    return dynamic_cast<CMainFrame*>(AfxGetMainWnd());
}

void SetCaption(const CString& strPath)
{
    if (CWnd* pMain = AfxGetMainWnd())
        pMain->SetWindowText(strPath);
}

} // namespace

CKelvoView::CKelvoView(CRecentPaths& recent, const CString& strStartPath)
    : m_recent(recent), m_strStartPath(strStartPath)
{
    MapCommands();
}

void CKelvoView::MapCommands()
{
    // The table's own rule, and never while a scan rebuilds the table.
    const auto enableIf = [this](const std::function<BOOL()>& rule) {
        return [this, rule](CCmdUI* pCmdUI) { pCmdUI->Enable(CanChangeTable() && rule()); };
    };
    const auto always = [] { return TRUE; };
    MapCommand(ID_CHANGE_DRIVE, [this] { OnChangeDrive(); });
    MapUpdate(ID_CHANGE_DRIVE, enableIf(always));
    for (UINT nID = ID_RECENT_FIRST; nID <= ID_RECENT_LAST; ++nID) {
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
}

void CKelvoView::OnInitialUpdate()
{
    CScrollView::OnInitialUpdate();
    SetHelpText(kHelpText);
    SetScrollSizes(MM_TEXT, CSize(kFirstScrollSize, kFirstScrollSize));
    if (m_strStartPath.IsEmpty()) {
        ShowRecentPaths();
        return;
    }
    CCurrentDir::Set(m_strStartPath);
    SetCaption(m_strStartPath);
    AddRecentPath(m_strStartPath);
    Scan();
}

void CKelvoView::AddRecentPath(const CString& strPath)
{
    m_recent.AddPath(strPath);
    ShowRecentPaths();
}

void CKelvoView::ShowRecentPaths()
{
    CRecentMenu::Show(dynamic_cast<CFrameWnd*>(AfxGetMainWnd()), m_recent);
}

void CKelvoView::OnFrameClose()
{
    m_table.StopScan();
}

void CKelvoView::Scan()
{
    if (m_table.IsScanning())
        return; // two walks would share the one current directory
    // The scanning window and the pacer come as the scan starts and go once
    // the table is shown again.
    std::optional<CScanDlg> dlgScan;
    std::optional<CDrainPacer> drain;
    const auto pace = [&drain] { (*drain)(); };
    m_table.Scan({.started =
                      [&] {
                          ShowScanning(dlgScan.emplace());
                          drain.emplace(&CMessageQueue::Drain, kDrainInterval);
                      },
                  .afterFile = pace,
                  .afterDir = pace});
    m_bLayoutStale = true;
    if (!m_hWnd)
        return;
    UpdateScrollSizes();
    ScrollToPosition(CPoint(0, 0));
    Invalidate();
    if (m_pFrame)
        m_pFrame->UpdateAllCommands();
}

// From here the view draws nothing and the table's commands are off.
void CKelvoView::ShowScanning(CScanDlg& dlgScan)
{
    if (m_pFrame)
        m_pFrame->UpdateAllCommands();
    dlgScan.Create(IDD_SCANNING, this);
    CMessageQueue::Drain();
}

// What the next drawing will set, so that a scroll before it (Find right
// after a scan) already has the report's range.
void CKelvoView::UpdateScrollSizes()
{
    SetScrollSizes(MM_TEXT, CSize(CReportLayout::kScrollWidth, Layout().ScrollHeight()));
}

const CReportLayout& CKelvoView::Layout()
{
    if (m_bLayoutStale) {
        std::function<bool(int)> isShown;
        if (m_table.IsFilterOn())
            isShown = [this](int p) { return m_table.IsShown(p) != FALSE; };
        m_layout.Build(m_table.GetDirCount(), isShown);
        m_qwTotal = m_table.TotalBytes();
        m_bLayoutStale = false;
    }
    return m_layout;
}

int CKelvoView::ClientHeight() const
{
    CRect rc;
    GetClientRect(&rc);
    return rc.Height();
}

void CKelvoView::OnDraw(CDC* pDC)
{
    if (m_table.IsScanning())
        return;
    const CReportLayout& layout = Layout();
    CReportLayout::TPage band;
    const auto [nFirst, nEnd] = layout.RowsInSight(GetScrollPosition().y, ClientHeight());
    band.nFirstRow = nFirst;
    band.nEndRow = nEnd;
    band.bHeader = band.bTotal = true;
    DrawReport(pDC, band);
    UpdateScrollSizes();
}

void CKelvoView::DrawReport(CDC* pDC, const CReportLayout::TPage& band)
{
    pDC->SetBkMode(TRANSPARENT);
    if (band.bHeader)
        pDC->TextOut(CReportLayout::kHeaderX, CReportLayout::kHeaderY,
                     CDirTable::HeaderText(m_table.GetDirCount()));
    for (int k = band.nFirstRow; k < band.nEndRow; ++k)
        DrawRow(pDC, m_layout.PositionOf(k), CReportLayout::RowTop(k), m_qwTotal);
    if (band.bTotal)
        pDC->TextOut(CReportLayout::kHeaderX, m_layout.TotalTop(), CDirTable::TotalText(m_qwTotal));
}

void CKelvoView::DrawRow(CDC* pDC, int nPos, int y, std::uint64_t qwTotal)
{
    const TDirInfo& dir = m_table.DirAt(nPos);
    pDC->FillSolidRect(kFrameX, y, kFrameWidth, kFrameHeight, kBlack);
    const double dShare = CDirTable::ShareOf(dir.dwSize, qwTotal);
    pDC->FillSolidRect(kBarX, y + 1, static_cast<int>(dShare * kBarFullWidth), kBarHeight, kBar);
    if (nPos == m_table.GetFound())
        pDC->FillSolidRect(kMarkX, y, kMarkWidth, kFrameHeight, kMark);
    const CString strBytes = CDirTable::FormatBytes(dir.dwSize);
    const int nWidth = pDC->GetTextExtent(strBytes).cx;
    pDC->SetTextColor(kWhite);
    pDC->TextOut(kBytesRight - nWidth, y, strBytes + CDirTable::FormatShare(dShare * 100.0));
    pDC->SetTextColor(kBlack);
    pDC->TextOut(kPathX, y, m_table.PathAt(nPos));
}

void CKelvoView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    const CReportLayout& layout = Layout();
    m_nPrintTextHeight = pDC->GetTextExtent(CDirTable::TotalText(0)).cy;
    pInfo->SetMaxPage(
        static_cast<UINT>(layout.PageCount(pInfo->m_rectDraw.Height(), m_nPrintTextHeight)));
}

void CKelvoView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    const CReportLayout::TPage page = Layout().Page(static_cast<int>(pInfo->m_nCurPage),
                                                    pInfo->m_rectDraw.Height(), m_nPrintTextHeight);
    // The page shows its band of the report at the top.
    const CPoint ptOrigin = pDC->OffsetViewportOrg(0, -page.nTop);
    DrawReport(pDC, page);
    pDC->SetViewportOrg(ptOrigin.x, ptOrigin.y);
}

void CKelvoView::OnChangeDrive()
{
    CPathDlg dlg;
    dlg.m_strPath = CCurrentDir::Get();
    if (dlg.DoModal() != IDOK)
        return;
    CCurrentDir::Set(dlg.m_strPath);
    SetCaption(dlg.m_strPath);
    AddRecentPath(dlg.m_strPath);
    Scan();
}

void CKelvoView::OnRecentPath(UINT nID)
{
    const int nIndex = static_cast<int>(nID - ID_RECENT_FIRST);
    const CString strPath = m_recent.m_strRecent[nIndex];
    CCurrentDir::Set(strPath);
    SetCaption(strPath);
    m_recent.MoveToTop(nIndex);
    ShowRecentPaths();
    Scan();
}

void CKelvoView::AfterReorder()
{
    m_bLayoutStale = true;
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
    m_table.BeginFind();
    CFindDlg dlg;
    if (dlg.DoModal() != IDOK)
        return;
    ShowFindResult(m_table.Find(dlg.m_strText, dlg.m_bMatchCase, ClientHeight()));
}

void CKelvoView::OnFindNext()
{
    ShowFindResult(m_table.FindNext(ClientHeight()));
}

void CKelvoView::ShowFindResult(const CDirTable::TFindResult& result)
{
    if (CMainFrame* pFrame = MainFrame())
        pFrame->SetStatusText(result.strStatus);
    if (!result.bFound)
        return;
    if (result.bScroll)
        ScrollToPosition(CPoint(0, result.nScrollY));
    Invalidate();
}
