// SPDX-License-Identifier: MIT
#pragma once

#include "platform/gui/Colors.h"
#include "platform/gui/Wnd.h"

#include <QWidget>
#include <memory>

// A top-level widget to put the controls under test in, with a window
// object so that controls can be created as its children. A hidden host
// paints only when a test renders it.
class CControlHost
{
public:
    explicit CControlHost(int nWidth = 400, int nHeight = 300, bool bShow = true);
    ~CControlHost();
    CControlHost(const CControlHost&) = delete;
    CControlHost& operator=(const CControlHost&) = delete;

    QWidget* Widget() const { return m_pWidget.get(); }
    CWnd* Window() { return &m_wnd; }
    // Makes a child item of the class ("STATIC", "BUTTON") with the text and
    // attaches rControl to it; the item goes with the host.
    void AddChild(CWnd& rControl, const char* pszClass, const char* pszText, const CRect& rc,
                  DWORD dwStyle, UINT nID);

private:
    std::unique_ptr<QWidget> m_pWidget;
    CWnd m_wnd;
};

// The host's background colour.
constexpr COLORREF kHostBack = RGB(212, 208, 200);
