// SPDX-License-Identifier: MIT
#pragma once

#include "platform/base/String.h"
#include "platform/gui/CmdUI.h"
#include "platform/gui/CreateStruct.h"
#include "platform/gui/GuiTypes.h"
#include "platform/gui/NotifyHeader.h"
#include "platform/gui/Rect.h"

#include <functional>
#include <map>
#include <memory>
#include <utility>

class CFont;
class QEvent;
class QKeyEvent;
class QObject;
class QPoint;
class QSize;
class CWindowHook;

// A window object. It is separate from the Qt widget it drives (m_hWnd) and
// attaches to an existing one (SubclassWindow, SubclassDlgItem, DDX_Control)
// or creates one (CreateEx, Create). Attaching installs an event filter that
// turns Qt events into the handlers below, named after their messages. A
// handler's base version calls Default(), which hands the event on to the
// widget's own handling; an override that does not call it replaces that
// handling (a paint handler that draws everything itself, say).
//
// Commands and notifications are found by numeric id in a per-object table
// (MapCommand, MapUpdate, MapNotify), filled by the constructor of the
// class that handles them.
//
// The object may outlive its window: m_hWnd becomes null when the widget is
// destroyed (OnDestroy runs first). Destroying the object destroys a window
// it created and lets go of one it only attached to.
class CWnd
{
public:
    CWnd();
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND m_hWnd = nullptr; // the client widget; null without a window

    // The object attached to hWnd; a window nobody attached to gets a
    // temporary object that lives as long as the widget.
    static CWnd* FromHandle(HWND hWnd);
    // The object attached to hWnd, null when none is.
    static CWnd* FromHandlePermanent(HWND hWnd);

    BOOL SubclassWindow(HWND hWnd);
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
    BOOL Attach(HWND hWnd) { return SubclassWindow(hWnd); }
    HWND Detach();

    // Creates a window. A child (WS_CHILD) is made by the control factory
    // for lpszClassName ("BUTTON", "STATIC", "EDIT", ... a plain widget for
    // other names) at (x, y, nWidth, nHeight) of the parent's client area.
    // A top-level window with WS_CAPTION gets nWidth x nHeight as its client
    // size (the window manager adds the frame); one without a caption is
    // frameless and exactly nWidth x nHeight, with a 1-pixel black border of
    // its own when WS_BORDER is set. nIDorHMenu is a child's control id.
    BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                  int x, int y, int nWidth, int nHeight, HWND hWndParent, UINT nIDorHMenu,
                  void* lpParam = nullptr);
    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                CWnd* pParentWnd, UINT nID);
    // OnDestroy runs at once and m_hWnd is null on return; the widget itself
    // goes when control returns to the event loop, so a window may destroy
    // itself from its own handlers.
    virtual BOOL DestroyWindow();
    // Destroys every window that is still attached, as DestroyWindow does.
    static void DestroyAllWindows();

    void SetWindowText(LPCTSTR lpszString);
    void GetWindowText(CString& rString) const;
    int GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const;
    int GetWindowTextLength() const;
    void SetDlgItemText(int nID, LPCTSTR lpszString);
    int GetDlgItemText(int nID, CString& rString) const;

    void GetClientRect(LPRECT lpRect) const;
    // Screen coordinates of the outer rectangle (see CreateEx for frames).
    void GetWindowRect(LPRECT lpRect) const;
    void ClientToScreen(LPPOINT lpPoint) const;
    void ClientToScreen(LPRECT lpRect) const;
    void ScreenToClient(LPPOINT lpPoint) const;
    void ScreenToClient(LPRECT lpRect) const;
    // Children: parent client coordinates. Top-level windows: the screen.
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
    void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE);
    // The Z order is left alone whatever pWndInsertAfter says.
    BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
    // Makes a child at least cx x cy pixels without moving it and lets mouse
    // events through it, for items a component draws past on purpose (Qt
    // clips a child's painting to the child).
    void WidenForPainting(int cx, int cy);

    // Erasing is Qt's: the parent's background is repainted under a widget
    // that does not paint its own, whatever bErase says.
    void Invalidate(BOOL bErase = TRUE);
    void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE);
    void UpdateWindow();
    // Inside OnPaint: the region being painted; else empty. FALSE when empty.
    BOOL GetUpdateRect(LPRECT lpRect, BOOL bErase = FALSE) const;
    // Returns whether the window was visible before.
    BOOL ShowWindow(int nCmdShow);
    BOOL IsWindowVisible() const;
    // Raises the window's top-level window and gives it the keyboard focus;
    // FALSE without a window.
    BOOL SetForegroundWindow();
    // Returns whether the window was disabled before.
    BOOL EnableWindow(BOOL bEnable = TRUE);
    CWnd* SetFocus();
    static CWnd* GetFocus();
    void SetFont(CFont* pFont, BOOL bRedraw = TRUE);
    // The name a screen reader says for a control no label stands beside.
    void SetAccessibleName(LPCTSTR lpszName);

    CWnd* GetDlgItem(int nID) const;
    int GetDlgCtrlID() const;
    int SetDlgCtrlID(int nID);
    // The parent window; a top-level window's owner; null for none.
    CWnd* GetParent() const;
    DWORD GetStyle() const;

    // Posts OnTimer(nIDEvent) every nElapse ms (at least 10); the same id
    // restarts the timer. Returns nIDEvent, 0 without a window.
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, void* lpfnTimer = nullptr);
    BOOL KillTimer(UINT_PTR nIDEvent);

    // Runs WindowProc at once. PostMessage runs it from the event loop of the
    // window's thread; any thread may post, while the window exists.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // Caption null: the application's title.
    int MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption = nullptr, UINT nType = MB_OK);

    // Command routing: TRUE when nID (with notification nCode) was handled.
    virtual BOOL OnCmdMsg(UINT nID, int nCode);
    // Runs the update rule of pCmdUI->m_nID; FALSE when there is none.
    virtual BOOL OnCmdUpdate(CCmdUI* pCmdUI);

