/*
 * Creates real frame windows and checks what reaches the widget behind them: client size, title,
 * visibility, pointer events and icon. CSizedFrame fixes the size while the window is being
 * created and records the points its handlers receive. The icon case hands Table to
 * ResourceRegistry, and Table in turn gets its file from IconPath, which writes it on first use.
 */
#include "platform/CFrameWnd.h"

#include "platform/ResourceRegistry.h"

#include <QCoreApplication>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class CSizedFrame : public CFrameWnd
{
public:
    std::vector<CPoint> m_moves;
    std::vector<CPoint> m_downs;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override
    {
        // Set before the base call, so the base version already sees 320 by 200.
        cs.cx = 320;
        cs.cy = 200;
        return CFrameWnd::PreCreateWindow(cs);
    }
    void OnMouseMove(UINT /*nFlags*/, CPoint point) override { m_moves.push_back(point); }
    void OnLButtonDown(UINT /*nFlags*/, CPoint point) override { m_downs.push_back(point); }
};

std::string IconPath()
{
    // The lambda runs on the first call only, so the image is written once and later calls return
    // the same path.
    static const std::string path = [] {
        const std::string file = ::testing::TempDir() + "frame-icon.png";
        QImage icon(16, 16, QImage::Format_RGB32);
        icon.fill(Qt::blue);
        icon.save(QString::fromStdString(file));
        return file;
    }();
    return path;
}

const ResourceTable& Table()
{
    // Static, because callers receive a reference that must outlive the call.
    static const ResourceTable table{.dialogs = {},
                                     .strings = {},
                                     .bitmaps = {},
                                     .icons = {{7, IconPath()}},
                                     .menus = {},
                                     .accelerators = {}};
    return table;
}

TEST(CFrameWndTest, CaptionedFrameGetsTheCreationSizeAsItsClientArea)
{
    CSizedFrame frame;
    ASSERT_TRUE(frame.Create(nullptr, "Title", WS_OVERLAPPEDWINDOW | WS_VISIBLE));
    CRect rc;
    frame.GetClientRect(&rc);
    // A client rectangle starts at 0,0, so its right and bottom equal the requested 320 and 200;
    // the caption takes nothing away from them.
    EXPECT_EQ(rc, CRect(0, 0, 320, 200));
    EXPECT_TRUE(frame.IsWindowVisible());
    EXPECT_EQ(frame.m_hWnd->window()->windowTitle(), QStringLiteral("Title"));
}

TEST(CFrameWndTest, PointerIsTrackedWithoutAButtonAndClicksArrive)
{
    // Windows of earlier tests must not catch the pointer first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    CSizedFrame frame;
    ASSERT_TRUE(frame.Create(nullptr, "", WS_OVERLAPPEDWINDOW | WS_VISIBLE));
    QTest::mouseMove(frame.m_hWnd, QPoint(30, 40));
    QTest::mouseMove(frame.m_hWnd, QPoint(31, 42));
    QTest::mouseClick(frame.m_hWnd, Qt::LeftButton, Qt::NoModifier, QPoint(50, 60));
    ASSERT_FALSE(frame.m_moves.empty());
    // The click at (50, 60) must not be recorded as a move, so the last move is still (31, 42).
    EXPECT_EQ(frame.m_moves.back(), CPoint(31, 42));
    ASSERT_EQ(frame.m_downs.size(), 1u);
    EXPECT_EQ(frame.m_downs[0], CPoint(50, 60));
}

TEST(CFrameWndTest, IconComesFromTheResourceSearch)
{
    ResourceRegistry::SetProgram(&Table);
    CSizedFrame withIcon;
    ASSERT_TRUE(
        withIcon.Create(nullptr, "", WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault, nullptr, 7));
    const QImage shown = withIcon.m_hWnd->window()->windowIcon().pixmap(16, 16).toImage();
    EXPECT_EQ(shown.pixelColor(8, 8), QColor(Qt::blue));
    // The style has no WS_VISIBLE here, so creation must leave the window hidden.
    EXPECT_FALSE(withIcon.IsWindowVisible());
    ResourceRegistry::SetProgram(nullptr);
}

} // namespace
