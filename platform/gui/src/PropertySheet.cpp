// SPDX-License-Identifier: MIT
#include "platform/gui/PropertySheet.h"

#include "platform/gui/DialogUnits.h"
#include "platform/gui/PropertyPage.h"
#include "platform/gui/ResourceRegistry.h"

#include <QEventLoop>
#include <QFrame>
#include <QKeyEvent>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace {

// Dialog units of the sheet's own font.
constexpr int kMargin = 7;
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 14;
constexpr int kLineGap = 4;

CDialogUnits SheetUnits()
{
    return CDialogUnits(CDialogUnits::TemplateFont("MS Sans Serif", 8));
}

// A button that can be pressed: made, shown and enabled.
bool IsPressable(const CButton& button)
{
    return button.m_hWnd && !button.m_hWnd->isHidden() && button.m_hWnd->isEnabled();
}

} // namespace

// Maps the button commands to the same handlers that PressButton calls, so a click and a key take
// one path. No window is made yet; the parent is just remembered and must still be valid when
// DoModal or Create uses it.
CPropertySheet::CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : m_strCaption(pszCaption), m_pParentWnd(pParentWnd), m_nStartPage(iSelectPage)
{
    MapCommand(ID_WIZBACK, [this] { OnBack(); });
    MapCommand(ID_WIZNEXT, [this] { OnNext(); });
    MapCommand(ID_WIZFINISH, [this] { OnFinish(); });
    MapCommand(IDCANCEL, [this] { OnCancelButton(); });
}

// The pages are not deleted, just unlinked so that their m_pSheet does not dangle. This writes to
// each page in the list, so those must still be alive.
CPropertySheet::~CPropertySheet()
{
    DestroyWindow();
    for (CPropertyPage* pPage : m_pages)
        pPage->m_pSheet = nullptr;
}

// Stores the pointer without taking ownership. The page's controls are built when it is first
// activated.
void CPropertySheet::AddPage(CPropertyPage* pPage)
{
    pPage->m_pSheet = this;
    m_pages.push_back(pPage);
    // The new page's template may be larger than the others, so the shared page area is measured
    // again.
    if (m_hPageArea)
        LayOut();
}

void CPropertySheet::RemovePage(CPropertyPage* pPage)
{
    // An unknown page gives index -1, which the other overload ignores.
    RemovePage(GetPageIndex(pPage));
}

void CPropertySheet::RemovePage(int nPage)
{
    if (nPage < 0 || nPage >= GetPageCount())
        return;
    CPropertyPage* pPage = m_pages[static_cast<std::size_t>(nPage)];
    pPage->DestroyWindow();
    pPage->m_pSheet = nullptr;
    m_pages.erase(m_pages.begin() + nPage);
    // Keeps m_nActive on the same page: with page 3 active, removing page 1 makes it 2. Removing
    // the active page leaves none active, and no other page is shown in its place.
    if (m_nActive == nPage)
        m_nActive = -1;
    else if (m_nActive > nPage)
        --m_nActive;
}

CPropertyPage* CPropertySheet::GetPage(int nPage) const
{
    if (nPage < 0 || nPage >= GetPageCount())
        return nullptr;
    return m_pages[static_cast<std::size_t>(nPage)];
}

CPropertyPage* CPropertySheet::GetActivePage() const
{
    return GetPage(m_nActive);
}

int CPropertySheet::GetPageIndex(const CPropertyPage* pPage) const
{
    const auto it = std::find(m_pages.begin(), m_pages.end(), pPage);
    return it == m_pages.end() ? -1 : static_cast<int>(it - m_pages.begin());
}

BOOL CPropertySheet::SetActivePage(int nPage)
{
    if (!m_hWnd || !GetPage(nPage))
        return FALSE;
    // The current page is the one to return to if the new one refuses. Unlike Follow, this does
    // not ask the current page's OnKillActive.
    return Activate(nPage, m_nActive);
}

void CPropertySheet::SetWizardButtons(DWORD dwFlags)
{
    // Comes back through WindowProc, which hands the flags to ApplyButtons.
    SendMessage(PSM_SETWIZBUTTONS, 0, static_cast<LPARAM>(dwFlags));
}

