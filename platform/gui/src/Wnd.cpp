// SPDX-License-Identifier: MIT
#include "platform/gui/Wnd.h"

#include "KeyState.h"
#include "TopLevelFrame.h"
#include "WidgetText.h"
#include "WindowHook.h"
#include "platform/gui/ControlFactory.h"
#include "platform/gui/Font.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/QtConvert.h"
#include "platform/gui/WinApp.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <cstring>
#include <unordered_map>

namespace {

// The window map: one per process, in this shared library.
std::unordered_map<const QWidget*, CWnd*>& WindowMap()
{
    // Built on first use, so objects with static lifetime can reach the map whatever the order of
    // initialisation.
    static std::unordered_map<const QWidget*, CWnd*> map;
    return map;
}

// Qt leaves the released button out of buttons(), so OnLButtonUp gets flags without MK_LBUTTON.
// Shift with the left button held gives MK_SHIFT | MK_LBUTTON.
UINT MouseFlags(const QMouseEvent* pEvent)
{
    UINT flags = 0;
    const Qt::MouseButtons buttons = pEvent->buttons();
    const Qt::KeyboardModifiers mods = pEvent->modifiers();
    if (buttons & Qt::LeftButton)
        flags |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        flags |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        flags |= MK_MBUTTON;
    if (mods & Qt::ShiftModifier)
        flags |= MK_SHIFT;
    if (mods & Qt::ControlModifier)
        flags |= MK_CONTROL;
    return flags;
}

} // namespace

CWnd::CWnd() = default;

// An owned window is destroyed with its object; an attached one lives on without it. Handlers
// called from here are CWnd's own, since the derived part is already gone: a class that needs its
// OnDestroy must destroy the window earlier.
CWnd::~CWnd()
{
    if (m_bOwnsWindow)
        DestroyWindow();
    else
        UnhookWidget(false);
}

// Only looks in the map and creates nothing; an unknown or null handle gives null.
CWnd* CWnd::FromHandlePermanent(HWND hWnd)
{
    const auto it = WindowMap().find(hWnd);
    return it == WindowMap().end() ? nullptr : it->second;
}

// Gives an object for any non-null handle. A new temporary one enters the map, so the next call
// returns the same. It is deleted when its widget goes or when another object takes the widget
// over, so callers should not keep the pointer.
CWnd* CWnd::FromHandle(HWND hWnd)
{
    if (!hWnd)
        return nullptr;
    if (CWnd* pWnd = FromHandlePermanent(hWnd))
        return pWnd;
    auto* pTemp = new CWnd;
    pTemp->m_bTemporary = true;
    pTemp->HookWidget(hWnd, nullptr, false);
    return pTemp;
}

void CWnd::HookWidget(HWND hWnd, QWidget* pFrame, bool bOwned)
{
    // A widget has at most one object in the map. The former one lets go first, and a temporary
    // one is deleted as well because nobody else owns it.
    if (CWnd* pOld = FromHandlePermanent(hWnd); pOld && pOld != this) {
        if (pOld->m_bTemporary) {
            pOld->UnhookWidget(false);
            delete pOld;
        } else {
            pOld->UnhookWidget(false);
        }
    }
    m_hWnd = hWnd;
    m_pFrame = pFrame;
    m_bOwnsWindow = bOwned;
    m_hook = std::make_unique<CWindowHook>(this, hWnd, pFrame);
    WindowMap()[hWnd] = this;
    // Called last, so an override finds m_hWnd, the hook and the map entry already in place.
    PreSubclassWindow();
}

// Parts the object from the widget without destroying the widget. With bDeferHook the hook is
// deleted later from the event loop; otherwise it is deleted here.
void CWnd::UnhookWidget(bool bDeferHook)
{
    if (m_hook) {
        m_hook->Release();
        // The hook may be running the slot that brought us here.
        if (bDeferHook)
            m_hook.release()->deleteLater();
        // After a deferred release the pointer is already empty and this does nothing.
        m_hook.reset();
    }
    if (m_hWnd) {
        const auto it = WindowMap().find(m_hWnd);
        // The entry may by now belong to another object, which must keep it.
        if (it != WindowMap().end() && it->second == this)
            WindowMap().erase(it);
    }
    m_hWnd = nullptr;
    m_pFrame = nullptr;
    m_bOwnsWindow = false;
}

