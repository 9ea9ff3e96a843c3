// SPDX-License-Identifier: MIT
#include "platform/gui/FrameWnd.h"

#include "HelpWindow.h"
#include "platform/gui/AppPrinter.h"
#include "platform/gui/CreateContext.h"
#include "platform/gui/Document.h"
#include "platform/gui/FrameIds.h"
#include "platform/gui/Menu.h"
#include "platform/gui/QtConvert.h"
#include "platform/gui/ResourceRegistry.h"
#include "platform/gui/StatusBar.h"
#include "platform/gui/View.h"
#include "platform/gui/WinApp.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStatusTipEvent>
#include <QVBoxLayout>
#include <QWhatsThis>

namespace {

// Implements the frame window: it builds menu, shortcut keys, icon and view from one resource id,
// and routes commands. LoadFrame stores the id and creates the window hidden, OnCreate fills it,
// and InitialUpdateFrame shows it and starts the view. Create makes a bare window instead.
// OnCmdUpdate and OnCmdMsg both ask the active view first, then the frame, then the application,
// and UpdateAllCommands copies the resulting states onto the menu and key actions.
constexpr int kDefaultWidth = 720;
constexpr int kDefaultHeight = 540;

// The first field of a document string, or the whole string.
CString FirstField(const CString& str)
{
    // "Paint\nDrawing" gives "Paint"; a string without a newline is returned whole.
    const int nEnd = str.Find("\n");
    return nEnd < 0 ? str : str.Left(nEnd);
}

} // namespace

// Watches the application's events for the frame: brings every command's
// state up to date before Qt matches a key of the frame's window against its
// shortcuts, shows the prompt of a disabled menu item under the pointer (Qt
// shows only enabled ones) and puts the idle text back when the help mode
// ends.
class CFrameWnd::CEventWatcher : public QObject
{
public:
    // A filter on the application sees the events of every widget, which is why each case below
    // first checks that the event concerns this frame.
    explicit CEventWatcher(CFrameWnd* pFrame) : m_pFrame(pFrame) { qApp->installEventFilter(this); }
    ~CEventWatcher() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        if (!m_pFrame->m_hWnd)
            return false;
        switch (pEvent->type()) {
        case QEvent::ShortcutOverride: {
            auto* pWidget = qobject_cast<QWidget*>(pWatched);
            if (pWidget && pWidget->window() == m_pFrame->m_hWnd->window())
                m_pFrame->UpdateAllCommands();
            break;
        }
        case QEvent::MouseMove:
            if (auto* pMenu = qobject_cast<QMenu*>(pWatched); pMenu && IsFramesMenu(pMenu))
                ShowDisabledPrompt(pMenu, static_cast<QMouseEvent*>(pEvent)->position().toPoint());
            break;
        case QEvent::LeaveWhatsThisMode:
            if (pWatched == m_pFrame->m_hWnd->window())
                m_pFrame->ShowPrompt(CString());
            break;
        default:
            break;
        }
        // The watcher only observes: false lets the event go on to its receiver.
        return false;
    }

private:
    bool IsFramesMenu(const QObject* pMenu) const
    {
        // A submenu is a child of the menu or bar that holds it, so the walk up the parents
        // reaches the frame's widget from any depth. Menus of other windows end at null.
        for (const QObject* pUp = pMenu; pUp; pUp = pUp->parent())
            if (pUp == m_pFrame->m_hWnd)
                return true;
        return false;
    }
    void ShowDisabledPrompt(QMenu* pMenu, const QPoint& pos) const
    {
        const QAction* pAction = pMenu->actionAt(pos);
        if (pAction && !pAction->isEnabled() && !pAction->isSeparator())
            m_pFrame->ShowPrompt(FromQString(pAction->statusTip()));
    }

    CFrameWnd* m_pFrame; // not owned; outlives this
};

CFrameWnd::CFrameWnd() = default;