void CPropertySheet::PressButton(int nButton)
{
    struct TTarget
    {
        int button;
        CButton* pButton;
        void (CPropertySheet::*handler)();
    };
    const TTarget targets[] = {{PSBTN_BACK, &m_btnBack, &CPropertySheet::OnBack},
                               {PSBTN_NEXT, &m_btnNext, &CPropertySheet::OnNext},
                               {PSBTN_FINISH, &m_btnFinish, &CPropertySheet::OnFinish},
                               {PSBTN_CANCEL, &m_btnCancel, &CPropertySheet::OnCancelButton}};
    for (const TTarget& target : targets) {
        // A hidden, disabled or uncreated button ignores the press, so a key can do no more than a
        // click.
        if (target.button == nButton && IsPressable(*target.pButton))
            (this->*target.handler)();
    }
}

int CPropertySheet::DoModal()
{
    if (!BuildWindow(m_pParentWnd))
        return -1;
    m_hWnd->window()->setWindowModality(Qt::ApplicationModal);
    ShowWindow(SW_SHOW);
    // Set before the first page is activated, because its OnSetActive may already call EndDialog.
    // That clears the flag, and the test below then keeps the loop from starting.
    m_bModal = true;
    // The answer if the window goes away without a call of EndDialog.
    m_nModalResult = IDCANCEL;
    QEventLoop loop;
    // Ends the loop when the hook object is destroyed too, not just through EndDialog; otherwise
    // DoModal could keep waiting for a window that is gone.
    QObject::connect(GetHookObject(), &QObject::destroyed, &loop, &QEventLoop::quit);
    m_pLoop = &loop;
    // A start page past the end becomes the last one: 9 with three pages gives 2. BuildWindow has
    // already refused an empty list, so size() - 1 cannot wrap. The -1 says there is no earlier
    // page to return to.
    if (Activate(static_cast<int>(std::min<std::size_t>(m_nStartPage, m_pages.size() - 1)), -1) &&
        m_bModal)
        loop.exec();
    m_pLoop = nullptr;
    m_bModal = false;
    DestroyWindow();
    return m_nModalResult;
}

BOOL CPropertySheet::Create(CWnd* pParentWnd)
{
    if (!BuildWindow(pParentWnd ? pParentWnd : m_pParentWnd))
        return FALSE;
    ShowWindow(SW_SHOW);
    // FALSE here can also mean that the start page refused in OnSetActive, not just that no window
    // could be made.
    return Activate(static_cast<int>(std::min<std::size_t>(m_nStartPage, m_pages.size() - 1)), -1);
}

void CPropertySheet::EndDialog(int nResult)
{
    m_nModalResult = nResult;
    // A modal sheet just leaves its loop, and DoModal destroys the window once the calling handler
    // has returned. A modeless one is destroyed at once, so handlers must not count on the window
    // after this call.
    if (m_bModal) {
        m_bModal = false;
        if (m_pLoop)
            m_pLoop->quit();
        return;
    }
    DestroyWindow();
}

BOOL CPropertySheet::BuildWindow(CWnd* pParentWnd)
{
    // Needs wizard mode, at least one page and no window yet. DoModal and Create depend on the
    // page check when they compute the last index.
    if (!m_bWizard || m_pages.empty() || m_hWnd)
        return FALSE;
    if (!CreateEx(0, nullptr, m_strCaption.c_str(), WS_POPUP | WS_CAPTION | WS_SYSMENU,
                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                  pParentWnd ? pParentWnd->m_hWnd : nullptr, 0))
        return FALSE;
    m_hPageArea = new QWidget(m_hWnd);
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
    // The buttons start with empty rectangles; LayOut gives them their places.
    const CRect none(0, 0, 0, 0);
    m_btnBack.Create("< &Back", style, none, this, ID_WIZBACK);
    m_btnNext.Create("&Next >", style, none, this, ID_WIZNEXT);
    m_btnFinish.Create("Finish", style, none, this, ID_WIZFINISH);
    m_btnCancel.Create("Cancel", style, none, this, IDCANCEL);
    auto* pLine = new QFrame(m_hWnd);
    pLine->setObjectName(QStringLiteral("wizardLine"));
    pLine->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    // The same font that SheetUnits measures, so button sizes in dialog units suit their text.
    m_hWnd->setFont(CDialogUnits::TemplateFont("MS Sans Serif", 8));
    // Comes before CentreOver, which needs the final width and height.
    LayOut();
    CentreOver(pParentWnd);
    // Starts with Finish hidden. Pages are activated later, so a page's OnSetActive can replace
    // this choice through SetWizardButtons.
    ApplyButtons(PSWIZB_BACK | PSWIZB_NEXT);
    return TRUE;
}

