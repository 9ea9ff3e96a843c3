// SPDX-License-Identifier: MIT
#include "platform/gui/Wnd.h"

#include "platform/gui/Button.h"
#include "platform/gui/Clipboard.h"
#include "platform/gui/Colors.h"
#include "platform/gui/ControlFactory.h"
#include "platform/gui/Keys.h"
#include "platform/gui/PaintDC.h"
#include "platform/gui/QtConvert.h"
#include "platform/gui/WinApp.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// Records the handlers that ran, in order.
class RecordingWnd : public CWnd
{
public:
    std::vector<std::string> log;
    // Counted apart from the log, so tests can check that destruction ran exactly once without
    // looking at other entries.
    int destroyed = 0;
    bool paintRed = false;

    using CWnd::MapCommand;
    using CWnd::MapUpdate;

protected:
    // Writes the name, the flags and the point as one string: a left press with flags 5 at (3, 4)
    // becomes "down 5 3,4". The tests compare these strings literally, so the format must not
    // change alone.
    void Note(const char* what, UINT flags, CPoint pt)
    {
        log.push_back(std::string(what) + " " + std::to_string(flags) + " " + std::to_string(pt.x) +
                      "," + std::to_string(pt.y));
    }
    void OnLButtonDown(UINT f, CPoint p) override { Note("down", f, p); }
    void OnLButtonUp(UINT f, CPoint p) override { Note("up", f, p); }
    void OnLButtonDblClk(UINT f, CPoint p) override { Note("dblclk", f, p); }
    void OnRButtonDown(UINT f, CPoint p) override { Note("rdown", f, p); }
    void OnTimer(UINT_PTR id) override { log.push_back("timer " + std::to_string(id)); }
    void OnSize(UINT, int cx, int cy) override
    {
        log.push_back("size " + std::to_string(cx) + "x" + std::to_string(cy));
    }
    void OnDestroy() override { ++destroyed; }
    // The base call is what lets the widget paint itself. The red branch leaves it out, so the
    // widget's own paintEvent does not run at all.
    void OnPaint() override
    {
        if (!paintRed) {
            CWnd::OnPaint();
            return;
        }
        CPaintDC dc(this);
        CRect rc;
        GetClientRect(&rc);
        dc.FillSolidRect(&rc, RGB(255, 0, 0));
    }
};

// A widget that paints itself blue, to tell its own painting from a handler's.
class BlueWidget : public QWidget
{
public:
    // Tells skipped painting from painting that was covered: a red pixel alone could also come
    // from red drawn over blue.
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        ++paints;
        // The painter is a temporary, so it ends its painting with this statement, before the
        // handler returns.
        QPainter(this).fillRect(rect(), Qt::blue);
    }
};

// Callers declare the widget before the window object they attach, so the object is destroyed
// first, while its widget still exists. The wait also matters for tests that use windowHandle(),
// which is null until the native window has been made.
std::unique_ptr<BlueWidget> ShownWidget()
{
    auto widget = std::make_unique<BlueWidget>();
    widget->resize(60, 40);
    widget->show();
    // A fatal ASSERT needs a function returning void, so a timeout is recorded here and the widget
    // is returned all the same.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(widget.get()));
    return widget;
}

TEST(CWndTest, DoubleClickIsItsOwnMessage)
{
    auto widget = ShownWidget();
    RecordingWnd wnd;
    ASSERT_TRUE(wnd.SubclassWindow(widget.get()));
    QTest::mouseDClick(widget->windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 6));
    // The second press arrives as "dblclk" in place of another "down". The flags give the buttons
    // held after the event, so a press of the left button carries 1 and its release 0.
    const std::vector<std::string> expected = {"down 1 5,6", "up 0 5,6", "dblclk 1 5,6",
                                               "up 0 5,6"};
    EXPECT_EQ(wnd.log, expected);
}

