// SPDX-License-Identifier: MIT
#include "MenuActions.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QTimer>
#include <cstdio>

// Walks a menu depth first, printing the label of each plain entry and remembering the one asked
// for, then triggers an action and runs the event loop until its record file appears. When labels
// repeat, the last match wins.
QAction* ListActions(const QMenu& menu, const QString& label)
{
    QAction* found = nullptr;
    for (QAction* action : menu.actions()) {
        if (action->menu()) {
            if (QAction* inner = ListActions(*action->menu(), label))
                found = inner;
            continue;
        }
        if (action->isSeparator())
            continue;
        // Drops the mnemonic marker, so "&Open" is printed and matched as "Open".
        const QString text = QString(action->text()).remove(QLatin1Char('&'));
        std::printf("%s\n", text.toUtf8().constData());
        if (!label.isEmpty() && text == label)
            found = action;
    }
    std::fflush(stdout);
    return found;
}

int TriggerAndWait(QAction& action, const QString& record)
{
    // The loaders start the program asynchronously; a file appearing is the
    // only sign that it ran.
    QTimer poll;
    // Capturing record by reference is sound because poll dies with this call.
    QObject::connect(&poll, &QTimer::timeout, [&record] {
        if (QFile::exists(record))
            QCoreApplication::exit(0);
    });
    poll.start(50);
    action.trigger();
    return QCoreApplication::exec();
}
