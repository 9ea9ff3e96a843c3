// SPDX-License-Identifier: MIT
#pragma once

#include "platform/base/String.h"
#include "platform/gui/GuiTypes.h"
#include "platform/gui/ResourceTable.h"

#include <map>
#include <memory>
#include <vector>

class CWnd;
class QAction;
class QMenu;
class QMenuBar;
class QWidget;

constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_SEPARATOR = 0x0800;
constexpr UINT kMenuNoItem = 0xFFFFFFFF; // GetMenuState for a position past the end

// A menu bar or pop-up menu over QMenuBar / QMenu. Every command item sends
// WM_COMMAND with its id to the owner window when chosen, and before a
// pop-up shows, the owner's update rules set its items' state. Item texts
// use "&" for the mnemonic ("&&" for an "&" itself) and "\t" before the
// shortcut text, as the resources write them. Items are addressed by
// position only (MF_BYPOSITION).
class CMenu
{
public:
    // A menu bar built from a menu resource as a child of pParent, which
    // owns the widgets; the object must go before them.
    static std::unique_ptr<CMenu> FromTemplate(const std::vector<TMenuItemTemplate>& items,
                                               CWnd* pOwner, QWidget* pParent);
    ~CMenu() = default;
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    // A pop-up menu of the items, its widgets children of pParent, which
    // owns them; the object must go before them. TrackPopupMenu shows it.
    static std::unique_ptr<CMenu> PopupFromTemplate(const std::vector<TMenuItemTemplate>& items,
                                                    CWnd* pOwner, QWidget* pParent);
    // Sets the state of every command item by the owner's update rules, then
    // shows the pop-up at the screen point (x, y) and returns at once: the
    // item chosen sends its command from the event loop. FALSE for a menu bar.
    BOOL TrackPopupMenu(int x, int y);

    // The pop-up at nPos; null when that item is not a pop-up.
    CMenu* GetSubMenu(int nPos) const;
    int GetMenuItemCount() const;
    // 0 for a separator, -1 for a pop-up or a position past the end.
    UINT GetMenuItemID(int nPos) const;
    // MF_SEPARATOR, MF_POPUP, MF_GRAYED, MF_CHECKED bits; kMenuNoItem when
    // there is no item at nPos.
    UINT GetMenuState(UINT nPos, UINT nFlags) const;
    int GetMenuString(UINT nPos, CString& rString, UINT nFlags) const;
    BOOL DeleteMenu(UINT nPos, UINT nFlags);
    // A string item (MF_STRING) or separator (MF_SEPARATOR) before nPos;
    // nPos past the end appends.
    BOOL InsertMenu(UINT nPos, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem);

    QMenuBar* GetMenuBar() const { return m_pBar; }
    QMenu* GetQMenu() const { return m_pMenu; }
    // The action of every command item below this menu, pop-ups included.
    std::vector<QAction*> CommandActions() const;

private:
    CMenu(QMenuBar* pBar, QMenu* pMenu, CWnd* pOwner);
    QWidget* Widget() const;
    QAction* ActionAt(int nPos) const;
    void AddItems(const std::vector<TMenuItemTemplate>& items);
    QAction* MakeCommand(const std::string& text, UINT nID);
    CMenu* AddPopup(const std::string& text, const std::vector<TMenuItemTemplate>& items,
                    QAction* pBefore);

    QMenuBar* m_pBar; // set for the menu bar only
    QMenu* m_pMenu;   // set for a pop-up only; Qt owns both through their parents
    CWnd* m_pOwner;   // not owned: receives the commands
    std::map<QAction*, std::unique_ptr<CMenu>> m_popups;
};