TEST(CWndTest, MouseFlagsCarryButtonsAndModifiers)
{
    struct Case
    {
        Qt::MouseButton button;
        Qt::KeyboardModifiers mods;
        const char* entry;
    };
    // The flags are sums of the Win32 bits: left button 1, right button 2, Shift 4, Control 8.
    // Left with both modifiers is 1 + 4 + 8 = 13, and right with Control is 2 + 8 = 10.
    const Case cases[] = {
        {Qt::LeftButton, Qt::NoModifier, "down 1 3,4"},
        {Qt::LeftButton, Qt::ShiftModifier, "down 5 3,4"},
        {Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier, "down 13 3,4"},
        {Qt::RightButton, Qt::ControlModifier, "rdown 10 3,4"},
    };
    auto widget = ShownWidget();
    for (const Case& c : cases) {
        RecordingWnd wnd;
        ASSERT_TRUE(wnd.SubclassWindow(widget.get()));
        QTest::mousePress(widget->windowHandle(), c.button, c.mods, QPoint(3, 4));
        QTest::mouseRelease(widget->windowHandle(), c.button, c.mods, QPoint(3, 4));
        ASSERT_FALSE(wnd.log.empty()) << c.entry;
        // The press is the first entry. A left release adds an "up" entry after it, while a right
        // release has no logging handler, so the length of the log differs between cases.
        EXPECT_EQ(wnd.log.front(), c.entry);
        // Frees the shared widget before this object goes out of scope, so the next case can
        // attach a new one to it.
        wnd.Detach();
    }
}

TEST(CWndTest, PaintHandlerReplacesTheWidgetsPaintingUnlessItCallsDefault)
{
    auto widget = ShownWidget();
    RecordingWnd wnd;
    ASSERT_TRUE(wnd.SubclassWindow(widget.get()));
    // grab() renders through a paint event, so it passes through OnPaint; with paintRed still
    // false the default handling lets the blue show.
    EXPECT_EQ(widget->grab().toImage().pixelColor(10, 10), QColor(Qt::blue));
    wnd.paintRed = true;
    // Taken after the first grab, which has already raised the count.
    const int before = widget->paints;
    EXPECT_EQ(widget->grab().toImage().pixelColor(10, 10), QColor(Qt::red));
    EXPECT_EQ(widget->paints, before);
    wnd.Detach();
    // paintRed is still true here, so blue shows that the detached object no longer takes part in
    // painting.
    EXPECT_EQ(widget->grab().toImage().pixelColor(10, 10), QColor(Qt::blue));
}

TEST(CWndTest, TimerPostsOnTimerWithATenMillisecondFloorAndStops)
{
    auto widget = ShownWidget();
    RecordingWnd wnd;
    ASSERT_TRUE(wnd.SubclassWindow(widget.get()));
    EXPECT_EQ(wnd.SetTimer(7, 1), 7u);
    QElapsedTimer clock;
    clock.start();
    // processEvents does not wait for events to come, so the loop keeps polling until 100 ms have
    // passed.
    while (clock.elapsed() < 100)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const auto ticks = wnd.log.size();
    EXPECT_GE(ticks, 1u);
    // A 1 ms timer would tick about 100 times; the floor allows about 10.
    EXPECT_LE(ticks, 11u);
    // A size entry would fail this too; the widget was resized and shown before the object was
    // attached, so none is expected.
    for (const std::string& entry : wnd.log)
        EXPECT_EQ(entry, "timer 7");
    EXPECT_TRUE(wnd.KillTimer(7));
    EXPECT_FALSE(wnd.KillTimer(7));
    wnd.log.clear();
    // A timer still running at the 10 ms floor would tick about four times in this wait.
    QTest::qWait(40);
    EXPECT_TRUE(wnd.log.empty());
}

