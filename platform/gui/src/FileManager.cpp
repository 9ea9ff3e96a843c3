// SPDX-License-Identifier: MIT
#include "platform/gui/FileManager.h"

#include "platform/gui/MessageBox.h"
#include "platform/gui/QtConvert.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QProcess>
#include <QStringList>
#include <QUrl>

namespace {

constexpr const char* kService = "org.freedesktop.FileManager1";
constexpr const char* kObject = "/org/freedesktop/FileManager1";
constexpr const char* kConnectionName = "platform-file-manager";
// Long enough for the bus to start a file manager that is not running yet.
constexpr int kReplyTimeoutMs = 5000;
constexpr int kQueryTimeoutMs = 3000;

// A connection of its own, made from the environment at the time of the
// call and closed after it, so no bus the process met earlier is reused.
bool ShowOverDBus(const QUrl& url)
{
    bool bShown = false;
    {
        QDBusConnection bus =
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, kConnectionName);
        if (bus.isConnected()) {
            QDBusMessage call = QDBusMessage::createMethodCall(kService, kObject, kService,
                                                               QStringLiteral("ShowFolders"));
            call << QStringList{url.toString(QUrl::FullyEncoded)} << QString();
            bShown =
                bus.call(call, QDBus::Block, kReplyTimeoutMs).type() == QDBusMessage::ReplyMessage;
        }
    }
    QDBusConnection::disconnectFromBus(kConnectionName);
    return bShown;
}

// The desktop entry xdg-open would start for a directory: asking xdg-mime
// gives the answer of the very tool the desktop services hand the URL to,
// desktop-specific defaults included. Empty when there is none or no
// xdg-mime.
QString CDirectoryHandler()
{
    QProcess query;
    query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"),
                                             QStringLiteral("inode/directory")});
    if (!query.waitForFinished(kQueryTimeoutMs) || query.exitStatus() != QProcess::NormalExit ||
        query.exitCode() != 0) {
        query.kill();
        query.waitForFinished();
        return {};
    }
    return QString::fromUtf8(query.readAllStandardOutput()).trimmed();
}

bool IsOwnEntry(const QString& handler)
{
    const QString own = QGuiApplication::desktopFileName();
    return !own.isEmpty() && handler == own + QLatin1String(".desktop");
}

bool ShowWithHandler(const QUrl& url)
{
    const QString handler = CDirectoryHandler();
    return !handler.isEmpty() && !IsOwnEntry(handler) && QDesktopServices::openUrl(url);
}

} // namespace

BOOL CFileManager::ShowFolder(const CString& strPath, CWnd* pOwner)
{
    const QUrl url = QUrl::fromLocalFile(ToQString(strPath));
    if (ShowOverDBus(url) || ShowWithHandler(url))
        return TRUE;
    const CString strText = "No file manager is available to open " + strPath + ".";
    AfxShowMessageBox(pOwner, strText.c_str(), nullptr, MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
}
