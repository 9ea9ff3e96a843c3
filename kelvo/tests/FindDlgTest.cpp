// SPDX-License-Identifier: MIT
#include "kelvo/res/resource.h"
#include "kelvo/tests/KelvoSession.h"
#include "platform/settings/Settings.h"
#include "testsupport/TempDir.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct TSeen
{
    bool bShown = false;
    bool bMatchCase = false;
    std::string text;
};

// Opens Find, records its state, lets act change it, then OK or Cancel.
TSeen OpenFind(CKelvoSession& session, const std::function<void(QWidget*)>& act, bool bOk)
{
    TSeen seen;
    WhenModal([&](QWidget* pDialog) {
        seen.bShown = pDialog != nullptr;
        if (!pDialog)
            return;
        seen.bMatchCase = pDialog->findChild<QCheckBox*>()->isChecked();
        seen.text = pDialog->findChild<QLineEdit*>()->text().toStdString();
        act(pDialog);
        if (bOk)
            static_cast<QDialog*>(pDialog)->accept();
        else
            static_cast<QDialog*>(pDialog)->reject();
    });
    session.Command(ID_FIND);
    return seen;
}

int StoredCase()
{
    return CSettings("Kelvo").GetProfileInt("Settings", "Case");
}

bool CaseStored()
{
    return !CSettings("Kelvo").GetProfileString("Settings", "Case").IsEmpty();
}

class FindDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_tree.makeDir("Data");
        m_session.Start({m_tree.path()});
    }
    CTempDir m_tree;
    CKelvoSession m_session;
};

void TickMatchCase(QWidget* pDialog)
{
    QTest::mouseClick(pDialog->findChild<QCheckBox*>(), Qt::LeftButton);
}

} // namespace

TEST_F(FindDlgTest, MatchCaseIsKeptInTheSettingsOnOk)
{
    const TSeen first = OpenFind(m_session, TickMatchCase, true);
    ASSERT_TRUE(first.bShown);
    EXPECT_FALSE(first.bMatchCase);
    EXPECT_EQ(StoredCase(), 1);
    const TSeen second = OpenFind(m_session, TickMatchCase, true);
    EXPECT_TRUE(second.bMatchCase);
    EXPECT_EQ(StoredCase(), 0);
}

TEST_F(FindDlgTest, CancelStoresNothing)
{
    OpenFind(m_session, TickMatchCase, false);
    EXPECT_FALSE(CaseStored());
    const TSeen next = OpenFind(
        m_session, [](QWidget*) {}, false);
    EXPECT_FALSE(next.bMatchCase);
}

TEST_F(FindDlgTest, TheTextBoxOpensEmptyEveryTime)
{
    OpenFind(
        m_session, [](QWidget* pDialog) { pDialog->findChild<QLineEdit*>()->setText("Data"); },
        true);
    EXPECT_EQ(m_session.Frame().m_wndStatusBar.GetPaneText(0), "Text found on line 1");
    const TSeen next = OpenFind(
        m_session, [](QWidget*) {}, false);
    EXPECT_EQ(next.text, "");
}

TEST_F(FindDlgTest, MatchCaseDecidesTheHit)
{
    struct Case
    {
        const char* text;
        bool bMatchCase;
        const char* status;
    };
    const Case kCases[] = {
        {"data", false, "Text found on line 1"},
        {"data", true, "Text not found"},
        {"Data", true, "Text found on line 1"},
        {"", false, "Text found on line 1"},
    };
    for (const Case& c : kCases) {
        OpenFind(
            m_session,
            [&](QWidget* pDialog) {
                pDialog->findChild<QLineEdit*>()->setText(QString::fromUtf8(c.text));
                pDialog->findChild<QCheckBox*>()->setChecked(c.bMatchCase);
            },
            true);
        EXPECT_EQ(m_session.Frame().m_wndStatusBar.GetPaneText(0), c.status) << c.text;
    }
}

TEST_F(FindDlgTest, TabGoesFromTheFieldToMatchCaseOkAndCancel)
{
    std::vector<std::string> order;
    const auto name = [](const QWidget* pWidget) -> std::string {
        if (const auto* pButton = qobject_cast<const QAbstractButton*>(pWidget))
            return pButton->text().toStdString();
        return qobject_cast<const QLineEdit*>(pWidget) ? "field" : "(other)";
    };
    const TSeen seen = OpenFind(
        m_session,
        [&](QWidget* pDialog) {
            pDialog->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(pDialog));
            ASSERT_NE(pDialog->focusWidget(), nullptr);
            order.push_back(name(pDialog->focusWidget()));
            for (int i = 0; i < 4; ++i) {
                QTest::keyClick(pDialog->focusWidget(), Qt::Key_Tab);
                order.push_back(name(pDialog->focusWidget()));
            }
        },
        false);
    ASSERT_TRUE(seen.bShown);
    EXPECT_EQ(order, (std::vector<std::string>{"field", "Match &Case", "OK", "Cancel", "field"}));
}
