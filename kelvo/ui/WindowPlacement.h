// SPDX-License-Identifier: MIT
#pragma once

#include <QSize>

class CSettings;
class QWidget;

// The main window's size and place between runs ("Settings": "Window"), and
// its first size when there is none: no larger than the screen it opens on.
class CWindowPlacement
{
public:
    // Before the window is first shown. A saved placement off every screen
    // is brought back onto one.
    static void Restore(QWidget* pWindow, const CSettings& settings);
    static void Save(const QWidget* pWindow, CSettings& settings);

    // The first size: wanted, made smaller where the screen's free area
    // (available) leaves no room beside it for the window manager's frame.
    static QSize FitToScreen(QSize wanted, QSize available);
};
