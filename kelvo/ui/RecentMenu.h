// SPDX-License-Identifier: MIT
#pragma once

class CFrameWnd;
class CRecentPaths;

// The recent paths in the File menu, between its two separators, each as the
// command of its entry.
class CRecentMenu
{
public:
    // Shows the list as it is now; without a frame or a menu it does nothing.
    static void Show(CFrameWnd* pFrame, const CRecentPaths& recent);
};
