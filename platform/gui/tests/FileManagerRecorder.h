// SPDX-License-Identifier: MIT
#pragma once

#include <QFile>
#include <QObject>
#include <QString>
#include <QStringList>
#include <utility>

// The stand-in file manager's object: appends each call it gets to a file,
// one line a URI ("ShowFolders URI").
class FileManagerRecorder : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")

public:
    explicit FileManagerRecorder(QString file) : m_file(std::move(file)) {}

    Q_SCRIPTABLE Q_SLOT void ShowFolders(const QStringList& uris, const QString& /*startupId*/)
    {
        Record(QStringLiteral("ShowFolders"), uris);
    }
    Q_SCRIPTABLE Q_SLOT void ShowItems(const QStringList& uris, const QString& /*startupId*/)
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
