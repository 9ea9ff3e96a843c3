// SPDX-License-Identifier: MIT
#include "platform/gui/Button.h"

#include "platform/gui/DC.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// An owner-drawn button that records each request and paints the action's
// colour over the whole item.
class RecordingButton : public CButton
{
public:
    // One request as the button received it. The defaulted comparison lets Take drop repeats and
    // lets the tests compare whole lists.
    struct Seen
    {
        UINT action;
        UINT state;
        friend bool operator==(const Seen&, const Seen&) = default;
    };
    std::vector<Seen> requests;
    CRect lastItem;

    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override
    {
        requests.push_back({lpDIS->itemAction, lpDIS->itemState});
        lastItem = lpDIS->rcItem;
        CDC* pDC = CDC::FromHandle(lpDIS->hDC);
        // Red stands for a change of selection and blue for any other request, so a picture of the
        // button tells which kind was painted last.
        const COLORREF colour = lpDIS->itemAction == ODA_SELECT ? RGB(255, 0, 0) : RGB(0, 0, 255);
        pDC->FillSolidRect(&lpDIS->rcItem, colour);
    }
};

// GoogleTest uses this to print the requests when a comparison fails.
std::ostream& operator<<(std::ostream& os, const RecordingButton::Seen& s)
{
    return os << "{" << s.action << "," << s.state << "}";
}

// A host window with the owner-drawn button and a plain one beside it. The plain one takes the
// focus during setup, so the button under test starts without it.
class OwnerDrawTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.CreateEx(0, "", "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, 0));
        ASSERT_TRUE(button.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(10, 10, 85, 33),
                                  &host, 5007));
        ASSERT_TRUE(
            other.Create("Other", WS_CHILD | WS_VISIBLE, CRect(100, 10, 150, 33), &host, 5008));
        QWidget* pWindow = host.m_hWnd->window();
        pWindow->activateWindow();
        // A widget gets the keyboard focus only while its window is active, and the tests count
        // focus requests.
        ASSERT_TRUE(QTest::qWaitForWindowActive(pWindow));
        other.SetFocus();
        Settle();
    }
    void Settle()
    {
        // Several rounds, because handling one event can post another, such as a repaint.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    // The requests drawn since the last call. Qt may repaint at will, and
    // a repaint replays the last request, so repeats of the request drawn
    // just before are left out.
    std::vector<RecordingButton::Seen> Take()
    {
        Settle();
        std::vector<RecordingButton::Seen> seen;
        for (const auto& request : button.requests) {
            // The last request is remembered across calls, so a replay at the start of a later
            // call is dropped too. The sequence A, A, B, A comes out as A, B, A. The flag keeps
            // the very first request even if it equals the zeroed m_last.
            if (!(m_bSeenAny && request == m_last))
                seen.push_back(request);
            m_last = request;
            m_bSeenAny = true;
        }
        button.requests.clear();
        return seen;
    }
    // A point inside the button in its window's coordinates, as the mouse events are sent to the
    // window and not to the widget.
    QPoint Centre() const { return button.m_hWnd->mapTo(button.m_hWnd->window(), QPoint(30, 10)); }

    // Declared before the buttons so that it is destroyed after them, as it is their parent.
    CWnd host;
    RecordingButton button;
    RecordingButton::Seen m_last{};
    bool m_bSeenAny = false;
    CButton other;
};

