// SPDX-License-Identifier: MIT
#include "kelvo/res/resource.h"
#include "kelvo/tests/KelvoSession.h"
#include "testsupport/TempDir.h"

#include <QAccessible>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct TSeen
{
    bool bShown = false;
    bool bChecked = false;
    bool bEditEnabled = false;
    std::string text;
};

TSeen Look(QWidget* pDialog)
{
    TSeen seen;
    seen.bShown = pDialog != nullptr;
    if (!pDialog)
        return seen;
    auto* pCheck = pDialog->findChild<QCheckBox*>();
    auto* pEdit = pDialog->findChild<QLineEdit*>();
    seen.bChecked = pCheck && pCheck->isChecked();
    seen.bEditEnabled = pEdit && pEdit->isEnabled();
    seen.text = pEdit ? pEdit->text().toStdString() : "";
    return seen;
}

// Opens Filter Options, records what it shows, then runs act and closes the
// dialog with OK when act returns true, with Cancel otherwise.
TSeen OpenFilter(CKelvoSession& session, const std::function<bool(QWidget*)>& act)
{
    TSeen seen;
    WhenModal([&](QWidget* pDialog) {
        seen = Look(pDialog);
        if (!pDialog)
            return;
        if (act(pDialog))
            static_cast<QDialog*>(pDialog)->accept();
        else
            static_cast<QDialog*>(pDialog)->reject();
    });
    session.Command(ID_FILTER_OPTIONS);
    return seen;
}

class FilterDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_tree.makeDir("a");
        m_tree.writeFile("a/f", std::string(3000, 'x'));
        m_session.Start({m_tree.path()});
    }
    CTempDir m_tree;
    CKelvoSession m_session;
};

} // namespace

TEST_F(FilterDlgTest, TheEditBoxFollowsTheCheckBox)
{
    std::vector<bool> enabled;
    const TSeen seen = OpenFilter(m_session, [&](QWidget* pDialog) {
        auto* pCheck = pDialog->findChild<QCheckBox*>();
        auto* pEdit = pDialog->findChild<QLineEdit*>();
        for (int i = 0; i < 2; ++i) {
            QTest::mouseClick(pCheck, Qt::LeftButton);
            enabled.push_back(pEdit->isEnabled());
        }
        return false;
    });
    ASSERT_TRUE(seen.bShown);
    EXPECT_FALSE(seen.bChecked);
    EXPECT_FALSE(seen.bEditEnabled);
    EXPECT_EQ(enabled, (std::vector<bool>{true, false}));
}

TEST_F(FilterDlgTest, OkSetsTheThresholdAndTheDialogShowsItBack)
{
    struct Case
    {
        const char* typed;
        const char* shownBack;
        int nShownRows; // of the two directories: 0 and 3000 bytes
    };
    const Case kCases[] = {
        {"2", "2", 1},     {"1500", "1500", 0}, {"", "0", 2}, {"-1", "18014398509481983", 0},
        {"  7kb", "7", 0},
    };
    for (const Case& c : kCases) {
        OpenFilter(m_session, [&](QWidget* pDialog) {
            auto* pCheck = pDialog->findChild<QCheckBox*>();
            if (!pCheck->isChecked())
                QTest::mouseClick(pCheck, Qt::LeftButton);
            pDialog->findChild<QLineEdit*>()->setText(QString::fromUtf8(c.typed));
            return true;
        });
        EXPECT_EQ(m_session.View().Layout().ShownCount(), c.nShownRows) << c.typed;
        const TSeen seen = OpenFilter(m_session, [](QWidget*) { return false; });
        EXPECT_TRUE(seen.bChecked) << c.typed;
        EXPECT_TRUE(seen.bEditEnabled) << c.typed;
        EXPECT_EQ(seen.text, c.shownBack) << c.typed;
    }
}

TEST_F(FilterDlgTest, UntickingKeepsTheThresholdForNextTime)
{
    OpenFilter(m_session, [](QWidget* pDialog) {
        QTest::mouseClick(pDialog->findChild<QCheckBox*>(), Qt::LeftButton);
        pDialog->findChild<QLineEdit*>()->setText("2");
        return true;
    });
    OpenFilter(m_session, [](QWidget* pDialog) {
        QTest::mouseClick(pDialog->findChild<QCheckBox*>(), Qt::LeftButton);
        return true;
    });
    EXPECT_EQ(m_session.View().Layout().ShownCount(), 2);
    EXPECT_FALSE(m_session.Enabled(ID_REVERT));
    const TSeen seen = OpenFilter(m_session, [](QWidget*) { return false; });
    EXPECT_FALSE(seen.bChecked);
    EXPECT_FALSE(seen.bEditEnabled);
    EXPECT_EQ(seen.text, "2");
}

TEST_F(FilterDlgTest, CancelChangesNothing)
{
    OpenFilter(m_session, [](QWidget* pDialog) {
        QTest::mouseClick(pDialog->findChild<QCheckBox*>(), Qt::LeftButton);
        pDialog->findChild<QLineEdit*>()->setText("999");
        return false;
    });
    EXPECT_EQ(m_session.View().Layout().ShownCount(), 2);
    EXPECT_FALSE(m_session.Enabled(ID_REVERT));
}

TEST_F(FilterDlgTest, TheSizeBoxHasAnAccessibleName)
{
    std::string name;
    const TSeen seen = OpenFilter(m_session, [&](QWidget* pDialog) {
        QAccessibleInterface* pBox =
            QAccessible::queryAccessibleInterface(pDialog->findChild<QLineEdit*>());
        name = pBox ? pBox->text(QAccessible::Name).toStdString() : "(no interface)";
        return false;
    });
    ASSERT_TRUE(seen.bShown);
    EXPECT_EQ(name, "Minimum size in K bytes");
}