TEST(CWndTest, WindowTextAndGeometryOfAChild)
{
    QWidget parent;
    parent.resize(200, 100);
    // The parent owns the label and deletes it. wnd is declared later than the parent and so is
    // destroyed before both.
    auto* pLabel = new QLabel(QStringLiteral("before"), &parent);
    pLabel->setGeometry(10, 20, 30, 40);
    RecordingWnd wnd;
    ASSERT_TRUE(wnd.SubclassWindow(pLabel));
    CString text;
    wnd.GetWindowText(text);
    EXPECT_EQ(text, "before");
    wnd.SetWindowText("after");
    EXPECT_EQ(pLabel->text(), QStringLiteral("after"));
    EXPECT_EQ(wnd.GetWindowTextLength(), 5);

    struct Case
    {
        UINT flags;
        CRect expected;
    };
    // The call below passes position (1, 2) and size 50 by 60, and the flags choose which half
    // counts. Without a move the label stays at (10, 20) and ends at (60, 80); without a resize it
    // keeps 30 by 40 and ends at (31, 42).
    const Case cases[] = {
        {SWP_NOZORDER, CRect(1, 2, 51, 62)},
        {SWP_NOZORDER | SWP_NOMOVE, CRect(10, 20, 60, 80)},
        {SWP_NOZORDER | SWP_NOSIZE, CRect(1, 2, 31, 42)},
    };
    for (const Case& c : cases) {
        // Puts the label back, so the half a flag ignores has a known value and does not carry
        // over from the case before.
        pLabel->setGeometry(10, 20, 30, 40);
        wnd.SetWindowPos(nullptr, 1, 2, 50, 60, c.flags);
        EXPECT_EQ(FromQRect(pLabel->geometry()), c.expected) << c.flags;
        CRect client;
        wnd.GetClientRect(&client);
        EXPECT_EQ(client, CRect(0, 0, c.expected.Width(), c.expected.Height()));
    }
    wnd.MoveWindow(5, 6, 7, 8);
    EXPECT_EQ(pLabel->geometry(), QRect(5, 6, 7, 8));
}

TEST(CWndTest, TopLevelWindowSizes)
{
    struct Case
    {
        DWORD style;
        CSize client;
        bool border;
    };
    // The windows are asked for at 202 by 102. A border without a caption takes one pixel on each
    // side from inside, leaving 200 by 100; with a caption the size given is already the client
    // size and the frame comes on top.
    const Case cases[] = {
        {WS_POPUP | WS_BORDER, CSize(200, 100), true},
        {WS_POPUP, CSize(202, 102), false},
        {WS_POPUP | WS_CAPTION | WS_SYSMENU, CSize(202, 102), false},
    };
    for (const Case& c : cases) {
        RecordingWnd wnd;
        ASSERT_TRUE(wnd.CreateEx(0, "CBitmapWindow", "Title", c.style | WS_VISIBLE, 50, 60, 202,
                                 102, nullptr, 0));
        CRect client;
        wnd.GetClientRect(&client);
        EXPECT_EQ(client.Size(), c.client) << c.style;
        CRect outer;
        wnd.GetWindowRect(&outer);
        // WS_CAPTION contains the WS_BORDER bit, so a plain non-zero test would take the bordered
        // popup for a captioned window. Captioned windows are left out because the window manager
        // decides the size of their frame.
        if ((c.style & WS_CAPTION) != WS_CAPTION) {
            EXPECT_EQ(outer, CRect(50, 60, 252, 162)) << c.style;
            // Pixels (0, 0) and (201, 101) are the first and last of a 202 by 102 window. They
            // must be black with a border and some other colour without one.
            const QImage shot = wnd.m_hWnd->window()->grab().toImage();
            EXPECT_EQ(shot.pixelColor(0, 0) == QColor(Qt::black), c.border) << c.style;
            EXPECT_EQ(shot.pixelColor(201, 101) == QColor(Qt::black), c.border) << c.style;
        }
        CString title;
        wnd.GetWindowText(title);
        EXPECT_EQ(title, "Title");
        wnd.SetWindowPos(nullptr, 70, 80, 0, 0, SWP_NOZORDER | SWP_NOSIZE);
        wnd.GetWindowRect(&outer);
        EXPECT_EQ(outer.TopLeft(), CPoint(70, 80)) << c.style;
        wnd.MoveWindow(5, 6, 302, 202);
        wnd.GetClientRect(&client);
        // The outer size grew from 202 by 102 to 302 by 202. The client must grow by the same 100,
        // so the border keeps its one pixel: 200 by 100 becomes 300 by 200.
        EXPECT_EQ(client.Size(), CSize(c.client.cx + 100, c.client.cy + 100)) << c.style;
    }
}

