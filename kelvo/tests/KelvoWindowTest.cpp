// SPDX-License-Identifier: MIT
#include "kelvo/res/resource.h"
#include "kelvo/tests/KelvoSession.h"
#include "platform/settings/Settings.h"
#include "testsupport/TempDir.h"

#include <QDropEvent>
#include <QMimeData>
#include <QScreen>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Runs the application's main window through whole sessions to check that its placement survives a
// restart, that a bad saved placement still opens on the screen, and that dropped folders are
// scanned. A placement travels as base64 text in the settings, so a test can plant one here before
// Start(). Drop() only delivers the drag events; its callers must run the event loop before they
// look at the caption, the table or a message.
void SavePlacement(const std::string& value)
{
    CSettings("Kelvo").WriteProfileString("Settings", "Window", value.c_str());
}

// The saved form of a window standing at rect.
std::string PlacementOf(const QRect& rect)
{
    QWidget window;
    window.setGeometry(rect);
    return window.saveGeometry().toBase64().toStdString();
}

QRect Available(QWidget* pWindow)
{
    return pWindow->screen()->availableGeometry();
}

// Drags urls onto the window and lets go; whether the window took them. What
// the window does with them follows in the event loop.
bool Drop(QWidget* pWindow, const std::vector<QUrl>& urls)
{
    // The events carry only a pointer to this local object, so a window that postpones its work
    // must take the URLs out while it handles the drop.
    QMimeData data;
    data.setUrls(QList<QUrl>(urls.begin(), urls.end()));
    const QPointF at(pWindow->width() / 2.0, pWindow->height() / 2.0);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pWindow, &enter);
    // Qt sends no drop to a widget that refused the drag's entry, so this stops there too.
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pWindow, &drop);
    return drop.isAccepted();
}

std::string Caption(CKelvoSession& session)
{
    CString caption;
    session.Frame().GetWindowText(caption);
    return caption.str();
}

} // namespace

TEST(KelvoWindowTest, TheWindowComesBackWithItsSizeAndPlace)
{
    CKelvoSession session;
    session.Start();
    const QRect placed(60, 50, 500, 380);
    session.Window()->setGeometry(placed);
    session.Command(ID_APP_EXIT);
    session.Exit();
    session.Start();
    // Window() is asked for again because the first window belongs to the run that ended.
    EXPECT_EQ(session.Window()->geometry(), placed);
}

TEST(KelvoWindowTest, AWindowOffEveryScreenOrAnUnreadablePlacementOpensOnTheScreen)
{
    struct Case
    {
        const char* name;
        std::string saved;
    };
    const Case kCases[] = {
        {"far off to the right", PlacementOf(QRect(9000, 7000, 500, 380))},
        {"not a placement", "x"},
        {"none", ""},
    };
    for (const Case& c : kCases) {
        CKelvoSession session;
        SavePlacement(c.saved);
        session.Start();
        QWidget* pWindow = session.Window();
        // Touching the available area is enough here, so a partly visible window passes; the size
        // is bounded separately below.
        EXPECT_TRUE(Available(pWindow).intersects(pWindow->geometry())) << c.name;
        EXPECT_LE(pWindow->height(), Available(pWindow).height()) << c.name;
        EXPECT_LE(pWindow->width(), Available(pWindow).width()) << c.name;
    }
}

TEST(KelvoWindowTest, AFolderDroppedOnTheWindowIsScannedAsOneOnTheCommandLine)
{
    CTempDir first;
    CTempDir tree;
    tree.makeDir("a");
    CKelvoSession session;
    session.Start();
    QWidget* pWindow = session.Window();
    EXPECT_FALSE(Drop(pWindow, {QUrl("https://example.org/a")})) << "no local path, not taken";
    EXPECT_EQ(Caption(session), "Untitled - Kelvo");
    // A web address between two folders does not spoil the drop, and the first folder is passed
    // over rather than scanned in turn.
    EXPECT_TRUE(Drop(pWindow, {QUrl::fromLocalFile(QString::fromStdString(first.path())),
                               QUrl("https://example.org/b"),
                               QUrl::fromLocalFile(QString::fromStdString(tree.path()))}));
    QApplication::processEvents();
    EXPECT_EQ(Caption(session), tree.path()) << "the last local path";
    // The dropped folder itself and its "a".
    EXPECT_EQ(session.View().Table().GetDirCount(), 2);
    EXPECT_EQ(session.App().m_strRecent[0], tree.path());
    // Only the scanned folder is remembered, so the passed-over one adds no entry.
    EXPECT_EQ(session.App().m_nRecent, 1);

    tree.writeFile("file", "x");
    EXPECT_TRUE(Drop(pWindow, {QUrl::fromLocalFile(QString::fromStdString(tree / "file"))}));
    std::string message;
    // Set up before the events run, since the scan and its message come from the event loop, after
    // the drop was already accepted.
    WhenMessageBox(message);
    QApplication::processEvents();
    EXPECT_EQ(message, "Cannot scan \"" + (tree / "file") + "\": Not a directory.");
    // The failed scan leaves the earlier folder's caption standing.
    EXPECT_EQ(Caption(session), tree.path());
}
