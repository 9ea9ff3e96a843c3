// SPDX-License-Identifier: MIT
#include "EndSignals.h"

#include <QSocketNotifier>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {
volatile std::sig_atomic_t g_nWrite = -1; // the pipe's write end while an object lives
}

CEndSignals::CEndSignals(std::function<void()> onSignal) : m_onSignal(std::move(onSignal))
{
    int fds[2];
    // Without a pipe the previous signal actions stay in place, and the destructor has nothing to
    // undo.
    if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    m_nRead = fds[0];
    m_nWrite = fds[1];
    // The pipe and notifier are set up before the handlers, so the first signal already finds
    // somewhere to write.
    g_nWrite = m_nWrite;
    m_pNotifier = std::make_unique<QSocketNotifier>(m_nRead, QSocketNotifier::Read);
    QObject::connect(m_pNotifier.get(), &QSocketNotifier::activated, [this] { OnReadable(); });
    struct sigaction action = {};
    action.sa_handler = &CEndSignals::Handler;
    sigemptyset(&action.sa_mask);
    // SA_RESETHAND restores the default action on delivery, so a second signal of the same kind
    // ends the process even if the event loop hangs.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    sigaction(SIGTERM, &action, &m_oldTerm);
    sigaction(SIGHUP, &action, &m_oldHup);
}

CEndSignals::~CEndSignals()
{
    if (m_nRead < 0)
        return;
    // Handlers go first, before the descriptors they write to are closed.
    sigaction(SIGTERM, &m_oldTerm, nullptr);
    sigaction(SIGHUP, &m_oldHup, nullptr);
    g_nWrite = -1;
    m_pNotifier.reset();
    close(m_nRead);
    close(m_nWrite);
}

void CEndSignals::Handler(int /*nSignal*/)
{
    const int nSavedErrno = errno;
    const char byte = 1;
    // A full pipe already holds a wake-up, so a failed write loses nothing.
    if (g_nWrite >= 0) [[maybe_unused]]
        const ssize_t nWritten = write(g_nWrite, &byte, 1);
    errno = nSavedErrno;
}

void CEndSignals::OnReadable()
{
    char buffer[16];
    // Drains the non-blocking pipe, so several queued bytes lead to one callback.
    while (read(m_nRead, buffer, sizeof buffer) > 0)
        continue;
    m_onSignal();
}
