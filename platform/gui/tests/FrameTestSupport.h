// SPDX-License-Identifier: MIT
#pragma once

#include "platform/gui/CmdUI.h"
#include "platform/gui/DC.h"
#include "platform/gui/Document.h"
#include "platform/gui/FrameIds.h"
#include "platform/gui/FrameWnd.h"
#include "platform/gui/PrintInfo.h"
#include "platform/gui/ResourceRegistry.h"
#include "platform/gui/ScrollView.h"
#include "platform/gui/SingleDocTemplate.h"
#include "platform/gui/StatusBar.h"

#include <memory>
#include <set>
#include <vector>

// A small program for the frame's tests: menu 300 with a pop-up and a
// nested pop-up, two accelerators, prompts; a view that records what it is
// asked to do.
namespace frametest {

// Builds a one-document program on which tests can try command routing, menus, the status bar and
// printing. CFrameFixture installs Table as the program's resources, makes a template from the
// three test classes and opens a document, which brings up the frame and its view. Command sends
// WM_COMMAND to the frame, and whichever of frame and view handles it appends the identifier to
// its own m_commands, so a test can tell who answered.
constexpr UINT kResource = 300;
constexpr UINT kCmdOpen = 40001;   // handled by the view, rule: m_bOpenOn
constexpr UINT kCmdFrame = 40002;  // handled by the frame
constexpr UINT kCmdNested = 40003; // in the nested pop-up, handled by the view
constexpr UINT kCmdNone = 40004;   // nobody handles it

inline const TResourceTable& Table()
{
    // Built on the first call and shared by later ones. Entries with children carry the identifier
    // 0. The "Ctrl+O" after the tab is only menu text; the key itself is bound in the
    // accelerators.
    static const TResourceTable table{
        .strings = {{kResource, "Frametest\n\nFrametest"},
                    {kCmdOpen, "Opens something\nOpen"},
                    {kCmdFrame, "The frame's own"},
                    {AFX_IDS_IDLEMESSAGE, "Idle here"},
                    {AFX_IDS_PREVIEW_CLOSE, "Leave the preview\nClose"},
                    {ID_INDICATOR_CAPS, "CAP"},
                    {ID_INDICATOR_NUM, "NUM"},
                    {ID_INDICATOR_SCRL, "SCRL"}},
        .menus = {{kResource,
                   {{"&First",
                     0,
                     {{"&Open\tCtrl+O", kCmdOpen},
                      {},
                      {"&Frame", kCmdFrame},
                      {"&More", 0, {{"&Nested", kCmdNested}, {"N&one", kCmdNone}}}}},
                    {"&Second", 0, {{"E&xit", ID_APP_EXIT}}}}}},
        .accelerators = {{kResource, {{"Ctrl+O", kCmdOpen}, {"F5", kCmdFrame}}}},
    };
    return table;
}

class CTestDoc : public CDocument
{
};

class CTestView : public CScrollView
{
public:
    CTestView()
    {
        MapCommand(kCmdOpen, [this] { m_commands.push_back(kCmdOpen); });
        // Of the view's two commands only this one has an update rule, so a test can switch it off
        // through m_bOpenOn.
        MapUpdate(kCmdOpen, [this](CCmdUI* pCmdUI) { pCmdUI->Enable(m_bOpenOn); });
        MapCommand(kCmdNested, [this] { m_commands.push_back(kCmdNested); });
    }
    void OnDraw(CDC* pDC) override
    {
        // Overwritten at each drawing, so these hold the state of the latest one, on screen or on
        // paper.
        m_bLastPrinting = pDC->IsPrinting();
        m_ptLastOrigin = pDC->GetViewportOrg();
    }
    // A test that wants more than one page sets m_nPages before printing begins.
    void OnBeginPrinting(CDC*, CPrintInfo* pInfo) override { pInfo->SetMaxPage(m_nPages); }
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override
    {
        m_pagesPrinted.push_back(pInfo->m_nCurPage);
        m_bPageContextPrinting = pDC->IsPrinting();
        m_rcLastPage = pInfo->m_rectDraw;
        CView::OnPrint(pDC, pInfo);
    }

    std::vector<UINT> m_commands;
    bool m_bOpenOn = true;
    bool m_bLastPrinting = false;
    UINT m_nPages = 1;
    std::vector<UINT> m_pagesPrinted;
    CRect m_rcLastPage;
    CPoint m_ptLastOrigin;
    bool m_bPageContextPrinting = false;
};

class CTestFrame : public CFrameWnd
{
public:
    CTestFrame()
    {
        MapCommand(kCmdFrame, [this] { m_commands.push_back(kCmdFrame); });
    }
    CStatusBar m_wndStatusBar;
    std::vector<UINT> m_commands;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override
    {
        // The base goes first, as the status bar is created as a child of this frame. Returning -1
        // makes the creation of the window fail.
        if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
            return -1;
        static const UINT kPanes[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM,
                                      ID_INDICATOR_SCRL};
        // The count must match the length of kPanes.
        if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE, AFX_IDW_STATUS_BAR) ||
            !m_wndStatusBar.SetIndicators(kPanes, 4))
            return -1;
        return 0;
    }
};

// Opens the test program's one document with its frame and view.
class CFrameFixture
{
public:
    CFrameFixture()
    {
        CResourceRegistry::SetProgram(&Table);
        m_pTemplate = CSingleDocTemplate::Make<CTestDoc, CTestFrame, CTestView>(kResource);
        m_pTemplate->OpenDocumentFile(nullptr);
    }
    ~CFrameFixture()
    {
        // Reset by hand, because the member would otherwise be destroyed only after this body,
        // when the resource table is already gone.
        m_pTemplate.reset();
        CResourceRegistry::SetProgram(nullptr);
    }
    CTestFrame& Frame() { return *static_cast<CTestFrame*>(m_pTemplate->GetFrame()); }
    // The cast holds only while the active view is the test view.
    CTestView& View() { return *static_cast<CTestView*>(Frame().GetActiveView()); }
    void Command(UINT nID)
    {
        // A high word and an lParam of 0 mark the command as coming from a menu. SendMessage
        // returns after handling, so results can be checked at once. The cast keeps 16 bits,
        // enough for 40001.
        Frame().SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(nID), 0), 0);
    }

private:
    std::unique_ptr<CSingleDocTemplate> m_pTemplate;
};

} // namespace frametest