// Attaches without owning: the widget outlives this object. An object that already has a window
// refuses a second one.
BOOL CWnd::SubclassWindow(HWND hWnd)
{
    if (!hWnd || m_hWnd)
        return FALSE;
    HookWidget(hWnd, nullptr, false);
    return TRUE;
}

// Attaches as owner, so the destructor destroys the widget; pFrame, if given, is the outer widget
// that is moved, shown and deleted in its place.
void CWnd::SubclassOwnedWindow(HWND hWnd, QWidget* pFrame)
{
    HookWidget(hWnd, pFrame, true);
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    CWnd* pItem = pParent ? pParent->GetDlgItem(static_cast<int>(nID)) : nullptr;
    // The handle is passed by value, which matters: pItem may be a temporary object that
    // HookWidget deletes on the way.
    return pItem ? SubclassWindow(pItem->m_hWnd) : FALSE;
}

HWND CWnd::Detach()
{
    // Read first, because UnhookWidget clears m_hWnd.
    HWND hWnd = m_hWnd;
    UnhookWidget(false);
    return hWnd;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT& /*cs*/)
{
    return TRUE;
}

// Runs PreCreateWindow, builds the widget, hooks it, calls OnCreate and shows it, in that order.
// PreCreateWindow may change cs, so the later steps read cs and not the parameters; only the
// control id is taken from nIDorHMenu.
BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                    int x, int y, int nWidth, int nHeight, HWND hWndParent, UINT nIDorHMenu,
                    void* lpParam)
{
    if (m_hWnd)
        return FALSE;
    CREATESTRUCT cs{lpParam, hWndParent, nHeight,        nWidth,        y,
                    x,       dwStyle,    lpszWindowName, lpszClassName, dwExStyle};
    if (!PreCreateWindow(cs))
        return FALSE;
    const QString title = ToQString(cs.lpszName);
    if (cs.style & WS_CHILD) {
        if (!cs.hwndParent)
            return FALSE;
        TDialogItemTemplate item{cs.lpszClass ? cs.lpszClass : "",
                                 static_cast<int>(nIDorHMenu),
                                 cs.lpszName ? cs.lpszName : "",
                                 0,
                                 0,
                                 0,
                                 0,
                                 cs.style,
                                 cs.dwExStyle};
        QWidget* pWidget = CControlFactory::Create(item, cs.hwndParent);
        // A class name the factory cannot serve gives a bare widget. Style and id are stored by
        // hand so that GetStyle and GetDlgItem work on it.
        if (!pWidget) {
            pWidget = new QWidget(cs.hwndParent);
            CControlFactory::SetStyle(pWidget, cs.style);
            CControlFactory::SetId(pWidget, item.id);
        }
        pWidget->setGeometry(cs.x, cs.y, cs.cx, cs.cy);
        HookWidget(pWidget, nullptr, true);
    } else {
        // WS_CAPTION consists of two bits, one of them WS_BORDER. Comparing with the whole value
        // keeps a merely bordered window from counting as captioned.
        auto* pFrame = new CTopLevelFrame(cs.hwndParent, (cs.style & WS_CAPTION) == WS_CAPTION,
                                          (cs.style & WS_BORDER) != 0);
        pFrame->setWindowTitle(title);
        // The style belongs on the client, because that is the widget m_hWnd names and GetStyle
        // reads.
        CControlFactory::SetStyle(pFrame->Client(), cs.style);
        // CW_USEDEFAULT in x leaves y unused too, and in cx it leaves cy unused.
        if (cs.x != CW_USEDEFAULT)
            pFrame->move(cs.x, cs.y);
        if (cs.cx != CW_USEDEFAULT)
            pFrame->resize(cs.cx, cs.cy);
        HookWidget(pFrame->Client(), pFrame, true);
    }
    // The window is hooked but not yet shown, so OnCreate can add children unseen. On -1
    // DestroyWindow undoes the creation, which also runs OnDestroy.
    if (OnCreate(&cs) == -1) {
        DestroyWindow();
        return FALSE;
    }
    if (cs.style & WS_VISIBLE)
        ShowWindow(SW_SHOW);
    return TRUE;
}