CFrameWnd::~CFrameWnd()
{
    // The watcher goes first because its filter reaches back into the frame, and must not run
    // while the members are being torn down.
    m_pWatcher.reset();
    m_pOwnedView.reset();
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                          CCreateContext* pContext)
{
    // Set before CreateEx, because OnCreate tests this id while the window is being made and
    // builds nothing when it is 0.
    m_nIDResource = nIDResource;
    CString strDoc;
    CResourceRegistry::LoadString(nIDResource, strDoc);
    CString strTitle = FirstField(strDoc);
    // A document titled "Untitled" and a first field "Paint" give "Untitled - Paint".
    if (pContext && pContext->m_pCurrentDoc)
        strTitle = pContext->m_pCurrentDoc->GetTitle() + " - " + strTitle;
    // WS_VISIBLE is masked out so that the frame stays hidden until InitialUpdateFrame shows it,
    // with its contents in place.
    return CreateEx(0, "FRAME", strTitle, dwDefaultStyle & ~WS_VISIBLE, CW_USEDEFAULT,
                    CW_USEDEFAULT, kDefaultWidth, kDefaultHeight,
                    pParentWnd ? pParentWnd->m_hWnd : nullptr, 0, pContext);
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // A frame made by Create paints itself and has none of this.
    if (m_nIDResource == 0)
        return 0;
    m_pLayout = new QVBoxLayout(m_hWnd);
    m_pLayout->setContentsMargins(0, 0, 0, 0);
    m_pLayout->setSpacing(0);
    LoadMenuAndKeys();
    LoadIcon();
    m_pWatcher = std::make_unique<CEventWatcher>(this);
    // This is the context LoadFrame passed to CreateEx; it may be null. A frame without a view
    // class is valid, but a view that was asked for and could not be made fails the creation with
    // -1.
    auto* pContext = static_cast<CCreateContext*>(lpCreateStruct->lpCreateParams);
    if (pContext && pContext->m_pNewViewClass && !CreateClientView(pContext))
        return -1;
    return 0;
}

void CFrameWnd::LoadMenuAndKeys()
{
    if (const auto* pItems = CResourceRegistry::FindMenu(m_nIDResource)) {
        m_pMenu = CMenu::FromTemplate(*pItems, this, m_hWnd);
        QMenuBar* pBar = m_pMenu->GetMenuBar();
        m_pLayout->setMenuBar(pBar);
        // findChildren searches all levels, so submenus refresh their items on opening as well as
        // the top menus.
        for (QMenu* pPopup : pBar->findChildren<QMenu*>())
            QObject::connect(pPopup, &QMenu::aboutToShow, pBar, [this] { UpdateAllCommands(); });
        for (QAction* pAction : m_pMenu->CommandActions()) {
            // One prompt serves both as the status bar text under the pointer and as the answer in
            // the help mode.
            const CString strPrompt = Prompt(pAction->property("commandId").toUInt());
            pAction->setStatusTip(ToQString(strPrompt));
            pAction->setWhatsThis(ToQString(strPrompt));
        }
    }
    if (const auto* pKeys = CResourceRegistry::FindAccelerators(m_nIDResource)) {
        for (const TAcceleratorTemplate& key : *pKeys) {
            // The action is a child of the window's widget and is deleted with it; m_accelerators
            // holds plain pointers, which OnDestroy clears.
            auto* pAction = new QAction(m_hWnd);
            pAction->setShortcut(QKeySequence(ToQString(key.key.c_str())));
            pAction->setShortcutContext(Qt::WindowShortcut);
            pAction->setProperty("commandId", key.id);
            // Copied by value because the lambda runs long after the loop's reference to the
            // template is gone.
            const UINT nID = key.id;
            QObject::connect(pAction, &QAction::triggered, pAction, [this, nID] {
                SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(nID), 0), 0);
            });
            m_hWnd->addAction(pAction);
            m_accelerators.push_back(pAction);
        }
    }
}

void CFrameWnd::LoadIcon()
{
    if (const std::string* pPath = CResourceRegistry::FindIcon(m_nIDResource))
        m_hWnd->window()->setWindowIcon(QIcon(ToQString(pPath->c_str())));
}

