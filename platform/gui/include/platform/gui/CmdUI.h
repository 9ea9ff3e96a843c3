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

    UINT m_nID;
    bool m_bEnabled = true;
};
