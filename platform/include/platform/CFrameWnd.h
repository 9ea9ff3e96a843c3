#pragma once

#include "platform/CWnd.h"

// A top-level frame window without menu, tool bar or status bar: what it
// shows is its own painting. With a caption, the size PreCreateWindow gives
// is the client size (the window manager adds its frame around it). The
// pointer is tracked, so OnMouseMove also runs while no button is down.
class CFrameWnd : public CWnd
{
public:
    // rectDefault leaves position and size to the platform (and to
    // PreCreateWindow).
    static const CRect rectDefault;

    // nIDIcon, when not 0, is the icon of the resource search the window
    // shows in its caption and task bar.
    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
                const RECT& rect = rectDefault, CWnd* pParentWnd = nullptr, UINT nIDIcon = 0);
};
