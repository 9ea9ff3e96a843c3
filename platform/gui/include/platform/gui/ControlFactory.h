// SPDX-License-Identifier: MIT
#pragma once

#include "platform/gui/DialogTemplate.h"
#include "platform/gui/NotifyHeader.h"

#include <functional>

class QWidget;

// Makes the widget of a template item by its class name (case does not
// matter). "BUTTON", "STATIC" and "EDIT" come with the layer; a library adds
// its own from its own file, before the first dialog that uses it opens:
//   CControlFactory::Register("SysTreeView32", [](const TDialogItemTemplate& item, QWidget* parent)
//   {
//       return new QTreeWidget(parent);
//   });
// The creator sets up the widget from the item's text and style; the caller
// then sets the geometry, id, visibility, enabling and focus policy.
// Buttons made here send WM_COMMAND (id, BN_CLICKED) to their parent's window
// object when clicked, edits (id, EN_CHANGE) when their text changes.
class CControlFactory
{
public:
    using Creator = std::function<QWidget*(const TDialogItemTemplate& item, QWidget* pParent)>;

    static void Register(const std::string& className, Creator creator);
    // Null for an unknown class.
    static QWidget* Create(const TDialogItemTemplate& item, QWidget* pParent);
    // The style and id the item was made with, kept on the widget.
    static DWORD StyleOf(const QWidget* pWidget);
    static int IdOf(const QWidget* pWidget);
    static void SetStyle(QWidget* pWidget, DWORD dwStyle);
    static void SetId(QWidget* pWidget, int nID);
    // Sends WM_COMMAND (id of pControl, nCode) to its parent's window object.
    static void NotifyParent(QWidget* pControl, UINT nCode);
    // Sends WM_NOTIFY to the parent's window object with the header filled
    // in from pControl (pHeader may head a larger record); returns the
    // handler's result, 0 when there is no handler or no window object.
    static LRESULT SendNotify(QWidget* pControl, NMHDR* pHeader);
};