TEST(CWndTest, OnDestroyRunsOnceAndTheObjectOutlivesItsWindow)
{
    {
        RecordingWnd wnd;
        ASSERT_TRUE(wnd.CreateEx(0, "", "", WS_POPUP, 0, 0, 20, 20, nullptr, 0));
        EXPECT_TRUE(wnd.DestroyWindow());
        EXPECT_EQ(wnd.m_hWnd, nullptr);
        EXPECT_EQ(wnd.destroyed, 1);
        // The window is already gone, so the second call reports failure and must not run
        // OnDestroy again.
        EXPECT_FALSE(wnd.DestroyWindow());
        EXPECT_EQ(wnd.destroyed, 1);
    }
    auto parent = std::make_unique<QWidget>();
    RecordingWnd child;
    ASSERT_TRUE(child.SubclassWindow(new QWidget(parent.get())));
    // Deleting the parent deletes the child widget without any call to DestroyWindow. The object
    // must still notice: its handle is cleared and OnDestroy runs once.
    parent.reset();
    EXPECT_EQ(child.m_hWnd, nullptr);
    EXPECT_EQ(child.destroyed, 1);
}

// A plain widget with a window object and a push button in it.
class HostWithButton : public ::testing::Test
{
protected:
    // The host is attached first because the button is created with it as its parent. A fatal
    // failure here keeps the test body from running.
    void SetUp() override
    {
        ASSERT_TRUE(host.SubclassWindow(&parent));
        ASSERT_TRUE(button.Create("Go", WS_CHILD | WS_VISIBLE, CRect(0, 0, 40, 20), &host, 1234));
    }
    // Members are destroyed in reverse order, so the button and the host go before the parent
    // widget they use.
    QWidget parent;
    RecordingWnd host;
    CButton button;
};

TEST_F(HostWithButton, HandlesFindTheirWindowObjects)
{
    EXPECT_EQ(host.GetDlgItem(1234), &button);
    EXPECT_EQ(button.GetDlgCtrlID(), 1234);
    EXPECT_EQ(button.GetParent(), &host);
    EXPECT_EQ(CWnd::FromHandlePermanent(button.m_hWnd), &button);
    EXPECT_EQ(host.GetDlgItem(99), nullptr);

    // A widget nobody attached to gets a temporary object, the same each time.
    auto* pPlain = new QLabel(&parent);
    CWnd* pTemp = CWnd::FromHandle(pPlain);
    ASSERT_NE(pTemp, nullptr);
    EXPECT_EQ(CWnd::FromHandle(pPlain), pTemp);
    // Attaching for good replaces it.
    RecordingWnd label;
    ASSERT_TRUE(label.SubclassWindow(pPlain));
    EXPECT_EQ(CWnd::FromHandle(pPlain), &label);
}

TEST_F(HostWithButton, ButtonClicksRouteCommandsByIdUnlessTheRuleDisablesThem)
{
    int runs = 0;
    bool enabled = true;
    host.MapCommand(1234, [&] { ++runs; });
    // The rule reads the variable when it runs, so changing enabled later is enough; nothing has
    // to tell the button.
    host.MapUpdate(1234, [&](CCmdUI* pCmdUI) { pCmdUI->Enable(enabled); });
    auto* pButton = qobject_cast<QAbstractButton*>(button.m_hWnd);
    ASSERT_NE(pButton, nullptr);
    pButton->click();
    EXPECT_EQ(runs, 1);
    enabled = false;
    pButton->click();
    EXPECT_EQ(runs, 1);
    // Sent straight to the host, past the button widget, with the id in the low word and the
    // notification in the high word. The command stays blocked, so the rule is applied in the
    // routing and not merely by a disabled button.
    EXPECT_EQ(host.SendMessage(WM_COMMAND, MAKEWPARAM(1234, BN_CLICKED)), 0);
    EXPECT_EQ(runs, 1);
}

TEST(CWndTest, TheCloseBoxDestroysATopLevelWindow)
{
    RecordingWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, "", "Closing", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 100, 80,
                             nullptr, 0));
    // Fetched beforehand, since m_hWnd is null once the window has closed.
    QWidget* pWindow = wnd.m_hWnd->window();
    pWindow->close();
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    EXPECT_EQ(wnd.destroyed, 1);
}

