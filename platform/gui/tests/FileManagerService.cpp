// SPDX-License-Identifier: MIT
// A stand-in file manager for the tests: owns org.freedesktop.FileManager1
// on the session bus, appends each call it gets to the file named by its
// argument ("ShowFolders URI", one line a URI), and writes "ready" once the
// name is its own.
#include "FileManagerRecorder.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    FileManagerRecorder recorder(QString::fromLocal8Bit(argv[1]));
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.registerObject(QStringLiteral("/org/freedesktop/FileManager1"), &recorder,
                            QDBusConnection::ExportScriptableSlots) ||
        !bus.registerService(QStringLiteral("org.freedesktop.FileManager1")))
        return 1;
    std::puts("ready");
    std::fflush(stdout);
    return QCoreApplication::exec();
}
