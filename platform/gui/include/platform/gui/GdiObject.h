// SPDX-License-Identifier: MIT
#pragma once

#include "platform/gui/GuiTypes.h"

// Base of the drawing objects (pens, brushes, fonts, bitmaps). An object is
// "empty" until one of its Create functions succeeds; a context ignores an
// empty object when it is selected.
class CGdiObject
{
public:
    CGdiObject() = default;
    virtual ~CGdiObject() = default;
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    // Non-null once the object holds a platform object.
    const void* GetSafeHandle() const { return m_bValid ? this : nullptr; }
    // Releases the platform object; the C++ object can be created again.
    virtual BOOL DeleteObject();

protected:
    bool m_bValid = false;
};