// As dialogs open: over the middle of the owner, or of the screen without one.
void CPropertySheet::CentreOver(CWnd* pParentWnd)
{
    QWidget* pFrame = m_hWnd->window();
    const QWidget* pOwner =
        pParentWnd && pParentWnd->m_hWnd ? pParentWnd->m_hWnd->window() : nullptr;
    const QRect area = pOwner ? pOwner->frameGeometry() : pFrame->screen()->availableGeometry();
    pFrame->move(area.center() - QPoint(pFrame->width() / 2, pFrame->height() / 2));
}

// The page area takes the largest page; the buttons sit in a row under an
// etched line, Back and Next (or Finish) side by side, then Cancel.
void CPropertySheet::LayOut()
{
    int nWidth = 0;
    int nHeight = 0;
    for (const CPropertyPage* pPage : m_pages) {
        const TDialogTemplate* pTemplate = CResourceRegistry::FindDialog(pPage->GetTemplateID());
        if (!pTemplate)
            continue;
        // Each page is measured in its own template's font, since equal dialog units give
        // different pixels in different fonts.
        const CDialogUnits units(
            CDialogUnits::TemplateFont(pTemplate->fontFace, pTemplate->pointSize));
        nWidth = std::max(nWidth, units.ToPixelsX(pTemplate->cx));
        nHeight = std::max(nHeight, units.ToPixelsY(pTemplate->cy));
    }
    const CDialogUnits units = SheetUnits();
    const int margin = units.ToPixelsX(kMargin);
    const int buttonWidth = units.ToPixelsX(kButtonWidth);
    const int buttonHeight = units.ToPixelsY(kButtonHeight);
    const int lineTop = nHeight + units.ToPixelsY(kLineGap);
    const int buttonTop = lineTop + units.ToPixelsY(kMargin);
    // Keeps the button row from being cramped under narrow pages: buttons of 75 pixels and margins
    // of 10 need at least 4 * 75 + 3 * 10 = 330.
    nWidth = std::max(nWidth, 4 * buttonWidth + 3 * margin);

    m_hPageArea->setGeometry(0, 0, nWidth, nHeight);
    if (auto* pLine = m_hWnd->findChild<QFrame*>(QStringLiteral("wizardLine")))
        pLine->setGeometry(margin, lineTop, nWidth - 2 * margin, 2);
    const int cancelLeft = nWidth - margin - buttonWidth;
    const int nextLeft = cancelLeft - margin - buttonWidth;
    m_btnCancel.MoveWindow(cancelLeft, buttonTop, buttonWidth, buttonHeight);
    m_btnNext.MoveWindow(nextLeft, buttonTop, buttonWidth, buttonHeight);
    // Finish takes the very place of Next; ApplyButtons shows one and hides the other.
    m_btnFinish.MoveWindow(nextLeft, buttonTop, buttonWidth, buttonHeight);
    m_btnBack.MoveWindow(nextLeft - buttonWidth, buttonTop, buttonWidth, buttonHeight);
    m_hWnd->window()->setFixedSize(nWidth, buttonTop + buttonHeight + margin);
}