// Always adds WS_CHILD, so without a parent CreateEx fails unless PreCreateWindow changes that.
// The rectangle becomes position and size: left 10 and right 110 give a width of 100.
BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID)
{
    const CRect rc(rect);
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rc.left, rc.top,
                    rc.Width(), rc.Height(), pParentWnd ? pParentWnd->m_hWnd : nullptr, nID);
}

// The widget that stands for the whole window: the frame where there is one, else the window's own
// widget.
QWidget* CWnd::OuterWidget() const
{
    return m_pFrame ? m_pFrame : m_hWnd;
}

BOOL CWnd::DestroyWindow()
{
    if (!m_hWnd)
        return FALSE;
    // All that is needed later is fetched now: WindowGone may end in the deletion of this object,
    // so no member may be touched after it. The guarded pointer turns null if a handler deletes
    // the widget.
    QPointer<QWidget> pOuter = OuterWidget();
    const QList<QWidget*> descendants = m_hWnd->findChildren<QWidget*>();
    WindowGone(false);
    // The parent's OnDestroy has run by now; its descendants follow. Their addresses are only
    // looked up in the map, so a child deleted meanwhile is not dereferenced.
    for (QWidget* pChild : descendants) {
        if (CWnd* pWnd = FromHandlePermanent(pChild))
            pWnd->WindowGone(false);
    }
    if (pOuter) {
        pOuter->hide();
        // Deferred because this call may come from an event of that same widget, such as OnClose.
        pOuter->deleteLater();
    }
    return TRUE;
}

void CWnd::DestroyAllWindows()
{
    // Destroying a window lets go of its children too: look again each time.
    while (!WindowMap().empty()) {
        const auto [pWidget, pWnd] = *WindowMap().begin();
        pWnd->DestroyWindow();
        // DestroyWindow does nothing for an object without a window; its entry then has to go by
        // hand, or the loop would never end. pWnd may be deleted by now and is only compared.
        if (const auto it = WindowMap().find(pWidget);
            it != WindowMap().end() && it->second == pWnd)
            WindowMap().erase(it);
    }
}

// The widget is going: the last handler, then the object lets go of it.
void CWnd::WindowGone(bool bFromHook)
{
    // Once the object has let go, a further report of the same end is ignored.
    if (!m_hWnd)
        return;
    // Stops timers and events before OnDestroy, so none reaches a window that is being taken down.
    if (m_hook)
        m_hook->Release();
    OnDestroy();
    // Both answers are taken before PostNcDestroy, in which a derived class may delete the object.
    const bool bMain = AfxGetApp() && AfxGetApp()->m_pMainWnd == this;
    const bool bTemporary = m_bTemporary;
    UnhookWidget(bFromHook);
    PostNcDestroy();
    // The end of the main window ends the event loop that CWinApp::Run started.
    if (bMain)
        QCoreApplication::exit(0);
    if (bTemporary)
        delete this;
}

// Serves as context object for connections that capture this window object; Release cuts those
// that come from the widget. Null without a window.
QObject* CWnd::GetHookObject() const
{
    return m_hook.get();
}

// For a framed window the text goes to the frame, whose title is the one on the screen.
void CWnd::SetWindowText(LPCTSTR lpszString)
{
    if (m_hWnd)
        SetWidgetText(m_pFrame ? m_pFrame : m_hWnd, ToQString(lpszString));
}

void CWnd::GetWindowText(CString& rString) const
{
    rString = m_hWnd ? FromQString(WidgetText(m_pFrame ? m_pFrame : m_hWnd)) : CString();
}

