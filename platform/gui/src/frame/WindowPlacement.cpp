// SPDX-License-Identifier: MIT
#include "platform/gui/WindowPlacement.h"

#include "platform/gui/QtConvert.h"
#include "platform/gui/Wnd.h"
#include "platform/settings/Settings.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace {

// What a window manager's title bar and borders take at most, as a rule.
constexpr int kFrameWidth = 16;
constexpr int kFrameHeight = 48;

} // namespace

// Qt's own record of the geometry: it keeps the size without the maximised
// state, the screen, and the frame's offset the window manager adds, and
// puts a window that would open off every screen back onto one.
void CWindowPlacement::Restore(CWnd* pWnd, const CSettings& settings, LPCTSTR lpszSection,
                               LPCTSTR lpszEntry)
{
    if (!pWnd || !pWnd->m_hWnd)
        return;
    QWidget* pWindow = pWnd->m_hWnd->window();
    const QByteArray saved = QByteArray::fromBase64(
        ToQString(settings.GetProfileString(lpszSection, lpszEntry)).toLatin1());
    if (!saved.isEmpty() && pWindow->restoreGeometry(saved))
        return;
    const QScreen* pScreen =
        pWindow->screen() ? pWindow->screen() : QGuiApplication::primaryScreen();
    if (!pScreen)
        return;
    const QSize available = pScreen->availableGeometry().size();
    const CSize fitted = FitToScreen(CSize(pWindow->width(), pWindow->height()),
                                     CSize(available.width(), available.height()));
    pWindow->resize(fitted.cx, fitted.cy);
}

void CWindowPlacement::Save(const CWnd* pWnd, CSettings& settings, LPCTSTR lpszSection,
                            LPCTSTR lpszEntry)
{
    if (!pWnd || !pWnd->m_hWnd)
        return;
    settings.WriteProfileString(
        lpszSection, lpszEntry,
        FromQString(QString::fromLatin1(pWnd->m_hWnd->window()->saveGeometry().toBase64())));
}

CSize CWindowPlacement::FitToScreen(CSize wanted, CSize available)
{
    return {std::clamp(available.cx - kFrameWidth, 1, wanted.cx),
            std::clamp(available.cy - kFrameHeight, 1, wanted.cy)};
}
