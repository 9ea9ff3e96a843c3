// SPDX-License-Identifier: MIT
// What the loaders' programs share: a menu's actions by label, and starting
// one of them.
#pragma once

#include <QMenu>
#include <QString>

// Prints the label of each action of the menu and its submenus, one a line,
// and returns the one labelled LABEL (nullptr: none).
QAction* ListActions(const QMenu& menu, const QString& label);

// Triggers the action and runs the event loop until the file RECORD exists
// (the stand-in program the action starts writes it); the loader's error
// signal, connected to QCoreApplication::exit(1), ends it earlier.
int TriggerAndWait(QAction& action, const QString& record);