// nMaxCount includes the closing zero: with 5, "window" is stored as "wind" and 4 is returned.
// With 0 or less the buffer is not touched.
int CWnd::GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const
{
    if (nMaxCount <= 0)
        return 0;
    CString text;
    GetWindowText(text);
    const int n = std::min(text.GetLength(), nMaxCount - 1);
    std::memcpy(lpszStringBuf, text.c_str(), static_cast<std::size_t>(n));
    lpszStringBuf[n] = '\0';
    return n;
}

// The closing zero is not counted, so a buffer for GetWindowText needs one more.
int CWnd::GetWindowTextLength() const
{
    CString text;
    GetWindowText(text);
    return text.GetLength();
}

void CWnd::SetDlgItemText(int nID, LPCTSTR lpszString)
{
    if (CWnd* pItem = GetDlgItem(nID))
        pItem->SetWindowText(lpszString);
}

int CWnd::GetDlgItemText(int nID, CString& rString) const
{
    CWnd* pItem = GetDlgItem(nID);
    // Cleared first, so an unknown id gives an empty string and 0 instead of the caller's old
    // text.
    rString = CString();
    if (pItem)
        pItem->GetWindowText(rString);
    return rString.GetLength();
}

void CWnd::GetClientRect(LPRECT lpRect) const
{
    *lpRect = m_hWnd ? CRect(0, 0, m_hWnd->width(), m_hWnd->height()) : CRect();
}

void CWnd::GetWindowRect(LPRECT lpRect) const
{
    if (!m_hWnd) {
        *lpRect = CRect();
        return;
    }
    const QWidget* pOuter = OuterWidget();
    // For a top-level window pos() includes the window manager's frame. A child's position is
    // relative to its parent and must be mapped to the screen.
    const QPoint topLeft = pOuter->isWindow() ? pOuter->pos() : pOuter->mapToGlobal(QPoint(0, 0));
    *lpRect = CRect(FromQPoint(topLeft), CSize(pOuter->width(), pOuter->height()));
}

// Without a window the point stays as it is.
void CWnd::ClientToScreen(LPPOINT lpPoint) const
{
    if (m_hWnd)
        *lpPoint = FromQPoint(m_hWnd->mapToGlobal(ToQPoint(*lpPoint)));
}

// Maps the top left corner and shifts the rectangle by the difference, so the size is kept: if
// (10, 20) maps to (110, 220), then (10, 20)-(30, 50) becomes (110, 220)-(130, 250).
void CWnd::ClientToScreen(LPRECT lpRect) const
{
    CRect rc(*lpRect);
    CPoint topLeft = rc.TopLeft();
    ClientToScreen(&topLeft);
    rc.OffsetRect(topLeft.x - rc.left, topLeft.y - rc.top);
    *lpRect = rc;
}

void CWnd::ScreenToClient(LPPOINT lpPoint) const
{
    if (m_hWnd)
        *lpPoint = FromQPoint(m_hWnd->mapFromGlobal(ToQPoint(*lpPoint)));
}

// The reverse of ClientToScreen, again by moving the top left corner and keeping the size.
void CWnd::ScreenToClient(LPRECT lpRect) const
{
    CRect rc(*lpRect);
    CPoint topLeft = rc.TopLeft();
    ScreenToClient(&topLeft);
    rc.OffsetRect(topLeft.x - rc.left, topLeft.y - rc.top);
    *lpRect = rc;
}

// The position is relative to the parent for a child and in screen coordinates for a top-level
// window.
void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint)
{
    if (!m_hWnd)
        return;
    Place(QPoint(x, y), QSize(nWidth, nHeight));
    if (bRepaint)
        Invalidate();
}