TEST(CWndTest, PaintHandlerSeesTheUpdateRegion)
{
    struct RegionWnd : CWnd
    {
        CRect seen;
        BOOL nonEmpty = FALSE;
        CRect painted;
        void OnPaint() override
        {
            // Asked before the CPaintDC is made, in the order Win32 needs, where BeginPaint
            // empties the update region.
            nonEmpty = GetUpdateRect(&seen);
            CPaintDC dc(this);
            painted = dc.m_rcPaint;
        }
    } wnd;
    auto widget = ShownWidget();
    ASSERT_TRUE(wnd.SubclassWindow(widget.get()));
    // repaint() paints before it returns, so the results can be checked without running the event
    // loop. A width of 10 and a height of 4 from (5, 6) give the edges 15 and 10.
    widget->repaint(QRect(5, 6, 10, 4));
    EXPECT_TRUE(wnd.nonEmpty);
    EXPECT_EQ(wnd.seen, CRect(5, 6, 15, 10));
    EXPECT_EQ(wnd.painted, CRect(5, 6, 15, 10));
    CRect outside;
    // Outside a paint there is no region: the call returns FALSE and leaves an empty rectangle.
    EXPECT_FALSE(wnd.GetUpdateRect(&outside));
    EXPECT_TRUE(outside.IsRectEmpty());
}

TEST(CWndTest, PostedMessagesRunLaterAndNotificationsFindTheirHandler)
{
    struct MessageWnd : CWnd
    {
        std::vector<UINT> seen;
        int notified = 0;
        MessageWnd()
        {
            // Found by control id and code together. What the handler stores in pResult comes back
            // as the return value of SendNotify, 1 in this test.
            MapNotify(5011, NM_DBLCLK, [this](NMHDR* pHeader, LRESULT* pResult) {
                EXPECT_EQ(pHeader->code, NM_DBLCLK);
                ++notified;
                *pResult = 1;
            });
        }
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
        {
            // Lower message numbers are left out, so ordinary window traffic cannot disturb the
            // comparison; they still go on to the base class.
            if (message >= WM_USER)
                seen.push_back(message);
            return CWnd::WindowProc(message, wParam, lParam);
        }
    } wnd;
    auto widget = ShownWidget();
    ASSERT_TRUE(wnd.SubclassWindow(widget.get()));
    EXPECT_TRUE(wnd.PostMessage(WM_USER + 1));
    // Posting merely queues the message. It is delivered by the event processing that follows, not
    // inside PostMessage.
    EXPECT_TRUE(wnd.seen.empty());
    QCoreApplication::processEvents();
    EXPECT_EQ(wnd.seen, (std::vector<UINT>{WM_USER + 1}));

    // No window object is attached to this child, so its notification is handled by the object of
    // the parent widget.
    auto* pTree = new QWidget(widget.get());
    CControlFactory::SetId(pTree, 5011);
    // The sender and the id start out empty; SendNotify fills them in from the widget, as checked
    // below.
    NMHDR header{nullptr, 0, NM_DBLCLK};
    EXPECT_EQ(CControlFactory::SendNotify(pTree, &header), 1);
    EXPECT_EQ(wnd.notified, 1);
    EXPECT_EQ(header.hwndFrom, pTree);
    EXPECT_EQ(header.idFrom, 5011u);
    // With an id nobody mapped, the result is 0 and the handler does not run again.
    CControlFactory::SetId(pTree, 5012);
    EXPECT_EQ(CControlFactory::SendNotify(pTree, &header), 0);
    EXPECT_EQ(wnd.notified, 1);
}

TEST(CWndTest, AFrameAroundTheWindowTakesTitleCloseAndDestruction)
{
    struct FramedWnd : RecordingWnd
    {
        void Make(QWidget* pFrame)
        {
            // The object is attached to the inner widget, yet its title, rectangle, showing and
            // closing are expected to act on the frame around it.
            auto* pClient = new QWidget(pFrame);
            SubclassOwnedWindow(pClient, pFrame);
        }
    } wnd;
    // A QPointer becomes null when its widget is deleted, which lets the end of the test observe
    // the deletion.
    QPointer<QWidget> pFrame = new QWidget;
    pFrame->setGeometry(30, 40, 120, 90);
    wnd.Make(pFrame);
    wnd.SetWindowText("Framed");
    EXPECT_EQ(pFrame->windowTitle(), QStringLiteral("Framed"));
    CRect outer;
    wnd.GetWindowRect(&outer);
    EXPECT_EQ(outer, CRect(30, 40, 150, 130));
    // The client's Qt parent is the frame, but the frame counts as part of this window and is not
    // reported as a parent.
    EXPECT_EQ(wnd.GetParent(), nullptr);
    wnd.ShowWindow(SW_SHOW);
    EXPECT_TRUE(pFrame->isVisible());
    pFrame->close();
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    EXPECT_EQ(wnd.destroyed, 1);
    EXPECT_FALSE(pFrame->isVisible());
    // The closed frame is hidden at once but deleted later. Processing events outside an event
    // loop may leave such deletions pending, so they are delivered explicitly; the frame must not
    // be used after this.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(pFrame.isNull());
}

