// SPDX-License-Identifier: MIT
#pragma once

#include "platform/gui/Wnd.h"

#include <memory>
#include <vector>

class CCmdUI;
class CDocument;
class CMenu;
class CView;
class QAction;
class QVBoxLayout;
struct CCreateContext;

// A top-level frame, made one of two ways:
// - LoadFrame: menu bar, accelerators, icon and caption from resource
//   nIDResource, the view as its client and any bars at the bottom;
// - Create: no menu, tool bar or status bar; what it shows is its own
//   painting. With a caption, the size PreCreateWindow gives is the client
//   size (the window manager adds its frame around it). The pointer is
//   tracked, so OnMouseMove also runs while no button is down.
//
// Commands (from the menu, the accelerators, SendMessage) go to the view,
// then to the frame's own table, then to the application, then to the
// frame's standard handlers (Exit, Print Setup, the help commands). The
// update rules along the same route decide whether a command runs and set
// every item and accelerator before a menu shows and before a shortcut is
// matched, so a disabled command's key does nothing.
class CFrameWnd : public CWnd
{
public:
    // rectDefault leaves position and size to the platform (and to
    // PreCreateWindow).
    static const CRect rectDefault;

    CFrameWnd();
    ~CFrameWnd() override;

    // nIDIcon, when not 0, is the icon of the resource search the window
    // shows in its caption and task bar.
    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
                const RECT& rect = rectDefault, CWnd* pParentWnd = nullptr, UINT nIDIcon = 0);

    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
    // Shows the frame and runs the view's first update.
    void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);

    CView* GetActiveView() const { return m_pActiveView; }
    CMenu* GetMenu() const { return m_pMenu.get(); }
    // The menu bar shows changes at once; kept for the callers' sake.
    void DrawMenuBar() {}

    // Pane 0 of the status bar, until the next menu prompt or idle text.
    void SetMessageText(LPCTSTR lpszText);
    // Puts a bar (the status bar) at the bottom of the frame.
    void AddBottomBar(CWnd* pBar);

    BOOL OnCmdMsg(UINT nID, int nCode) override;
    BOOL OnCmdUpdate(CCmdUI* pCmdUI) override;
    // The status-bar prompt of a command: its string's text before any "\n".
    static CString Prompt(UINT nID);
    // Refreshes the state of every menu item and accelerator.
    void UpdateAllCommands();
    // The shortcut actions of the accelerator table.
    const std::vector<QAction*>& GetAccelerators() const { return m_accelerators; }

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    BOOL DispatchEvent(QEvent* pEvent) override;
    void OnClose() override;
    void OnDestroy() override;

    void OnHelpFinder();
    void OnContextHelp();

private:
    class CEventWatcher;

    BOOL CreateClientView(CCreateContext* pContext);
    void LoadMenuAndKeys();
    void LoadIcon();
    void UpdateCommand(QAction* pAction, UINT nID);
    BOOL OnStandardCommand(UINT nID);
    void ShowPrompt(const CString& strTip);

    UINT m_nIDResource = 0;
    std::unique_ptr<CMenu> m_pMenu;
    std::vector<QAction*> m_accelerators; // owned by Qt through the window
    std::unique_ptr<CView> m_pOwnedView;
    CView* m_pActiveView = nullptr;
    CWnd* m_pMessageBar = nullptr; // not owned: the first bar added
    QVBoxLayout* m_pLayout = nullptr;
    std::unique_ptr<CEventWatcher> m_pWatcher;
};
