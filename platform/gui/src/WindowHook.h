// SPDX-License-Identifier: MIT
#pragma once

#include "platform/gui/GuiTypes.h"

#include <QObject>
#include <QPointer>
#include <map>

class CWnd;
class QWidget;

// The event filter ("subclassing") of one attached window: it passes the
// widget's events (and the close event of its top-level frame) to the window
// object, runs its timers and reports the widget's destruction.
class CWindowHook : public QObject
{
    Q_OBJECT
public:
    CWindowHook(CWnd* pWnd, QWidget* pWidget, QWidget* pFrame);
    ~CWindowHook() override;

    UINT_PTR StartTimer(UINT_PTR nIDEvent, UINT nElapse);
    bool StopTimer(UINT_PTR nIDEvent);
    void Release();

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    void timerEvent(QTimerEvent* pEvent) override;

private:
    CWnd* m_pWnd; // not owned; null once released
    QPointer<QWidget> m_pWidget;
    QPointer<QWidget> m_pFrame;
    std::map<UINT_PTR, int> m_timers; // event id -> Qt timer id
};