// A top-level window's position is that of its frame, as GetWindowRect
// reports it; its size is Qt's (the client size when the window manager
// adds a frame).
void CWnd::Place(const QPoint& pos, const QSize& size)
{
    QWidget* pOuter = OuterWidget();
    // setGeometry would place the inside of a top-level window, without the window manager's
    // frame; move places the frame.
    if (pOuter->isWindow()) {
        pOuter->move(pos);
        pOuter->resize(size);
    } else {
        pOuter->setGeometry(QRect(pos, size));
    }
}

void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint)
{
    const CRect rc(*lpRect);
    MoveWindow(rc.left, rc.top, rc.Width(), rc.Height(), bRepaint);
}

// A flag keeps the present value: SWP_NOMOVE with 200 and 100 changes only the size. The stacking
// order is not changed.
BOOL CWnd::SetWindowPos(const CWnd* /*pWndInsertAfter*/, int x, int y, int cx, int cy, UINT nFlags)
{
    if (!m_hWnd)
        return FALSE;
    QWidget* pOuter = OuterWidget();
    const QPoint pos = (nFlags & SWP_NOMOVE) ? pOuter->pos() : QPoint(x, y);
    const QSize size = (nFlags & SWP_NOSIZE) ? pOuter->size() : QSize(cx, cy);
    Place(pos, size);
    return TRUE;
}

void CWnd::WidenForPainting(int cx, int cy)
{
    if (!m_hWnd)
        return;
    // Grows but never shrinks: a widget 80 wide stays so for a cx of 50. The larger area may cover
    // neighbours, so the mouse is let through.
    m_hWnd->resize(std::max(cx, m_hWnd->width()), std::max(cy, m_hWnd->height()));
    m_hWnd->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void CWnd::Invalidate(BOOL /*bErase*/)
{
    // Only asks for a paint later; Qt merges several requests into one.
    if (m_hWnd)
        m_hWnd->update();
}

void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase)
{
    if (!lpRect)
        Invalidate(bErase);
    else if (m_hWnd)
        m_hWnd->update(ToQRect(*lpRect));
}

// Paints before it returns, unlike Invalidate.
void CWnd::UpdateWindow()
{
    if (m_hWnd && m_hWnd->isVisible())
        m_hWnd->repaint();
}

// Has an answer only while DispatchEvent delivers a paint event; at other times the rectangle is
// empty and the result FALSE. lpRect may be null.
BOOL CWnd::GetUpdateRect(LPRECT lpRect, BOOL /*bErase*/) const
{
    const auto* pPaint = static_cast<const QPaintEvent*>(m_pPaintEvent);
    const CRect rc = pPaint ? FromQRect(pPaint->rect()) : CRect();
    if (lpRect)
        *lpRect = rc;
    return !rc.IsRectEmpty();
}

// Returns whether the window was visible before, not whether the call worked. Commands without a
// case of their own simply show it.
BOOL CWnd::ShowWindow(int nCmdShow)
{
    if (!m_hWnd)
        return FALSE;
    QWidget* pOuter = OuterWidget();
    const BOOL bWasVisible = pOuter->isVisible();
    switch (nCmdShow) {
    case SW_HIDE:
        pOuter->hide();
        break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
        pOuter->showMinimized();
        break;
    case SW_SHOWMAXIMIZED:
        pOuter->showMaximized();
        break;
    default:
        pOuter->show();
        break;
    }
    return bWasVisible;
}

BOOL CWnd::SetForegroundWindow()
{
    if (!m_hWnd)
        return FALSE;
    // For a child this is the top-level window it sits in.
    QWidget* pWindow = OuterWidget()->window();
    pWindow->raise();
    pWindow->activateWindow();
    return TRUE;
}

BOOL CWnd::IsWindowVisible() const
{
    return m_hWnd && OuterWidget()->isVisible();
}

BOOL CWnd::EnableWindow(BOOL bEnable)
{
    if (!m_hWnd)
        return FALSE;
    // Read before the change, as the result tells the former state. A client follows its frame,
    // since Qt disables children with their parent.
    const BOOL bWasDisabled = !m_hWnd->isEnabled();
    OuterWidget()->setEnabled(bEnable != 0);
    return bWasDisabled;
}