protected:
    void MapCommand(UINT nID, std::function<void()> handler, UINT nCode = BN_CLICKED);
    void MapUpdate(UINT nID, std::function<void(CCmdUI*)> rule);
    void MapNotify(UINT nID, UINT nCode, std::function<void(NMHDR*, LRESULT*)> handler);

    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // wParam: id in the low word, notification code in the high word.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // Hands the event being dispatched on to the widget's own handling.
    LRESULT Default();

    // Attaches a widget made by a subclass; it is destroyed with the object.
    // pFrame, when given, is the top-level widget around hWnd (a main
    // window with menu and status bar, say): its close box reaches OnClose,
    // and title, outer rectangle, showing and destroying apply to it.
    void SubclassOwnedWindow(HWND hWnd, QWidget* pFrame = nullptr);
    // Called once a widget is attached, before any handler runs.
    virtual void PreSubclassWindow() {}
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    // After the window is gone (m_hWnd null).
    virtual void PostNcDestroy() {}

    // Turns one Qt event of the widget into handlers; TRUE when it was
    // consumed. Classes that need further events (keys, owner drawing)
    // override it and call the base for the rest.
    virtual BOOL DispatchEvent(QEvent* pEvent);
    // The object that carries the event filter, timers and signal
    // connections of the attached window; null without a window.
    QObject* GetHookObject() const;

    virtual int OnCreate(LPCREATESTRUCT lpCreateStruct);
    virtual void OnPaint();
    virtual void OnTimer(UINT_PTR nIDEvent);
    virtual void OnLButtonDown(UINT nFlags, CPoint point);
    virtual void OnLButtonUp(UINT nFlags, CPoint point);
    virtual void OnLButtonDblClk(UINT nFlags, CPoint point);
    virtual void OnRButtonDown(UINT nFlags, CPoint point);
    virtual void OnRButtonUp(UINT nFlags, CPoint point);
    virtual void OnMouseMove(UINT nFlags, CPoint point);
    virtual void OnSize(UINT nType, int cx, int cy);
    virtual void OnSetFocus(CWnd* pOldWnd);
    virtual void OnKillFocus(CWnd* pNewWnd);
    // A key of Keys.h pressed (nChar its VK_ code; nRepCnt 1, nFlags 0);
    // GetKeyState tells the modifiers it came with.
    virtual void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    // The context-menu request: the mouse's screen point, or (-1, -1) when
    // it came from the keyboard (the Menu key, Shift+F10).
    virtual void OnContextMenu(CWnd* pWnd, CPoint point);
    // The close box of a top-level window; the base destroys the window.
    virtual void OnClose();
    virtual void OnDestroy();

private:
    friend class CWindowHook;
    void HookWidget(HWND hWnd, QWidget* pFrame, bool bOwned);
    void UnhookWidget(bool bDeferHook);
    void WindowGone(bool bFromHook);
    BOOL DispatchMouse(QEvent* pEvent);
    BOOL DispatchKey(QKeyEvent* pKey);
    BOOL Deliver(QEvent* pEvent, const std::function<void()>& handler);
    QWidget* OuterWidget() const;
    void Place(const QPoint& pos, const QSize& size);

    std::unique_ptr<CWindowHook> m_hook;
    QWidget* m_pFrame = nullptr; // the top-level frame around m_hWnd, if any
    bool m_bOwnsWindow = false;  // created here, so destroyed here too
    bool m_bTemporary = false;   // made by FromHandle; deleted with its widget
    bool* m_pbDefault = nullptr; // set by Default() for the event being dispatched
    const QEvent* m_pPaintEvent = nullptr;

    std::map<std::pair<UINT, UINT>, std::function<void()>> m_commands;
    std::map<UINT, std::function<void(CCmdUI*)>> m_updates;
    std::map<std::pair<UINT, UINT>, std::function<void(NMHDR*, LRESULT*)>> m_notifies;
};
