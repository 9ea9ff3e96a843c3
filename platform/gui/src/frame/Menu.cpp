// SPDX-License-Identifier: MIT
#include "platform/gui/Menu.h"

#include "platform/gui/CmdUI.h"
#include "platform/gui/QtConvert.h"
#include "platform/gui/Wnd.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

// Builds Qt menu bars and pop-up menus from templates and offers them through calls that address
// items by position. A CMenu wraps either a bar or a pop-up, and Widget gives whichever is set.
// Each command action carries its id as a property and sends WM_COMMAND to the owner when
// triggered. Submenus are CMenu objects kept in m_popups under the action that opens them, which
// is how the lookups and CommandActions find them.
constexpr const char* kCommandId = "commandId";

UINT CommandIdOf(const QAction* pAction)
{
    const QVariant id = pAction->property(kCommandId);
    // An action without the property, such as a separator, counts as id 0.
    return id.isValid() ? id.toUInt() : 0;
}

} // namespace

std::unique_ptr<CMenu> CMenu::FromTemplate(const std::vector<TMenuItemTemplate>& items,
                                           CWnd* pOwner, QWidget* pParent)
{
    std::unique_ptr<CMenu> pMenu(new CMenu(new QMenuBar(pParent), nullptr, pOwner));
    pMenu->AddItems(items);
    return pMenu;
}

std::unique_ptr<CMenu> CMenu::PopupFromTemplate(const std::vector<TMenuItemTemplate>& items,
                                                CWnd* pOwner, QWidget* pParent)
{
    std::unique_ptr<CMenu> pMenu(new CMenu(nullptr, new QMenu(pParent), pOwner));
    pMenu->m_pMenu->setSeparatorsCollapsible(false);
    pMenu->AddItems(items);
    return pMenu;
}

BOOL CMenu::TrackPopupMenu(int x, int y)
{
    if (!m_pMenu)
        return FALSE;
    // States are refreshed before the menu appears, with submenus included. Without an owner, each
    // command gets the default state of CCmdUI.
    for (QAction* pAction : CommandActions()) {
        CCmdUI state(CommandIdOf(pAction));
        if (m_pOwner)
            m_pOwner->OnCmdUpdate(&state);
        pAction->setEnabled(state.m_bEnabled);
    }
    // popup returns at once; a chosen command reaches the owner later, through the action's
    // signal.
    m_pMenu->popup(QPoint(x, y));
    return TRUE;
}

CMenu::CMenu(QMenuBar* pBar, QMenu* pMenu, CWnd* pOwner)
    : m_pBar(pBar), m_pMenu(pMenu), m_pOwner(pOwner)
{
}

QWidget* CMenu::Widget() const
{
    return m_pBar ? static_cast<QWidget*>(m_pBar) : m_pMenu;
}

QAction* CMenu::ActionAt(int nPos) const
{
    const QList<QAction*> actions = Widget()->actions();
    // Null stands for any position outside the menu, including a large UINT that turned negative
    // in the cast. Callers rely on this for their own range checks.
    return nPos >= 0 && nPos < actions.size() ? actions[nPos] : nullptr;
}

void CMenu::AddItems(const std::vector<TMenuItemTemplate>& items)
{
    for (const TMenuItemTemplate& item : items) {
        // Child items decide first, so an entry with children becomes a submenu whatever its id.
        // Id 0 is a separator only in a pop-up; in a bar it becomes an ordinary item.
        if (!item.items.empty())
            AddPopup(item.text, item.items, nullptr);
        else if (item.id == 0 && m_pMenu)
            m_pMenu->addSeparator();
        else
            Widget()->addAction(MakeCommand(item.text, item.id));
    }
}

QAction* CMenu::MakeCommand(const std::string& text, UINT nID)
{
    auto* pAction = new QAction(ToQString(text.c_str()), Widget());
    pAction->setProperty(kCommandId, nID);
    // The lambda keeps the owner, not this CMenu, so it does not depend on the wrapper's lifetime.
    // The owner object itself must outlive the action, as only its window is tested.
    CWnd* pOwner = m_pOwner;
    QObject::connect(pAction, &QAction::triggered, pAction, [pOwner, nID] {
        if (pOwner && pOwner->m_hWnd)
            pOwner->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(nID), 0), 0);
    });
    return pAction;
}

