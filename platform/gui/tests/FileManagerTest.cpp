// SPDX-License-Identifier: MIT
#include "platform/gui/FileManager.h"

#include "testsupport/DirectoryHandler.h"
#include "testsupport/ReadAll.h"
#include "testsupport/TempDir.h"
#include "testsupport/gui/UrlCatcher.h"

#include <QApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMessageBox>
#include <QObject>
#include <QProcess>
#include <QTimer>
#include <QUrl>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kStartMs = 10000;

// A session bus of the test's own: no service is started on demand, and
// the bus address points at it while the object lives.
class TestSessionBus
{
public:
    TestSessionBus()
    {
        // The temporary stream closes at the end of this statement, so the configuration is on
        // disk before the daemon starts and reads it.
        std::ofstream(m_dir / "bus.conf")
            << "<busconfig><type>session</type><listen>unix:dir=" << m_dir.path()
            << "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
               "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
               "<allow own=\"*\"/></policy></busconfig>\n";
        // With --nofork the daemon stays the direct child of m_daemon, so kill() reaches it;
        // --print-address=1 sends the address to standard output, where it is read below.
        m_daemon.start(QStringLiteral("dbus-daemon"),
                       {QString::fromStdString("--config-file=" + (m_dir / "bus.conf")),
                        QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        if (!m_daemon.waitForReadyRead(kStartMs))
            throw std::runtime_error("dbus-daemon did not start");
        const std::string address = m_daemon.readLine().trimmed().toStdString();
        const char* old = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        // Empty means the variable was not set, which the destructor has to tell apart from a set
        // value. The text is copied because setenv may invalidate the pointer getenv gave.
        m_old = old ? std::optional<std::string>(old) : std::nullopt;
        setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
    }
    ~TestSessionBus()
    {
        if (m_old)
            setenv("DBUS_SESSION_BUS_ADDRESS", m_old->c_str(), 1);
        else
            unsetenv("DBUS_SESSION_BUS_ADDRESS");
        m_daemon.kill();
        m_daemon.waitForFinished();
    }
    TestSessionBus(const TestSessionBus&) = delete;
    TestSessionBus& operator=(const TestSessionBus&) = delete;

private:
    // Declared before m_daemon, so it is destroyed after the process whose socket and
    // configuration lie in it.
    CTempDir m_dir;
    QProcess m_daemon;
    std::optional<std::string> m_old;
};

// The stand-in file manager on the bus in force, writing its calls to a file.
class TestFileManager
{
public:
    TestFileManager()
    {
        m_service.start(QStringLiteral(FILE_MANAGER_SERVICE),
                        {QString::fromStdString(m_dir / "calls")});
        // The service prints "ready" only once it owns its bus name, so a call made after this
        // cannot come too early.
        if (!m_service.waitForReadyRead(kStartMs) || m_service.readLine().trimmed() != "ready")
            throw std::runtime_error("the file manager service did not start");
    }
    ~TestFileManager()
    {
        m_service.kill();
        m_service.waitForFinished();
    }
    TestFileManager(const TestFileManager&) = delete;
    TestFileManager& operator=(const TestFileManager&) = delete;

    // The recorder closes its file before the called slot returns, so a caller that waited for the
    // reply finds its line here.
    std::string Calls() const { return ReadAll(m_dir / "calls"); }

private:
    CTempDir m_dir;
    QProcess m_service;
};

// Takes what would go to xdg-open.
class OpenedUrls : public CUrlCatcher
{
public:
    OpenedUrls() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    // The handler is registered for the whole process and refers to this object, so it must go
    // before the object does.
    ~OpenedUrls() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    OpenedUrls(const OpenedUrls&) = delete;
    OpenedUrls& operator=(const OpenedUrls&) = delete;
};

struct TShown
{
    bool bShown;
    std::string message; // of the message box, empty when none came
};

// Shows the folder, answering any message box that comes up.
TShown Show(const std::string& path)
{
    TShown shown{false, {}};
    QTimer watch;
    // A modal box holds up ShowFolder, but its nested event loop still fires this timer, which
    // notes the text and closes the box so the call can return. Should several boxes come up, the
    // text of the last one remains.
    QObject::connect(&watch, &QTimer::timeout, [&shown] {
        if (auto* pBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown.message = pBox->text().toStdString();
            pBox->close();
        }
    });
    watch.start(20);
    shown.bShown = CFileManager::ShowFolder(path.c_str(), nullptr) != FALSE;
    return shown;
}

class FileManagerTest : public ::testing::Test
{
protected:
    // Set without the ".desktop" suffix; the case with the handler "kelvo.desktop" relies on this
    // name to stand for the running program.
    void SetUp() override { QGuiApplication::setDesktopFileName(QStringLiteral("kelvo")); }
    void TearDown() override { QGuiApplication::setDesktopFileName(QString()); }
};

} // namespace

TEST_F(FileManagerTest, TheFileManagerServiceShowsTheFolderBeforeAnyHandler)
{
    TestSessionBus bus;
    TestFileManager fileManager;
    CDirectoryHandler handler("files.desktop");
    OpenedUrls urls;
    const TShown shown = Show("/srv/a b/\u00fc&");
    EXPECT_TRUE(shown.bShown);
    EXPECT_EQ(shown.message, "");
    // The space becomes %20 and the two UTF-8 bytes of the u-umlaut become %C3%BC, while the
    // slashes and the ampersand stay as they are.
    EXPECT_EQ(fileManager.Calls(), "ShowFolders file:///srv/a%20b/%C3%BC&\n");
    EXPECT_TRUE(urls.m_paths.empty());
}

TEST_F(FileManagerTest, WithoutTheServiceTheDesktopsHandlerOpensTheFolderUnlessItIsThisProgram)
{
    const std::string kNone = "No file manager is available to open /srv/data.";
    struct Case
    {
        const char* name;
        bool bBus; // a session bus without the file manager, or no bus at all
        const char* handler;
        bool bShown;
        std::vector<std::string> opened;
        std::string message;
    };
    const Case kCases[] = {
        {"another program", true, "files.desktop", true, {"/srv/data"}, ""},
        {"another program, no bus", false, "files.desktop", true, {"/srv/data"}, ""},
        {"this program itself", true, "kelvo.desktop", false, {}, kNone},
        {"no handler", true, "", false, {}, kNone},
        {"no handler, no bus", false, "", false, {}, kNone},
    };
    for (const Case& c : kCases) {
        // Each round gets a fresh bus. When bBus is false the address stays as the test program
        // found it, since the round before restored it on leaving the loop body.
        std::unique_ptr<TestSessionBus> pBus =
            c.bBus ? std::make_unique<TestSessionBus>() : nullptr;
        CDirectoryHandler handler(c.handler);
        OpenedUrls urls;
        const TShown shown = Show("/srv/data");
        EXPECT_EQ(shown.bShown, c.bShown) << c.name;
        EXPECT_EQ(urls.m_paths, c.opened) << c.name;
        EXPECT_EQ(shown.message, c.message) << c.name;
    }
}
