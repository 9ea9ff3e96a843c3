// SPDX-License-Identifier: MIT
#include "platform/gui/ControlFactory.h"

#include "StandardControls.h"
#include "platform/gui/Wnd.h"

#include <QVariant>
#include <QWidget>
#include <map>

namespace {

// Builds widgets by class name from a table of creator functions and carries their notifications
// to the parent. Create runs the creator found and then tags the widget with its style and id as
// dynamic Qt properties. NotifyParent and SendNotify read the id back and send WM_COMMAND or
// WM_NOTIFY to the CWnd attached to the parent widget; without one, nothing is sent.
constexpr const char* kIdProperty = "platformCtrlId";
constexpr const char* kStyleProperty = "platformStyle";

// Folds ASCII letters only, so "Button" and "BUTTON" share an entry whatever the locale.
std::string Key(const std::string& className)
{
    std::string key = className;
    for (char& c : key)
        c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return key;
}

std::map<std::string, CControlFactory::Creator>& Creators()
{
    // Filled on first use, so the standard entries are in place before any Register call, which
    // can then replace them.
    static std::map<std::string, CControlFactory::Creator> creators = [] {
        std::map<std::string, CControlFactory::Creator> standard;
        RegisterStandardControls(standard);
        return standard;
    }();
    return creators;
}

} // namespace

void CControlFactory::Register(const std::string& className, Creator creator)
{
    Creators()[Key(className)] = std::move(creator);
}

QWidget* CControlFactory::Create(const TDialogItemTemplate& item, QWidget* pParent)
{
    const auto it = Creators().find(Key(item.className));
    if (it == Creators().end())
        return nullptr;
    QWidget* pWidget = it->second(item, pParent);
    if (pWidget) {
        SetStyle(pWidget, item.style);
        SetId(pWidget, item.id);
    }
    return pWidget;
}

DWORD CControlFactory::StyleOf(const QWidget* pWidget)
{
    return pWidget->property(kStyleProperty).toUInt();
}

int CControlFactory::IdOf(const QWidget* pWidget)
{
    const QVariant id = pWidget->property(kIdProperty);
    return id.isValid() ? id.toInt() : 0;
}

void CControlFactory::SetStyle(QWidget* pWidget, DWORD dwStyle)
{
    pWidget->setProperty(kStyleProperty, QVariant::fromValue(dwStyle));
}

void CControlFactory::SetId(QWidget* pWidget, int nID)
{
    pWidget->setProperty(kIdProperty, nID);
}

void CControlFactory::NotifyParent(QWidget* pControl, UINT nCode)
{
    CWnd* pParent = CWnd::FromHandlePermanent(pControl->parentWidget());
    if (!pParent)
        return;
    // The low word holds 16 bits: an id of -1 arrives as 65535.
    const WORD id = static_cast<WORD>(IdOf(pControl));
    pParent->SendMessage(WM_COMMAND, MAKEWPARAM(id, static_cast<WORD>(nCode)),
                         reinterpret_cast<LPARAM>(pControl));
}

LRESULT CControlFactory::SendNotify(QWidget* pControl, NMHDR* pHeader)
{
    CWnd* pParent = CWnd::FromHandlePermanent(pControl->parentWidget());
    if (!pParent)
        return 0;
    pHeader->hwndFrom = pControl;
    pHeader->idFrom = static_cast<UINT_PTR>(IdOf(pControl));
    // The header may begin a larger structure such as NMLISTVIEW. SendMessage returns after the
    // handler has run, so the caller can keep it on the stack.
    return pParent->SendMessage(WM_NOTIFY, pHeader->idFrom, reinterpret_cast<LPARAM>(pHeader));
}
