// SPDX-License-Identifier: MIT
#include "setup/ui/MainFrm.h"

#include "platform/base/CurrentDir.h"
#include "platform/gui/PaintDC.h"
#include "platform/gui/Trace.h"
#include "setup/res/SetupTexts.h"
#include "setup/res/resource.h"
#include "setup/ui/InstWiz.h"
#include "setup/ui/NotesDlg.h"

namespace {
// Draws the start window's options into an off-screen picture and runs the one that is clicked.
// LayoutOptions measures and draws the texts, mouse moves redraw the options whose highlight
// changes, and painting copies the result to the screen. The hover index set by mouse moves is
// also what a click acts on. LayoutOptions needs the font selected in the constructor but no
// window, so it can run before CreateFrame.
constexpr int kWidth = 600;
constexpr int kHeight = 400;
constexpr int kOptionLeft = 200;
constexpr int kFirstOptionTop = 70;
constexpr int kOptionStep = 60;
} // namespace

CMainFrame::CMainFrame(CSetupScript& script, CSetupPrompt& prompt)
    : m_pFont(std::make_unique<CFont>()), m_script(script), m_prompt(prompt)
{
    m_pFont->CreateFont(24, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                        DEFAULT_PITCH | FF_SWISS, "Arial");
    m_bmpBackground.LoadBitmap(IDB_BACKGROUND);
    m_bmpClean.LoadBitmap(IDB_BACKGROUND);
    m_dcClean.CreateCompatibleDC(nullptr);
    m_dcClean.SelectObject(&m_bmpClean);
    m_dcMem.CreateCompatibleDC(nullptr);
    m_dcMem.SelectObject(&m_bmpBackground);
    // Selected before LayoutOptions measures the texts; with another font the rectangles would not
    // match what is drawn.
    m_dcMem.SelectObject(m_pFont.get());
    m_dcMem.SetBkMode(TRANSPARENT);
}

CMainFrame::~CMainFrame()
{
    // The window goes while the members its handlers use are still alive. The device contexts
    // follow, ahead of the bitmaps and the font selected in them.
    DestroyWindow();
    m_dcMem.DeleteDC();
    m_dcClean.DeleteDC();
}

CString CMainFrame::Title() const
{
    CString title;
    title.Format(SetupTexts::kFrameTitle, m_script.m_header.productName.c_str());
    return title;
}

BOOL CMainFrame::CreateFrame()
{
    return Create(nullptr, nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, rectDefault, nullptr,
                  IDR_MAINFRAME);
}

void CMainFrame::LayoutOptions()
{
    const TScriptHeader& header = m_script.m_header;
    m_strOption[0].Format(SetupTexts::kOptionInstall, header.productName.c_str(),
                          header.version.c_str());
    m_strOption[1] = SetupTexts::kOptionNotes;
    // Without a configure command Exit moves up to the third place and the fourth text stays
    // empty.
    const bool bConfigure = !header.configCommand.IsEmpty();
    m_strOption[2] = bConfigure ? SetupTexts::kOptionConfigure : SetupTexts::kOptionExit;
    m_strOption[3] = bConfigure ? SetupTexts::kOptionExit : "";
    for (int i = 0; i < kOptions; ++i) {
        const CSize extent = m_dcMem.GetTextExtent(m_strOption[static_cast<std::size_t>(i)]);
        // The tops are 70, 130, 190 and 250.
        const int top = kFirstOptionTop + kOptionStep * i;
        // An empty text has no width, so the pointer is never inside its rectangle.
        m_rcOption[static_cast<std::size_t>(i)] =
            CRect(kOptionLeft, top, kOptionLeft + extent.cx, top + extent.cy);
    }
    for (int i = 0; i < kOptions; ++i)
        DrawOption(i, FALSE);
}

void CMainFrame::DrawOption(int nIndex, BOOL bHighlighted)
{
    if (nIndex < 0 || nIndex >= kOptions)
        return;
    const auto i = static_cast<std::size_t>(nIndex);
    const CRect& rc = m_rcOption[i];
    m_dcMem.BitBlt(rc.left, rc.top, rc.Width(), rc.Height(), &m_dcClean, rc.left, rc.top, SRCCOPY);
    m_dcMem.SetTextColor(bHighlighted ? kHighlighted : kNormal);
    m_dcMem.TextOut(m_rcOption[i].left, m_rcOption[i].top, m_strOption[i]);
    // LayoutOptions may draw before the window exists, when there is nothing to invalidate.
    if (m_hWnd)
        InvalidateRect(&m_rcOption[i], TRUE);
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.cx = kWidth;
    cs.cy = kHeight;
    return CFrameWnd::PreCreateWindow(cs);
}

// Beyond the picture (a window made larger than it) the window is black.
void CMainFrame::OnPaint()
{
    CRect rcUpdate;
    // Read before CPaintDC is constructed, because BeginPaint validates the region and the
    // rectangle would then come back empty.
    GetUpdateRect(&rcUpdate);
    CPaintDC dc(this);
    const CSize picture = m_bmpBackground.GetBitmapSize();
    if (rcUpdate.right > picture.cx || rcUpdate.bottom > picture.cy)
        dc.FillSolidRect(&rcUpdate, RGB(0, 0, 0));
    dc.BitBlt(rcUpdate.left, rcUpdate.top, rcUpdate.Width(), rcUpdate.Height(), &m_dcMem,
              rcUpdate.left, rcUpdate.top, SRCCOPY);
    SetWindowText(Title().c_str());
}

void CMainFrame::OnMouseMove(UINT /*nFlags*/, CPoint point)
{
    const int nOld = m_nHover;
    m_nHover = -1;
    for (int i = 0; i < kOptions; ++i) {
        if (m_rcOption[static_cast<std::size_t>(i)].PtInRect(point))
            m_nHover = i;
    }
    // Moves inside one option, or outside them all, redraw nothing. On a change either index may
    // be -1, which DrawOption ignores.
    if (m_nHover != nOld) {
        DrawOption(nOld, FALSE);
        DrawOption(m_nHover, TRUE);
    }
}

void CMainFrame::OnLButtonDown(UINT /*nFlags*/, CPoint /*point*/)
{
    // The click's own position is not used: the option found by the last mouse move is started.
    switch (m_nHover) {
    case 0:
        RunInstallWizard();
        break;
    case 1:
        ShowNotes();
        break;
    case 2:
        // Serves both texts of the third option, since Configure closes the window when there is
        // no command.
        Configure();
        break;
    case 3:
        // Reached only with a configure command set; otherwise the fourth rectangle is empty and
        // never hovered.
        DestroyWindow();
        break;
    default:
        break;
    }
}

void CMainFrame::RunInstallWizard()
{
    // Each click gets new pages, while a directory accepted in an earlier run stays in the
    // script's header.
    CInstWiz wizard(m_script, this);
    wizard.DoModal();
}

void CMainFrame::ShowNotes()
{
    CNotesDlg dialog(m_script);
    dialog.DoModal();
}

// The install directory stays current afterwards: the notes, the licence and
// the sources of a later installation are then looked up there.
void CMainFrame::Configure()
{
    const TScriptHeader& header = m_script.m_header;
    // A directory that cannot be entered leaves the current one in place;
    // the command runs all the same.
    if (!CCurrentDir::Set(header.installDir))
        TRACE("Cannot enter the install directory %s\n", header.installDir.c_str());
    if (header.configCommand.IsEmpty()) {
        DestroyWindow();
        return;
    }
    CSetupScript::RunProgram(header.configCommand, m_prompt);
}