CWnd* CWnd::SetFocus()
{
    // Asked before the focus moves. The result is null if no widget had the focus, and may be a
    // temporary object.
    CWnd* pOld = GetFocus();
    if (m_hWnd)
        m_hWnd->setFocus(Qt::OtherFocusReason);
    return pOld;
}

CWnd* CWnd::GetFocus()
{
    return FromHandle(QApplication::focusWidget());
}

void CWnd::SetFont(CFont* pFont, BOOL bRedraw)
{
    if (!m_hWnd || !pFont)
        return;
    m_hWnd->setFont(pFont->GetQFont());
    if (bRedraw)
        Invalidate();
}

void CWnd::SetAccessibleName(LPCTSTR lpszName)
{
    if (m_hWnd)
        m_hWnd->setAccessibleName(ToQString(lpszName));
}

// Searches direct children only, and the first with the id wins. A child without an object gets a
// temporary one from FromHandle.
CWnd* CWnd::GetDlgItem(int nID) const
{
    if (!m_hWnd)
        return nullptr;
    for (QWidget* pChild : m_hWnd->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (CControlFactory::IdOf(pChild) == nID)
            return FromHandle(pChild);
    }
    return nullptr;
}

int CWnd::GetDlgCtrlID() const
{
    return m_hWnd ? CControlFactory::IdOf(m_hWnd) : 0;
}

int CWnd::SetDlgCtrlID(int nID)
{
    const int old = GetDlgCtrlID();
    if (m_hWnd)
        CControlFactory::SetId(m_hWnd, nID);
    return old;
}

CWnd* CWnd::GetParent() const
{
    if (!m_hWnd)
        return nullptr;
    // Starts from the outer widget; the parent of a client would just be its own frame.
    return FromHandle(OuterWidget()->parentWidget());
}

DWORD CWnd::GetStyle() const
{
    return m_hWnd ? CControlFactory::StyleOf(m_hWnd) : 0;
}

// The callback parameter is ignored: each tick arrives in OnTimer. Without a window the result is
// 0.
UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, void* /*lpfnTimer*/)
{
    return m_hook ? m_hook->StartTimer(nIDEvent, nElapse) : 0;
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent)
{
    return m_hook && m_hook->StopTimer(nIDEvent);
}

// Runs the handler directly and returns its result, in contrast to PostMessage.
LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return WindowProc(message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!m_hook)
        return FALSE;
    // Runs from the event loop after the present handler has returned. With the hook as context,
    // the message is dropped if the hook is deleted first, as after Detach.
    QTimer::singleShot(0, m_hook.get(),
                       [this, message, wParam, lParam] { WindowProc(message, wParam, lParam); });
    return TRUE;
}

int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType)
{
    return AfxShowMessageBox(this, lpszText, lpszCaption, nType);
}

// Commands and notifications go to their tables first; what they do not handle, and every other
// message, goes on to DefWindowProc. A handled command gives 0, a handled notification what its
// handler stored in result.
LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    switch (message) {
    case WM_COMMAND:
        if (OnCommand(wParam, lParam))
            return 0;
        break;
    case WM_NOTIFY:
        if (OnNotify(wParam, lParam, &result))
            return result;
        break;
    default:
        break;
    }
    return DefWindowProc(message, wParam, lParam);
}

LRESULT CWnd::DefWindowProc(UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    return 0;
}

// The low word is the command id, the high word the code: MAKEWPARAM(IDOK, BN_CLICKED) looks up
// the pair IDOK and BN_CLICKED.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM /*lParam*/)
{
    return OnCmdMsg(LOWORD(wParam), HIWORD(wParam));
}

BOOL CWnd::OnNotify(WPARAM /*wParam*/, LPARAM lParam, LRESULT* pResult)
{
    auto* pHeader = reinterpret_cast<NMHDR*>(lParam);
    if (!pHeader)
        return FALSE;
    // Both id and code must match. The code is compared in full, not cut to 16 bits as for
    // commands.
    const auto it = m_notifies.find({static_cast<UINT>(pHeader->idFrom), pHeader->code});
    if (it == m_notifies.end())
        return FALSE;
    it->second(pHeader, pResult);
    return TRUE;
}

