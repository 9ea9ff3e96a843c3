// SPDX-License-Identifier: MIT
#pragma once

#include "platform/gui/Bitmap.h"
#include "platform/gui/DC.h"
#include "platform/gui/Font.h"
#include "platform/gui/FrameWnd.h"
#include "setup/core/SetupPrompt.h"
#include "setup/core/SetupScript.h"

#include <array>
#include <memory>

// The painted start window: the background picture with up to four options
// drawn on it in Arial 24, grey, and red while the pointer is over one. A
// click starts the option. Everything the window shows is copied from
// m_dcMem, where the options are drawn.
class CMainFrame : public CFrameWnd
{
public:
    static constexpr int kOptions = 4;
    static constexpr COLORREF kNormal = RGB(153, 153, 153);
    static constexpr COLORREF kHighlighted = RGB(255, 0, 0);

    // Neither is owned; both outlive the window. The prompt tells when the
    // configure command cannot start.
    CMainFrame(CSetupScript& script, CSetupPrompt& prompt);
    ~CMainFrame() override;

    // The visible overlapped window at the default place, with the program's
    // icon and no title of its own (the paint sets it).
    BOOL CreateFrame();
    // Sets the option texts and rectangles and draws the options.
    void LayoutOptions();
    // nIndex -1 draws nothing.
    void DrawOption(int nIndex, BOOL bHighlighted);

    int m_nHover = -1; // option under the pointer; -1 for none
    std::array<CString, kOptions> m_strOption;
    std::array<CRect, kOptions> m_rcOption; // client pixels; the text's top-left corner
    std::unique_ptr<CFont> m_pFont;
    CDC m_dcMem; // the background with the options drawn on it

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnPaint() override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;

private:
    void RunInstallWizard();
    void ShowNotes();
    void Configure();
    CString Title() const;

    CSetupScript& m_script;
    CSetupPrompt& m_prompt;

    CBitmap m_bmpBackground; // selected in m_dcMem for the window's life
    // The picture as loaded, without options: an option is redrawn on it, so
    // the soft edges of the letters never pile up colour over repeated hovers.
    CBitmap m_bmpClean;
    CDC m_dcClean;
};
