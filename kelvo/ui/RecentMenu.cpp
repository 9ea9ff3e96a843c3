// SPDX-License-Identifier: MIT
#include "kelvo/ui/RecentMenu.h"

#include "kelvo/res/resource.h"
#include "kelvo/ui/RecentPaths.h"
#include "platform/gui/FrameWnd.h"
#include "platform/gui/Menu.h"

namespace {

// Rebuilds the recent paths in the File menu by deleting the items from a fixed position to the
// next separator, then inserting the current list there.
constexpr int kFileMenu = 0;
constexpr UINT kFirstRecentItem = 2; // below the File menu's first separator

} // namespace

void CRecentMenu::Show(CFrameWnd* pFrame, const CRecentPaths& recent)
{
    CMenu* pFile = pFrame && pFrame->GetMenu() ? pFrame->GetMenu()->GetSubMenu(kFileMenu) : nullptr;
    if (!pFile)
        return;
    // Each deletion moves the next item up to the same position, so the index stays put.
    for (UINT nState = pFile->GetMenuState(kFirstRecentItem, MF_BYPOSITION);
         nState != kMenuNoItem && !(nState & MF_SEPARATOR);
         nState = pFile->GetMenuState(kFirstRecentItem, MF_BYPOSITION))
        pFile->DeleteMenu(kFirstRecentItem, MF_BYPOSITION);
    // Inserting backwards at one position keeps the order: 2, 1, 0 go in and read 0, 1, 2.
    for (int i = recent.m_nRecent - 1; i >= 0; --i)
        pFile->InsertMenu(kFirstRecentItem, MF_BYPOSITION | MF_STRING, ID_RECENT_FIRST + i,
                          CRecentPaths::MenuText(recent.m_strRecent[i]));
    pFrame->DrawMenuBar();
}