LRESULT CPropertySheet::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == PSM_SETWIZBUTTONS) {
        ApplyButtons(static_cast<DWORD>(lParam));
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void CPropertySheet::ApplyButtons(DWORD dwFlags)
{
    if (!m_hWnd)
        return;
    // Either finish flag swaps Next for Finish. With PSWIZB_DISABLEDFINISH alone, Finish is shown
    // but cannot be pressed.
    const bool bFinish = (dwFlags & (PSWIZB_FINISH | PSWIZB_DISABLEDFINISH)) != 0;
    m_btnBack.EnableWindow((dwFlags & PSWIZB_BACK) != 0);
    m_btnNext.ShowWindow(bFinish ? SW_HIDE : SW_SHOW);
    m_btnNext.EnableWindow((dwFlags & PSWIZB_NEXT) != 0);
    m_btnFinish.ShowWindow(bFinish ? SW_SHOW : SW_HIDE);
    m_btnFinish.EnableWindow((dwFlags & PSWIZB_FINISH) != 0);
}

// Closing the window counts as pressing Cancel, so the page's OnQueryCancel may refuse it, and a
// disabled Cancel button blocks it.
void CPropertySheet::OnClose()
{
    PressButton(PSBTN_CANCEL);
}

// Keys the pages' controls leave alone reach the sheet.
BOOL CPropertySheet::DispatchEvent(QEvent* pEvent)
{
    if (pEvent->type() != QEvent::KeyPress)
        return CWnd::DispatchEvent(pEvent);
    const int key = static_cast<QKeyEvent*>(pEvent)->key();
    if (key == Qt::Key_Escape) {
        PressButton(PSBTN_CANCEL);
        return TRUE;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Enter presses whichever of Next and Finish is showing. The key is consumed even if that
        // button is disabled and nothing happens.
        PressButton(m_btnFinish.m_hWnd->isHidden() ? PSBTN_NEXT : PSBTN_FINISH);
        return TRUE;
    }
    return CWnd::DispatchEvent(pEvent);
}

void CPropertySheet::OnBack()
{
    // Going back from page 0 gives the neighbour -1, which Follow rejects.
    if (CPropertyPage* pPage = GetActivePage())
        Follow(pPage->OnWizardBack(), m_nActive - 1);
}

void CPropertySheet::OnNext()
{
    if (CPropertyPage* pPage = GetActivePage())
        Follow(pPage->OnWizardNext(), m_nActive + 1);
}

void CPropertySheet::OnFinish()
{
    CPropertyPage* pPage = GetActivePage();
    // With no active page there is nobody to object, so the sheet ends. OnKillActive is not asked
    // on this path, so a page that must store its fields at the end has to do it in
    // OnWizardFinish.
    if (!pPage || pPage->OnWizardFinish())
        EndDialog(ID_WIZFINISH);
}

void CPropertySheet::OnCancelButton()
{
    CPropertyPage* pPage = GetActivePage();
    if (!pPage || pPage->OnQueryCancel())
        EndDialog(IDCANCEL);
}

void CPropertySheet::Follow(LRESULT nAnswer, int nNeighbour)
{
    // An answer of -1 stays, 0 goes to the neighbour, and another value is the template ID of the
    // page to go to. From page 1, Next with 0 leads to 2, while the ID of page 4 leads straight to
    // 4; an ID not in the sheet gives -1 and nothing moves.
    if (nAnswer == -1)
        return;
    const int nTarget = nAnswer == 0 ? nNeighbour : IndexOfTemplate(static_cast<UINT>(nAnswer));
    // The target is checked first, so the page is asked to validate and store its fields just when
    // there is somewhere to go.
    if (!GetPage(nTarget) || !GetActivePage()->OnKillActive())
        return;
    Activate(nTarget, m_nActive);
}

int CPropertySheet::IndexOfTemplate(UINT nIDTemplate) const
{
    for (int i = 0; i < GetPageCount(); ++i) {
        if (GetPage(i)->GetTemplateID() == nIDTemplate)
            return i;
    }
    return -1;
}

BOOL CPropertySheet::Activate(int nPage, int nFrom)
{
    CPropertyPage* pPage = GetPage(nPage);
    if (!pPage || !m_hWnd)
        return FALSE;
    // Controls are built on the first visit and kept, so what was entered is still there when the
    // user returns.
    if (!pPage->m_hWnd && !pPage->BuildInto(m_hPageArea))
        return FALSE;
    if (CPropertyPage* pOld = GetPage(m_nActive); pOld && pOld != pPage && pOld->m_hWnd)
        pOld->m_hWnd->hide();
    // Set before OnSetActive, so that GetActivePage already names the new page when its handler
    // runs.
    m_nActive = nPage;
    SetWindowText(pPage->GetCaption().c_str());
    pPage->m_hWnd->show();
    if (pPage->OnSetActive())
        return TRUE;
    // The page refused, so the earlier one is shown again. Passing -1 lets that one refuse without
    // another return, which keeps two refusing pages from calling each other without end. The
    // window is tested because OnSetActive may have closed the sheet. The result is FALSE even if
    // the return succeeds.
    if (nFrom >= 0 && nFrom != nPage && m_hWnd)
        Activate(nFrom, -1);
    return FALSE;
}
