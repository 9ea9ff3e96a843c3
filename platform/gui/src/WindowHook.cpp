// SPDX-License-Identifier: MIT
#include "WindowHook.h"

#include "platform/gui/Wnd.h"

#include <QTimerEvent>
#include <QWidget>
#include <algorithm>

namespace {
// Ties one widget to one CWnd: as event filter it hands events to DispatchEvent, whose TRUE stops
// Qt's own handling, and its timers end in OnTimer. Release cuts these ties and clears m_pWnd,
// which the handlers test, so a hook still waiting for deletion stays silent.
constexpr UINT kMinimumInterval = 10;
}

CWindowHook::CWindowHook(CWnd* pWnd, QWidget* pWidget, QWidget* pFrame)
    : m_pWnd(pWnd), m_pWidget(pWidget), m_pFrame(pFrame)
{
    pWidget->installEventFilter(this);
    if (pFrame)
        pFrame->installEventFilter(this);
    // The argument true makes the window object defer the hook's deletion, because this very
    // connection is still running in it.
    connect(pWidget, &QObject::destroyed, this, [this] {
        if (m_pWnd)
            m_pWnd->WindowGone(true);
    });
}

CWindowHook::~CWindowHook()
{
    Release();
}

void CWindowHook::Release()
{
    m_pWnd = nullptr;
    for (const auto& [id, qtId] : m_timers)
        killTimer(qtId);
    m_timers.clear();
    if (m_pWidget) {
        m_pWidget->removeEventFilter(this);
        // Connections the window object made with this hook as context
        // capture the object: none may run once it has let go.
        QObject::disconnect(m_pWidget, nullptr, this, nullptr);
    }
    if (m_pFrame)
        m_pFrame->removeEventFilter(this);
}

UINT_PTR CWindowHook::StartTimer(UINT_PTR nIDEvent, UINT nElapse)
{
    // Starting an id again replaces its timer, so an id never has two. An interval of 1 ms is
    // raised to 10.
    StopTimer(nIDEvent);
    const int qtId =
        startTimer(static_cast<int>(std::max(nElapse, kMinimumInterval)), Qt::PreciseTimer);
    if (qtId == 0)
        return 0;
    m_timers[nIDEvent] = qtId;
    return nIDEvent;
}

bool CWindowHook::StopTimer(UINT_PTR nIDEvent)
{
    const auto it = m_timers.find(nIDEvent);
    if (it == m_timers.end())
        return false;
    killTimer(it->second);
    m_timers.erase(it);
    return true;
}

bool CWindowHook::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (!m_pWnd)
        return false;
    // The frame's other events, such as its own painting, stay with Qt.
    if (pWatched == m_pFrame && pWatched != m_pWidget) {
        if (pEvent->type() != QEvent::Close)
            return false;
    }
    return m_pWnd->DispatchEvent(pEvent) != FALSE;
}

void CWindowHook::timerEvent(QTimerEvent* pEvent)
{
    for (const auto& [id, qtId] : m_timers) {
        if (qtId == pEvent->timerId() && m_pWnd) {
            m_pWnd->OnTimer(id);
            // Leave at once: OnTimer may have stopped timers or released the hook, which changes
            // the map this loop walks.
            return;
        }
    }
}
