// SPDX-License-Identifier: MIT
#include "platform/gui/LockKeys.h"

#include <QGuiApplication>
#include <X11/XKBlib.h>

namespace {

// Reports the lock keys that are on as LOCK_ bits, asking a replacement query if one is set and
// the X11 keyboard indicators otherwise. On a platform other than xcb the built-in query gives 0.
LockKeyQuery g_pfnQuery = nullptr;

Display* X11Display()
{
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* pX11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return pX11 ? pX11->display() : nullptr;
}

bool IndicatorOn(Display* pDisplay, const char* pszName)
{
    // True looks up an existing atom without creating one; an unknown indicator name gives None
    // and counts as off.
    const Atom name = XInternAtom(pDisplay, pszName, True);
    Bool bOn = False;
    if (name == None || !XkbGetNamedIndicator(pDisplay, name, nullptr, &bOn, nullptr, nullptr))
        return false;
    return bOn != False;
}

UINT QueryWindowSystem()
{
    Display* pDisplay = X11Display();
    if (!pDisplay)
        return 0;
    UINT nOn = 0;
    if (IndicatorOn(pDisplay, "Caps Lock"))
        nOn |= LOCK_CAPS;
    if (IndicatorOn(pDisplay, "Num Lock"))
        nOn |= LOCK_NUM;
    if (IndicatorOn(pDisplay, "Scroll Lock"))
        nOn |= LOCK_SCROLL;
    return nOn;
}

} // namespace

UINT AfxGetLockKeys()
{
    return g_pfnQuery ? g_pfnQuery() : QueryWindowSystem();
}

void AfxSetLockKeyQuery(LockKeyQuery pfnQuery)
{
    // Null brings the built-in query back.
    g_pfnQuery = pfnQuery;
}