CMenu* CMenu::AddPopup(const std::string& text, const std::vector<TMenuItemTemplate>& items,
                       QAction* pBefore)
{
    auto* pQMenu = new QMenu(ToQString(text.c_str()), Widget());
    // Two separators in a row are two lines, as the resource has them.
    pQMenu->setSeparatorsCollapsible(false);
    QAction* pAction = pQMenu->menuAction();
    // A null pBefore appends at the end, which is how AddItems keeps the template's order.
    Widget()->insertAction(pBefore, pAction);
    auto pPopup = std::unique_ptr<CMenu>(new CMenu(nullptr, pQMenu, m_pOwner));
    // Taken before the move into m_popups, which then owns the submenu. The returned pointer is
    // valid until DeleteMenu erases the entry.
    CMenu* pRaw = pPopup.get();
    pRaw->AddItems(items);
    m_popups[pAction] = std::move(pPopup);
    return pRaw;
}

CMenu* CMenu::GetSubMenu(int nPos) const
{
    // A position out of range looks up null, which is not a key in the map, so it gives null like
    // an item that has no submenu.
    const auto it = m_popups.find(ActionAt(nPos));
    return it == m_popups.end() ? nullptr : it->second.get();
}

int CMenu::GetMenuItemCount() const
{
    return static_cast<int>(Widget()->actions().size());
}

UINT CMenu::GetMenuItemID(int nPos) const
{
    const QAction* pAction = ActionAt(nPos);
    // A submenu has no id and gives the same value as a missing item; a separator gives 0.
    if (!pAction || pAction->menu())
        return static_cast<UINT>(-1);
    return CommandIdOf(pAction);
}

UINT CMenu::GetMenuState(UINT nPos, UINT /*nFlags*/) const
{
    const QAction* pAction = ActionAt(static_cast<int>(nPos));
    if (!pAction)
        return kMenuNoItem;
    // The bits add up: a disabled, checked item gives MF_GRAYED | MF_CHECKED.
    UINT state = 0;
    if (pAction->isSeparator())
        state |= MF_SEPARATOR;
    if (pAction->menu())
        state |= MF_POPUP;
    if (!pAction->isEnabled())
        state |= MF_GRAYED;
    if (pAction->isChecked())
        state |= MF_CHECKED;
    return state;
}

int CMenu::GetMenuString(UINT nPos, CString& rString, UINT /*nFlags*/) const
{
    const QAction* pAction = ActionAt(static_cast<int>(nPos));
    rString = pAction ? FromQString(pAction->text()) : CString();
    return rString.GetLength();
}

BOOL CMenu::DeleteMenu(UINT nPos, UINT /*nFlags*/)
{
    QAction* pAction = ActionAt(static_cast<int>(nPos));
    if (!pAction)
        return FALSE;
    Widget()->removeAction(pAction);
    m_popups.erase(pAction);
    // Commands and separators were created as children of this widget and are deleted here. A
    // submenu's action belongs to its own QMenu and must not be deleted separately.
    if (pAction->parent() == Widget())
        delete pAction;
    return TRUE;
}

BOOL CMenu::InsertMenu(UINT nPos, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    // A position past the end gives null, and insertAction then appends: in a menu of three items,
    // position 5 adds a fourth.
    QAction* pBefore = ActionAt(static_cast<int>(nPos));
    QAction* pAction = nullptr;
    if (nFlags & MF_SEPARATOR) {
        pAction = new QAction(Widget());
        pAction->setSeparator(true);
    } else {
        pAction = MakeCommand(lpszNewItem ? lpszNewItem : "", static_cast<UINT>(nIDNewItem));
    }
    Widget()->insertAction(pBefore, pAction);
    return TRUE;
}

std::vector<QAction*> CMenu::CommandActions() const
{
    std::vector<QAction*> actions;
    for (QAction* pAction : Widget()->actions()) {
        const auto it = m_popups.find(pAction);
        if (it != m_popups.end()) {
            // Submenus are flattened in place, depth first, so the list follows the order on
            // screen and holds neither separators nor the actions that open submenus.
            const std::vector<QAction*> inner = it->second->CommandActions();
            actions.insert(actions.end(), inner.begin(), inner.end());
        } else if (!pAction->isSeparator()) {
            actions.push_back(pAction);
        }
    }
    return actions;
}
