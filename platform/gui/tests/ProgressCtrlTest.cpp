// SPDX-License-Identifier: MIT
#include "platform/gui/ProgressCtrl.h"

#include "platform/gui/DialogBuilder.h"
#include "platform/gui/DialogScript.h"

#include <QProgressBar>
#include <gtest/gtest.h>

namespace {

struct Bar
{
    Bar()
    {
        parent.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 200, 50, nullptr, 0);
        ctrl.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 100, 20), &parent, 10);
    }
    QProgressBar* Widget() const { return qobject_cast<QProgressBar*>(ctrl.m_hWnd); }
    CWnd parent;
    CProgressCtrl ctrl;
};

TEST(CProgressCtrlTest, RangeAndPositionReachTheBar)
{
    struct Case
    {
        int lower, upper, pos;
        int barMin, barMax, barValue, reportedPos;
    };
    const Case cases[] = {
        {0, 10, 5, 0, 10, 5, 5},
        {0, 10, 0, 0, 10, 0, 0},
        {0, 10, 10, 0, 10, 10, 10},
        {0, 10, 25, 0, 10, 10, 10}, // beyond the range: clamped
        {5, 65535, 7, 5, 65535, 7, 7},
        {0, 0, 0, 0, 1, 0, 0}, // an empty range shows an empty bar,
                               // not a busy one
        {0, 0, 3, 0, 1, 0, 0},
    };
    for (const Case& c : cases) {
        Bar bar;
        ASSERT_NE(bar.Widget(), nullptr);
        bar.ctrl.SetRange32(c.lower, c.upper);
        bar.ctrl.SetPos(c.pos);
        EXPECT_EQ(bar.Widget()->minimum(), c.barMin) << c.lower << ".." << c.upper;
        EXPECT_EQ(bar.Widget()->maximum(), c.barMax) << c.lower << ".." << c.upper;
        EXPECT_EQ(bar.Widget()->value(), c.barValue) << c.pos;
        EXPECT_EQ(bar.ctrl.GetPos(), c.reportedPos) << c.pos;
        int lower = -1;
        int upper = -1;
        bar.ctrl.GetRange(lower, upper);
        EXPECT_EQ(lower, c.lower);
        EXPECT_EQ(upper, c.upper);
    }
}

TEST(CProgressCtrlTest, SetPosReturnsThePreviousPositionAndShortRangeIsTheSame)
{
    Bar bar;
    bar.ctrl.SetRange(0, 200);
    EXPECT_EQ(bar.ctrl.SetPos(50), 0);
    EXPECT_EQ(bar.ctrl.SetPos(120), 50);
    EXPECT_EQ(bar.Widget()->maximum(), 200);
    EXPECT_EQ(bar.Widget()->value(), 120);
}

TEST(CProgressCtrlTest, TemplateItemMakesABarAnAttachedControlDrives)
{
    const TDialogTemplate dlg = Dialog(
        "", 0, 0, 100, 40, {Control(CProgressCtrl::kClassName, "", 21, 7, 7, 80, 14, WS_BORDER)});
    CWnd host;
    host.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 10, 10, nullptr, 0);
    CDialogBuilder::Build(dlg, host.m_hWnd);
    CProgressCtrl ctrl;
    ASSERT_TRUE(ctrl.SubclassDlgItem(21, &host));
    auto* pBar = qobject_cast<QProgressBar*>(ctrl.m_hWnd);
    ASSERT_NE(pBar, nullptr);
    EXPECT_FALSE(pBar->isTextVisible());
    ctrl.SetRange32(0, 4);
    ctrl.SetPos(3);
    EXPECT_EQ(pBar->value(), 3);
}

} // namespace