BOOL CFrameWnd::CreateClientView(CCreateContext* pContext)
{
    // m_pOwnedView owns the view, and m_pActiveView is a plain pointer to the same object. It is
    // set only after CreateView succeeds, so command routing does not reach a half-made view.
    m_pOwnedView = pContext->m_pNewViewClass();
    if (!m_pOwnedView || !m_pOwnedView->CreateView(this, pContext->m_pCurrentDoc))
        return FALSE;
    m_pActiveView = m_pOwnedView.get();
    // Index 0 keeps the view above the bars from AddBottomBar, and stretch 1 gives it the spare
    // height.
    m_pLayout->insertWidget(0, m_pActiveView->GetOuterWidget(), 1);
    return TRUE;
}

void CFrameWnd::InitialUpdateFrame(CDocument* /*pDoc*/, BOOL bMakeVisible)
{
    if (bMakeVisible)
        ShowWindow(SW_SHOW);
    ShowPrompt(CString());
    if (m_pActiveView)
        m_pActiveView->OnInitialUpdate();
    // Runs last so that the command states reflect what the view set up in OnInitialUpdate.
    UpdateAllCommands();
}

void CFrameWnd::AddBottomBar(CWnd* pBar)
{
    // Without a layout, as in a frame made by Create, or without a window of its own, the bar is
    // ignored.
    if (!m_pLayout || !pBar || !pBar->m_hWnd)
        return;
    m_pLayout->addWidget(pBar->m_hWnd);
    // The first bar added receives the messages; later ones are only stacked below it.
    if (!m_pMessageBar)
        m_pMessageBar = pBar;
}

void CFrameWnd::SetMessageText(LPCTSTR lpszText)
{
    // The message bar may be another kind of window or null; the cast then gives null and the text
    // is dropped.
    if (auto* pBar = dynamic_cast<CStatusBar*>(m_pMessageBar))
        pBar->SetPaneText(0, lpszText);
}

CString CFrameWnd::Prompt(UINT nID)
{
    CString str;
    if (nID != 0)
        CResourceRegistry::LoadString(nID, str);
    return FirstField(str);
}

void CFrameWnd::ShowPrompt(const CString& strTip)
{
    // Qt sends an empty tip when the pointer leaves an item, and that brings the idle text back.
    if (!strTip.IsEmpty()) {
        SetMessageText(strTip);
        return;
    }
    CString strIdle;
    CResourceRegistry::LoadString(AFX_IDS_IDLEMESSAGE, strIdle);
    SetMessageText(strIdle);
}

BOOL CFrameWnd::DispatchEvent(QEvent* pEvent)
{
    if (pEvent->type() == QEvent::StatusTip) {
        ShowPrompt(FromQString(static_cast<QStatusTipEvent*>(pEvent)->tip()));
        return TRUE;
    }
    return CWnd::DispatchEvent(pEvent);
}

BOOL CFrameWnd::OnCmdUpdate(CCmdUI* pCmdUI)
{
    // The first handler that answers ends the search, so the view can override the frame, and the
    // frame the application.
    if (m_pActiveView && m_pActiveView->OnCmdUpdate(pCmdUI))
        return TRUE;
    if (CWnd::OnCmdUpdate(pCmdUI))
        return TRUE;
    return AfxGetApp() && AfxGetApp()->OnCmdUpdate(pCmdUI);
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode)
{
    // The state is asked for afresh, since a command may arrive without a menu or key having been
    // refreshed. Only an explicit "disabled" stops it; a command for which no handler gives a
    // state goes on.
    CCmdUI state(nID);
    if (OnCmdUpdate(&state) && !state.m_bEnabled)
        return TRUE; // a disabled command does nothing
    // The built-in commands come last, so a view, the frame's own handlers or the application can
    // replace, for example, ID_APP_EXIT by handling it.
    BOOL bDone = (m_pActiveView && m_pActiveView->OnCmdMsg(nID, nCode)) ||
                 CWnd::OnCmdMsg(nID, nCode) || (AfxGetApp() && AfxGetApp()->OnCmdMsg(nID, nCode)) ||
                 OnStandardCommand(nID);
    // The command may have closed the window, as ID_APP_EXIT does through OnClose, and then there
    // is nothing left to refresh.
    if (m_hWnd)
        UpdateAllCommands();
    return bDone;
}

