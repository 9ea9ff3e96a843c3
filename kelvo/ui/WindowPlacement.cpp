// SPDX-License-Identifier: MIT
#include "kelvo/ui/WindowPlacement.h"

#include "platform/gui/QtConvert.h"
#include "platform/settings/Settings.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace {

constexpr const char* kSection = "Settings";
constexpr const char* kEntry = "Window";
// What a window manager's title bar and borders take at most, as a rule.
constexpr int kFrameWidth = 16;
constexpr int kFrameHeight = 48;

} // namespace

// Qt's own record of the geometry: it keeps the size without the maximised
// state, the screen, and the frame's offset the window manager adds, and
// puts a window that would open off every screen back onto one.
void CWindowPlacement::Restore(QWidget* pWindow, const CSettings& settings)
{
    const QByteArray saved =
        QByteArray::fromBase64(ToQString(settings.GetProfileString(kSection, kEntry)).toLatin1());
    if (!saved.isEmpty() && pWindow->restoreGeometry(saved))
        return;
    const QScreen* pScreen =
        pWindow->screen() ? pWindow->screen() : QGuiApplication::primaryScreen();
    if (pScreen)
        pWindow->resize(FitToScreen(pWindow->size(), pScreen->availableGeometry().size()));
}

void CWindowPlacement::Save(const QWidget* pWindow, CSettings& settings)
{
    settings.WriteProfileString(
        kSection, kEntry, FromQString(QString::fromLatin1(pWindow->saveGeometry().toBase64())));
}

QSize CWindowPlacement::FitToScreen(QSize wanted, QSize available)
{
    return {std::clamp(available.width() - kFrameWidth, 1, wanted.width()),
            std::clamp(available.height() - kFrameHeight, 1, wanted.height())};
}