TEST(CWndTest, AWidenedItemPaintsFurtherAndLetsTheMouseThrough)
{
    QWidget parent;
    parent.resize(300, 100);
    RecordingWnd line;
    ASSERT_TRUE(line.SubclassWindow(new QWidget(&parent)));
    line.m_hWnd->setGeometry(10, 40, 28, 13);
    // The width grows from 28 to 250 while position and height stay. The widget may then lie over
    // its neighbours, so it has to let the mouse through or it would catch their clicks.
    line.WidenForPainting(250, 2);
    EXPECT_EQ(line.m_hWnd->geometry(), QRect(10, 40, 250, 13));
    EXPECT_TRUE(line.m_hWnd->testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST(CWndTest, TheProgramRunsUntilItsMainWindowIsDestroyed)
{
    struct App : CWinApp
    {
        RecordingWnd main;
        App() : CWinApp("Runner") {}
        BOOL InitInstance() override
        {
            if (!main.CreateEx(0, "", "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 100,
                               nullptr, 0))
                return FALSE;
            m_pMainWnd = &main;
            // Queued before the event loop starts, so the window is destroyed while Run is
            // working, and that must end the loop.
            QTimer::singleShot(10, [this] { main.DestroyWindow(); });
            // Closes a window left by a failure, so the test cannot hang.
            QTimer::singleShot(3000, [] { QCoreApplication::quit(); });
            return TRUE;
        }
        // A value other than 0, so the test can tell that the exit code really comes from here.
        int ExitInstance() override { return 3; }
    } app;
    // argv needs writable strings and a closing null pointer, which a string literal alone would
    // not give.
    char name[] = "runner";
    char* argv[] = {name, nullptr};
    EXPECT_EQ(AfxWinMain(1, argv), 3);
    EXPECT_EQ(app.main.destroyed, 1);
    EXPECT_EQ(AfxGetApp(), &app);
    // The window is destroyed by now, but the object lives on inside app, so the pointer is still
    // valid.
    EXPECT_EQ(AfxGetMainWnd(), &app.main);
    EXPECT_EQ(AfxGetAppTitle(), "Runner");
}

} // namespace

namespace {

// Takes the Up key itself and leaves every other key to the widget; logs the
// keys, the Ctrl state they came with and the context-menu requests.
class KeyWnd : public CWnd
{
public:
    std::vector<std::string> log;

protected:
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override
    {
        // GetKeyState is negative while a key is held. Up alone gives "key 38 1 0": the key code,
        // the repeat count and the flags.
        log.push_back("key " + std::to_string(nChar) + " " + std::to_string(nRepCnt) + " " +
                      std::to_string(nFlags) + (GetKeyState(VK_CONTROL) < 0 ? " ctrl" : ""));
        // Default() hands the key on to the widget; leaving it out is how the handler takes a key.
        if (nChar != VK_UP)
            Default();
    }
    void OnContextMenu(CWnd* pWnd, CPoint point) override
    {
        log.push_back("menu " + std::to_string(point.x) + "," + std::to_string(point.y) +
                      (pWnd == this ? " here" : " elsewhere"));
    }
};

// Counts the key presses that reach the widget's own handling.
class KeyCountingWidget : public QWidget
{
public:
    int keys = 0;

protected:
    void keyPressEvent(QKeyEvent* pEvent) override
    {
        ++keys;
        QWidget::keyPressEvent(pEvent);
    }
};

} // namespace

TEST(CWndTest, KeysReachOnKeyDownWithTheirModifiersAndOnlyUntakenOnesGoOn)
{
    KeyCountingWidget widget;
    widget.show();
    KeyWnd wnd;
    ASSERT_TRUE(wnd.SubclassWindow(&widget));
    struct Case
    {
        int key;
        Qt::KeyboardModifiers mods;
        const char* entry; // "" for a key not reported
        bool taken;
    };
    // The numbers are Win32 virtual key codes. Return and the keypad's Enter share 13, and a
    // letter is not reported to OnKeyDown but must still reach the widget.
    const Case kCases[] = {
        {Qt::Key_Up, Qt::NoModifier, "key 38 1 0", true},
        {Qt::Key_Down, Qt::NoModifier, "key 40 1 0", false},
        {Qt::Key_PageUp, Qt::NoModifier, "key 33 1 0", false},
        {Qt::Key_PageDown, Qt::NoModifier, "key 34 1 0", false},
        {Qt::Key_Home, Qt::ControlModifier, "key 36 1 0 ctrl", false},
        {Qt::Key_End, Qt::NoModifier, "key 35 1 0", false},
        {Qt::Key_Return, Qt::ControlModifier, "key 13 1 0 ctrl", false},
        {Qt::Key_Enter, Qt::KeypadModifier, "key 13 1 0", false},
        {Qt::Key_A, Qt::NoModifier, "", false},
    };
    for (const Case& c : kCases) {
        wnd.log.clear();
        const int nBefore = widget.keys;
        // The event is built by hand and sent directly, so no real key is down. The " ctrl" in an
        // entry must therefore come from the event's modifiers, and after the loop the key state
        // reads 0 again.
        QKeyEvent press(QEvent::KeyPress, c.key, c.mods);
        QApplication::sendEvent(&widget, &press);
        EXPECT_EQ(wnd.log,
                  c.entry[0] ? std::vector<std::string>{c.entry} : std::vector<std::string>{})
            << c.key;
        EXPECT_EQ(widget.keys - nBefore, c.taken ? 0 : 1)
            << c.key << ": only a key the handler takes stops there";
    }
    EXPECT_EQ(GetKeyState(VK_CONTROL), 0) << "outside a handler: the keyboard's own state";
}

TEST(CWndTest, AContextMenuRequestCarriesTheMousesScreenPointOrMinusOneFromTheKeyboard)
{
    auto widget = ShownWidget();
    KeyWnd wnd;
    ASSERT_TRUE(wnd.SubclassWindow(widget.get()));
    const QPoint at(7, 9);
    const QPoint global = widget->mapToGlobal(at);
    QContextMenuEvent mouse(QContextMenuEvent::Mouse, at, global);
    QApplication::sendEvent(widget.get(), &mouse);
    // It carries the same points as the mouse request, so -1,-1 must follow from the reason of the
    // event and not from its coordinates.
    QContextMenuEvent keyboard(QContextMenuEvent::Keyboard, at, global);
    QApplication::sendEvent(widget.get(), &keyboard);
    EXPECT_EQ(wnd.log, (std::vector<std::string>{"menu " + std::to_string(global.x()) + "," +
                                                     std::to_string(global.y()) + " here",
                                                 "menu -1,-1 here"}));
}

TEST(CClipboardTest, TextGoesInAndComesBackAsUtf8)
{
    // Covers multi-byte UTF-8, empty text and a line break; each must come back byte for byte.
    for (const char* text : {"/home/user/\xc3\xa9t\xc3\xa9", "", "two\nlines"}) {
        CClipboard::SetText(text);
        EXPECT_EQ(CClipboard::GetText(), text);
    }
}

TEST(CClipboardTest, APathGoesInAsTextAndAsAUriList)
{
    // The text holds a backslash and "xff" as four plain characters, while the URI carries that
    // byte as %FF. Both forms are stored as given, and GetText returns the text one.
    CClipboard::SetPath("/srv/a\\xff", "file:///srv/a%FF");
    const QMimeData* pData = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(pData, nullptr);
    EXPECT_EQ(pData->text().toStdString(), "/srv/a\\xff");
    // Lines of a URI list end in CR LF, even when there is a single one.
    EXPECT_EQ(pData->data("text/uri-list").toStdString(), "file:///srv/a%FF\r\n");
    EXPECT_EQ(CClipboard::GetText(), "/srv/a\\xff");
}

TEST(CWndTest, SelectionColoursComeFromThePalette)
{
    // The expected colours are read from the running palette, so the test holds under any desktop
    // theme.
    const QPalette palette = QGuiApplication::palette();
    EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), FromQColor(palette.color(QPalette::Highlight)));
    EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHTTEXT),
              FromQColor(palette.color(QPalette::HighlightedText)));
    EXPECT_EQ(GetSysColor(0), RGB(0, 0, 0));
}