BOOL CFrameWnd::OnStandardCommand(UINT nID)
{
    switch (nID) {
    case ID_APP_EXIT:
        OnClose();
        return TRUE;
    case ID_FILE_PRINT_SETUP:
        AfxPrintSetup(this);
        return TRUE;
    case ID_HELP_FINDER:
    case ID_HELP_INDEX:
    case ID_HELP:
    case ID_DEFAULT_HELP:
        OnHelpFinder();
        return TRUE;
    case ID_CONTEXT_HELP:
        OnContextHelp();
        return TRUE;
    default:
        return FALSE;
    }
}

void CFrameWnd::UpdateCommand(QAction* pAction, UINT nID)
{
    CCmdUI state(nID);
    OnCmdUpdate(&state);
    pAction->setEnabled(state.m_bEnabled);
    // A negative m_nCheck means that no handler set a check state, so the action is left as it is
    // and does not become checkable.
    if (state.m_nCheck >= 0) {
        pAction->setCheckable(true);
        pAction->setChecked(state.m_nCheck != 0);
    }
}

void CFrameWnd::UpdateAllCommands()
{
    if (m_pMenu) {
        for (QAction* pAction : m_pMenu->CommandActions())
            UpdateCommand(pAction, pAction->property("commandId").toUInt());
    }
    for (QAction* pAction : m_accelerators)
        UpdateCommand(pAction, pAction->property("commandId").toUInt());
}

void CFrameWnd::OnHelpFinder()
{
    const CWinApp* pApp = AfxGetApp();
    if (pApp && pApp->m_pszHelpFilePath)
        CHelpWindow::Show(pApp->m_pszHelpFilePath, m_hWnd);
}

void CFrameWnd::OnContextHelp()
{
    CString strMode;
    CResourceRegistry::LoadString(AFX_IDS_HELPMODEMESSAGE, strMode);
    // This text stays until the watcher sees LeaveWhatsThisMode and restores the idle message.
    SetMessageText(strMode);
    QWhatsThis::enterWhatsThisMode();
}

void CFrameWnd::OnClose()
{
    // The view is told first, while the frame's window still exists.
    if (m_pActiveView)
        m_pActiveView->OnFrameClose();
    DestroyWindow();
}

// The menu's and the keys' widgets go with the window.
void CFrameWnd::OnDestroy()
{
    CHelpWindow::Close();
    // The watcher goes before the menu and the keys it updates, so no late event can reach actions
    // that are being deleted.
    m_pWatcher.reset();
    m_pMenu.reset();
    m_accelerators.clear();
}

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

BOOL CFrameWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                       const RECT& rect, CWnd* pParentWnd, UINT nIDIcon)
{
    // CW_USEDEFAULT in left alone, as in rectDefault, makes position and size all default.
    // Otherwise the corners become a size: (10, 20, 110, 70) gives 100 by 50 at (10, 20).
    const bool bDefault = rect.left == CW_USEDEFAULT;
    const int x = bDefault ? CW_USEDEFAULT : rect.left;
    const int y = bDefault ? CW_USEDEFAULT : rect.top;
    const int cx = bDefault ? CW_USEDEFAULT : rect.right - rect.left;
    const int cy = bDefault ? CW_USEDEFAULT : rect.bottom - rect.top;
    // Shown only once the icon and pointer tracking are in place.
    if (!CreateEx(0, lpszClassName, lpszWindowName, dwStyle & ~WS_VISIBLE & ~WS_CHILD, x, y, cx, cy,
                  pParentWnd ? pParentWnd->m_hWnd : nullptr, 0))
        return FALSE;
    // Without tracking, Qt reports pointer moves only while a button is held down.
    m_hWnd->setMouseTracking(true);
    if (const std::string* pIcon = nIDIcon ? CResourceRegistry::FindIcon(nIDIcon) : nullptr)
        m_hWnd->window()->setWindowIcon(QIcon(ToQString(pIcon->c_str())));
    if (dwStyle & WS_VISIBLE)
        ShowWindow(SW_SHOW);
    return TRUE;
}
