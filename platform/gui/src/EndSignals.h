// SPDX-License-Identifier: MIT
#pragma once

#include <csignal>
#include <functional>
#include <memory>

class QSocketNotifier;

// Turns SIGTERM and SIGHUP, which a session sends its programs when it ends,
// into a call of onSignal from the event loop, where anything may be done.
// The handler only writes a byte to a pipe. Each signal's handler is the
// default again once it has come, so a second one ends a program that no
// longer answers. One object at a time; the old handlers come back when it
// goes.
class CEndSignals
{
public:
    explicit CEndSignals(std::function<void()> onSignal);
    ~CEndSignals();
    CEndSignals(const CEndSignals&) = delete;
    CEndSignals& operator=(const CEndSignals&) = delete;

private:
    static void Handler(int nSignal);
    void OnReadable();

    int m_nRead = -1;
    int m_nWrite = -1;
    std::unique_ptr<QSocketNotifier> m_pNotifier;
    std::function<void()> m_onSignal;
    struct sigaction m_oldTerm = {};
    struct sigaction m_oldHup = {};
};