TEST_F(OwnerDrawTest, RequestsComeAtTheOriginalMoments)
{
    using Seen = RecordingButton::Seen;
    const auto shown = Take();
    ASSERT_FALSE(shown.empty());
    // No state bits are set, since the other button has the focus.
    EXPECT_EQ(shown.front(), (Seen{ODA_DRAWENTIRE, 0}));
    // The item rectangle starts at the button's own corner: 85 - 10 = 75 wide and 33 - 10 = 23
    // high.
    EXPECT_EQ(button.lastItem, CRect(0, 0, 75, 23));

    QWindow* pWindow = button.m_hWnd->window()->windowHandle();
    QTest::mousePress(pWindow, Qt::LeftButton, Qt::NoModifier, Centre());
    // A press brings two requests in a fixed order: first the focus, then the selection with the
    // focus bit still set.
    EXPECT_EQ(Take(),
              (std::vector<Seen>{{ODA_FOCUS, ODS_FOCUS}, {ODA_SELECT, ODS_SELECTED | ODS_FOCUS}}));
    QTest::mouseRelease(pWindow, Qt::LeftButton, Qt::NoModifier, Centre());
    // Letting go is a change of selection as well, so the action is the same and only ODS_SELECTED
    // is gone.
    EXPECT_EQ(Take(), (std::vector<Seen>{{ODA_SELECT, ODS_FOCUS}}));

    other.SetFocus();
    EXPECT_EQ(Take(), (std::vector<Seen>{{ODA_FOCUS, 0}}));
    button.SetFocus();
    EXPECT_EQ(Take(), (std::vector<Seen>{{ODA_FOCUS, ODS_FOCUS}}));

    button.m_hWnd->resize(80, 25);
    // A new size asks for the whole item again, and the state still carries the focus set just
    // above.
    EXPECT_EQ(Take(), (std::vector<Seen>{{ODA_DRAWENTIRE, ODS_FOCUS}}));
    EXPECT_EQ(button.lastItem, CRect(0, 0, 80, 25));
}

TEST_F(OwnerDrawTest, ARepaintReplaysTheLastRequestOverTheWholeItem)
{
    QWindow* pWindow = button.m_hWnd->window()->windowHandle();
    QTest::mousePress(pWindow, Qt::LeftButton, Qt::NoModifier, Centre());
    Settle();
    // Forgets the requests of the press itself, so that whatever is recorded next comes from the
    // repaint.
    button.requests.clear();
    button.Invalidate();
    Settle();
    // Copied before grab() below, which paints the button again and can add to the list.
    const auto replay = button.requests;
    ASSERT_FALSE(replay.empty());
    EXPECT_EQ(replay.front().action, ODA_SELECT);
    EXPECT_EQ(replay.front().state, ODS_SELECTED | ODS_FOCUS);
    const QImage shot = button.m_hWnd->grab().toImage();
    EXPECT_EQ(shot.pixelColor(0, 0), QColor(Qt::red));
    // The last pixel of a 75 by 23 item; with the first corner it shows that the fill covers the
    // item from end to end.
    EXPECT_EQ(shot.pixelColor(74, 22), QColor(Qt::red));
    QTest::mouseRelease(pWindow, Qt::LeftButton, Qt::NoModifier, Centre());
}

TEST_F(OwnerDrawTest, ADetachedButtonGetsNoMoreRequests)
{
    Settle();
    HWND hWnd = button.Detach();
    // Emptied after the detach, so a request would have to come from the click or the repaint to
    // be counted.
    button.requests.clear();
    QTest::mouseClick(hWnd, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    hWnd->repaint();
    Settle();
    EXPECT_TRUE(button.requests.empty());
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
}

TEST_F(OwnerDrawTest, AClickStillSendsTheCommand)
{
    // Maps the button's id to a counter, so the click is seen only if the command travels from the
    // child to its parent.
    struct Host : CWnd
    {
        int clicks = 0;
        Host()
        {
            MapCommand(5007, [this] { ++clicks; });
        }
    } commandHost;
    ASSERT_TRUE(commandHost.CreateEx(0, "", "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 50, nullptr, 0));
    RecordingButton close;
    ASSERT_TRUE(close.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 17, 17),
                             &commandHost, 5007));
    QTest::mouseClick(close.m_hWnd, Qt::LeftButton, Qt::NoModifier, QPoint(8, 8));
    EXPECT_EQ(commandHost.clicks, 1);
}

} // namespace
