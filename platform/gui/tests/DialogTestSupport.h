// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

// Runs act on the modal window once it is up, and closes whatever modal
// window is still open a while later, so a failing test cannot hang.
inline void WhenModal(const std::function<void(QWidget*)>& act, int nCloseAfterMs = 3000)
{
    QTimer::singleShot(0, [act] {
        QWidget* pModal = QApplication::activeModalWidget();
        if (pModal)
            act(pModal);
    });
    QTimer::singleShot(nCloseAfterMs, [] {
        while (QWidget* pModal = QApplication::activeModalWidget())
            pModal->close();
    });
}
