// SPDX-License-Identifier: MIT
// A stand-in file manager for the tests: owns org.freedesktop.FileManager1
// on the session bus, appends each call it gets to the file named by its
// argument ("ShowFolders URI", one line a URI), and writes "ready" once the
// name is its own.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QFile>
#include <QObject>
#include <QStringList>
#include <cstdio>
#include <utility>

namespace {

class FileManagerRecorder : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")

public:
    explicit FileManagerRecorder(QString file) : m_file(std::move(file)) {}

public Q_SLOTS:
    Q_SCRIPTABLE void ShowFolders(const QStringList& uris, const QString& /*startupId*/)
    {
        Record(QStringLiteral("ShowFolders"), uris);
    }
    Q_SCRIPTABLE void ShowItems(const QStringList& uris, const QString& /*startupId*/)
    {
        Record(QStringLiteral("ShowItems"), uris);
    }

private:
    void Record(const QString& method, const QStringList& uris)
    {
        QFile out(m_file);
        if (!out.open(QIODevice::Append))
            return;
        for (const QString& uri : uris)
            out.write((method + QLatin1Char(' ') + uri + QLatin1Char('\n')).toUtf8());
    }

    QString m_file;
};

} // namespace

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

#include "FileManagerService.moc"