BOOL CWnd::OnCmdMsg(UINT nID, int nCode)
{
    // Cut to 16 bits as in MapCommand, because a code that came in a WPARAM has only those: -1 is
    // looked up as 0xFFFF.
    const auto it = m_commands.find({nID, static_cast<UINT>(nCode) & 0xFFFF});
    if (it == m_commands.end())
        return FALSE;
    CCmdUI state(nID);
    // The update rule is asked at the moment of the command, so a stale menu or button cannot run
    // a disabled one. Without a rule the command runs.
    if (OnCmdUpdate(&state) && !state.m_bEnabled)
        return TRUE; // a disabled command does nothing
    it->second();
    return TRUE;
}

BOOL CWnd::OnCmdUpdate(CCmdUI* pCmdUI)
{
    const auto it = m_updates.find(pCmdUI->m_nID);
    if (it == m_updates.end())
        return FALSE;
    it->second(pCmdUI);
    return TRUE;
}

// Mapping the same id and code again replaces the former handler.
void CWnd::MapCommand(UINT nID, std::function<void()> handler, UINT nCode)
{
    m_commands[{nID, nCode & 0xFFFF}] = std::move(handler);
}

void CWnd::MapUpdate(UINT nID, std::function<void(CCmdUI*)> rule)
{
    m_updates[nID] = std::move(rule);
}

void CWnd::MapNotify(UINT nID, UINT nCode, std::function<void(NMHDR*, LRESULT*)> handler)
{
    m_notifies[{nID, nCode}] = std::move(handler);
}

// Tells the Deliver call now running to leave the event to Qt. Outside of one it has no effect.
LRESULT CWnd::Default()
{
    if (m_pbDefault)
        *m_pbDefault = true;
    return 0;
}

// Runs a handler for the event; TRUE (consumed) unless the handler asked
// for the default handling.
BOOL CWnd::Deliver(QEvent* /*pEvent*/, const std::function<void()>& handler)
{
    bool bDefault = false;
    // Handlers can nest, for instance when one opens a modal dialog. Restoring the outer pointer
    // keeps an inner Default from answering for the outer event.
    bool* pbOuter = m_pbDefault;
    m_pbDefault = &bDefault;
    handler();
    m_pbDefault = pbOuter;
    return !bDefault;
}

// A button without a handler here, such as the middle one, returns FALSE and stays with Qt.
BOOL CWnd::DispatchMouse(QEvent* pEvent)
{
    auto* pMouse = static_cast<QMouseEvent*>(pEvent);
    const CPoint point = FromQPoint(pMouse->position().toPoint());
    const UINT flags = MouseFlags(pMouse);
    const Qt::MouseButton button = pMouse->button();
    switch (pEvent->type()) {
    case QEvent::MouseButtonPress:
        if (button == Qt::LeftButton)
            return Deliver(pEvent, [&] { OnLButtonDown(flags, point); });
        if (button == Qt::RightButton)
            return Deliver(pEvent, [&] { OnRButtonDown(flags, point); });
        return FALSE;
    case QEvent::MouseButtonRelease:
        if (button == Qt::LeftButton)
            return Deliver(pEvent, [&] { OnLButtonUp(flags, point); });
        if (button == Qt::RightButton)
            return Deliver(pEvent, [&] { OnRButtonUp(flags, point); });
        return FALSE;
    case QEvent::MouseButtonDblClick:
        if (button == Qt::LeftButton)
            return Deliver(pEvent, [&] { OnLButtonDblClk(flags, point); });
        return FALSE;
    default:
        // DispatchEvent sends only four types here, so what is left is a move.
        return Deliver(pEvent, [&] { OnMouseMove(flags, point); });
    }
}

