// SPDX-License-Identifier: MIT
#include "testsupport/gui/RunModal.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

bool RunModal(const std::function<void()>& run, std::vector<ModalStep> steps)
{
    std::size_t nNext = 0;
    bool bGuarded = false;
    bool bRunning = true;
    // Each tick schedules the next one before it runs its step: a step may
    // open a nested modal loop (a message box), and a repeating timer is not
    // delivered again while its handler still runs.
    std::function<void()> tick = [&] {
        if (!bRunning)
            return;
        QTimer::singleShot(50, tick);
        QWidget* pModal = QApplication::activeModalWidget();
        if (pModal && nNext < steps.size())
            steps[nNext++](pModal);
    };
    QTimer::singleShot(50, tick);
    QTimer guard;
    guard.setInterval(4000);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        if (auto* pDialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            bGuarded = true;
            pDialog->reject();
        }
    });
    guard.start();
    run();
    bRunning = false;
    // Let the last scheduled tick pass while the state it reads still lives.
    QTest::qWait(60);
    return !bGuarded && nNext == steps.size();
}
