// SPDX-License-Identifier: MIT
#pragma once

#include "platform/base/String.h"

// The state a command's update rule sets before its menu item shows or its
// shortcut runs. The owner of the menu item or action reads it back.
class CCmdUI
{
public:
    explicit CCmdUI(UINT nID) : m_nID(nID) {}
    virtual ~CCmdUI() = default;

    virtual void Enable(BOOL bOn = TRUE) { m_bEnabled = bOn != 0; }
    // Makes the item a check item, ticked when nCheck is not 0.
    virtual void SetCheck(int nCheck = 1) { m_nCheck = nCheck != 0 ? 1 : 0; }

    UINT m_nID;
    bool m_bEnabled = true;
    int m_nCheck = -1; // -1: not a check item
};
