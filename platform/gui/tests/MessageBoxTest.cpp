// SPDX-License-Identifier: MIT
#include "platform/gui/MessageBox.h"

#include "DialogTestSupport.h"
#include "platform/gui/WinApp.h"
#include "platform/gui/Wnd.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct Seen
{
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
};

// Reads the box that is up and presses the given button on it.
void ReadAndPress(Seen& seen, QMessageBox::StandardButton press)
{
    WhenModal([&seen, press](QWidget* pModal) {
        auto* pBox = qobject_cast<QMessageBox*>(pModal);
        ASSERT_NE(pBox, nullptr);
        seen = {pBox->windowTitle(), pBox->text(), pBox->icon(),
                static_cast<int>(pBox->buttons().size())};
        pBox->button(press)->click();
    });
}

TEST(MessageBoxTest, CaptionIsTheApplicationTitleAndAnswersMapBack)
{
    CWinApp app("Setup");
    struct Case
    {
        UINT type;
        QMessageBox::StandardButton press;
        int result;
        QMessageBox::Icon icon;
        int buttons;
    };
    const Case cases[] = {
        {MB_OK, QMessageBox::Ok, IDOK, QMessageBox::NoIcon, 1},
        {MB_OK | MB_ICONEXCLAMATION, QMessageBox::Ok, IDOK, QMessageBox::Warning, 1},
        {MB_YESNO | MB_ICONQUESTION, QMessageBox::Yes, IDYES, QMessageBox::Question, 2},
        {MB_YESNO, QMessageBox::No, IDNO, QMessageBox::NoIcon, 2},
        {MB_OKCANCEL | MB_ICONSTOP, QMessageBox::Cancel, IDCANCEL, QMessageBox::Critical, 2},
        {MB_YESNOCANCEL | MB_ICONINFORMATION, QMessageBox::Cancel, IDCANCEL,
         QMessageBox::Information, 3},
    };
    for (const Case& c : cases) {
        Seen seen;
        ReadAndPress(seen, c.press);
        EXPECT_EQ(AfxMessageBox("Install now?", c.type), c.result) << c.type;
        EXPECT_EQ(seen.caption, QStringLiteral("Setup")) << c.type;
        EXPECT_EQ(seen.text, QStringLiteral("Install now?")) << c.type;
        EXPECT_EQ(seen.icon, c.icon) << c.type;
        EXPECT_EQ(seen.buttons, c.buttons) << c.type;
    }
}

TEST(MessageBoxTest, WindowMessageBoxTakesAGivenCaption)
{
    CWinApp app("Kelvo");
    CWnd wnd;
    Seen seen;
    ReadAndPress(seen, QMessageBox::Ok);
    EXPECT_EQ(wnd.MessageBox("Done", "Other"), IDOK);
    EXPECT_EQ(seen.caption, QStringLiteral("Other"));
    ReadAndPress(seen, QMessageBox::Ok);
    EXPECT_EQ(wnd.MessageBox("Done"), IDOK);
    EXPECT_EQ(seen.caption, QStringLiteral("Kelvo"));
}

} // namespace
