// SPDX-License-Identifier: MIT
#pragma once

#include "platform/base/Types.h"
#include "platform/gui/Size.h"

class CSettings;
class CWnd;

// A main window's size and place between runs, kept in the settings under
// lpszSection, lpszEntry, and its first size when there is none: no larger
// than the screen it opens on.
class CWindowPlacement
{
public:
    // Before the window is first shown. A saved placement off every screen
    // is brought back onto one.
    static void Restore(CWnd* pWnd, const CSettings& settings, LPCTSTR lpszSection,
                        LPCTSTR lpszEntry);
    static void Save(const CWnd* pWnd, CSettings& settings, LPCTSTR lpszSection, LPCTSTR lpszEntry);

    // The first size: wanted, made smaller where the screen's free area
    // (available) leaves no room beside it for the window manager's frame.
    static CSize FitToScreen(CSize wanted, CSize available);
};