BOOL CWnd::DispatchEvent(QEvent* pEvent)
{
    switch (pEvent->type()) {
    case QEvent::Paint: {
        // Kept and put back so that GetUpdateRect is right again after a nested paint.
        const QEvent* pOuter = m_pPaintEvent;
        m_pPaintEvent = pEvent;
        const BOOL bDone = Deliver(pEvent, [this] { OnPaint(); });
        m_pPaintEvent = pOuter;
        return bDone;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        return DispatchMouse(pEvent);
    case QEvent::Resize:
        // Size and focus handlers only get told: FALSE lets Qt do its own work as well.
        OnSize(SIZE_RESTORED, m_hWnd->width(), m_hWnd->height());
        return FALSE;
    case QEvent::FocusIn:
        OnSetFocus(nullptr);
        return FALSE;
    case QEvent::FocusOut:
        OnKillFocus(nullptr);
        return FALSE;
    case QEvent::KeyPress:
        return DispatchKey(static_cast<QKeyEvent*>(pEvent));
    case QEvent::ContextMenu: {
        const auto* pMenu = static_cast<QContextMenuEvent*>(pEvent);
        // A menu asked for by keyboard has no mouse position and is reported as (-1, -1).
        const CPoint point = pMenu->reason() == QContextMenuEvent::Mouse
                                 ? FromQPoint(pMenu->globalPos())
                                 : CPoint(-1, -1);
        return Deliver(pEvent, [&] { OnContextMenu(this, point); });
    }
    case QEvent::Close:
        // A handled close is marked ignored, or Qt would go on to close the widget itself. An
        // OnClose that calls Default leaves the closing to Qt.
        if (Deliver(pEvent, [this] { OnClose(); })) {
            pEvent->ignore();
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

int CWnd::OnCreate(LPCREATESTRUCT /*lpCreateStruct*/)
{
    return 0;
}

void CWnd::OnPaint()
{
    // Lets the Qt widget paint itself. An override that does not call Default replaces that
    // painting entirely.
    Default();
}

void CWnd::OnTimer(UINT_PTR /*nIDEvent*/) {}

void CWnd::OnLButtonDown(UINT /*nFlags*/, CPoint /*point*/)
{
    // Without this the press would count as consumed and a Qt control would not react; the other
    // mouse and key handlers do the same.
    Default();
}

void CWnd::OnLButtonUp(UINT /*nFlags*/, CPoint /*point*/)
{
    Default();
}

void CWnd::OnLButtonDblClk(UINT /*nFlags*/, CPoint /*point*/)
{
    Default();
}

void CWnd::OnRButtonDown(UINT /*nFlags*/, CPoint /*point*/)
{
    Default();
}

void CWnd::OnRButtonUp(UINT /*nFlags*/, CPoint /*point*/)
{
    Default();
}

void CWnd::OnMouseMove(UINT /*nFlags*/, CPoint /*point*/)
{
    Default();
}

void CWnd::OnSize(UINT /*nType*/, int /*cx*/, int /*cy*/) {}

void CWnd::OnSetFocus(CWnd* /*pOldWnd*/) {}

void CWnd::OnKillFocus(CWnd* /*pNewWnd*/) {}

void CWnd::OnKeyDown(UINT /*nChar*/, UINT /*nRepCnt*/, UINT /*nFlags*/)
{
    Default();
}

void CWnd::OnContextMenu(CWnd* /*pWnd*/, CPoint /*point*/)
{
    Default();
}

BOOL CWnd::DispatchKey(QKeyEvent* pKey)
{
    const UINT nChar = VirtualKeyOf(pKey->key());
    // A key without a virtual key code goes to Qt unseen by OnKeyDown.
    if (nChar == 0)
        return FALSE;
    // Must stay alive until Deliver returns, so that it spans the handler.
    const CKeyStateScope state(pKey->modifiers());
    return Deliver(pKey, [&] { OnKeyDown(nChar, 1, 0); });
}

// An override can refuse the close by returning without calling this or Default.
void CWnd::OnClose()
{
    DestroyWindow();
}

void CWnd::OnDestroy() {}
