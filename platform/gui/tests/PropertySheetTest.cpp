// SPDX-License-Identifier: MIT
#include "platform/gui/PropertySheet.h"

#include "platform/gui/Ddx.h"
#include "platform/gui/DialogScript.h"
#include "platform/gui/PropertyPage.h"
#include "platform/gui/ResourceRegistry.h"

#include <QApplication>
#include <QCloseEvent>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <map>

namespace {

constexpr UINT kFirst = 201;
constexpr UINT kSecond = 202;
constexpr UINT kThird = 203;
constexpr int kEditId = 1100;

TDialogTemplate PageTemplate(const char* caption, int cx)
{
    return Dialog(caption, 0, 0, cx, 100, {EditText(kEditId, 7, 7, 100, 14)});
}

const TResourceTable& Table()
{
    static const TResourceTable table{.dialogs = {{kFirst, PageTemplate("One", 200)},
                                                  {kSecond, PageTemplate("Two", 240)},
                                                  {kThird, PageTemplate("Three", 180)}},
                                      .strings = {},
                                      .bitmaps = {},
                                      .icons = {},
                                      .menus = {},
                                      .accelerators = {}};
    return table;
}

// A page whose Next and Back answers a test sets, and which counts how often
// it became active.
class CTestPage : public CPropertyPage
{
public:
    explicit CTestPage(UINT nID) : CPropertyPage(nID) {}

    BOOL OnSetActive() override
    {
        ++m_nActivations;
        return m_bAccept;
    }
    LRESULT OnWizardNext() override { return m_nNext; }
    LRESULT OnWizardBack() override { return m_nBack; }

    LRESULT m_nNext = 0;
    LRESULT m_nBack = 0;
    BOOL m_bAccept = TRUE;
    int m_nActivations = 0;
    CString m_strText;

protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, kEditId, m_strText); }
};

class CPropertySheetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CResourceRegistry::SetProgram(&Table);
        for (CTestPage* pPage : {&m_one, &m_two, &m_three})
            m_sheet.AddPage(pPage);
        m_sheet.SetWizardMode();
    }
    void TearDown() override { CResourceRegistry::SetProgram(nullptr); }

    QWidget* Button(int nID) const { return m_sheet.GetDlgItem(nID)->m_hWnd; }
    QString Title() const { return m_sheet.m_hWnd->window()->windowTitle(); }

    // The pages outlive the sheet they are added to.
    CTestPage m_one{kFirst};
    CTestPage m_two{kSecond};
    CTestPage m_three{kThird};
    CPropertySheet m_sheet{"Sheet"};
};

TEST_F(CPropertySheetTest, NextAndBackFollowThePagesAnswers)
{
    struct Case
    {
        int start;
        int button;
        LRESULT answer;
        int expected;
    };
    const Case cases[] = {
        {0, PSBTN_NEXT, 0, 1},   {0, PSBTN_NEXT, -1, 0},     {0, PSBTN_NEXT, kThird, 2},
        {2, PSBTN_BACK, 0, 1},   {2, PSBTN_BACK, kFirst, 0}, {1, PSBTN_BACK, -1, 1},
        {2, PSBTN_NEXT, 0, 2},   // no page after the last
        {0, PSBTN_NEXT, 999, 0}, // a template no page has
    };
    ASSERT_TRUE(m_sheet.Create());
    for (const Case& c : cases) {
        ASSERT_TRUE(m_sheet.SetActivePage(c.start));
        m_sheet.SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
        CTestPage* pPage = static_cast<CTestPage*>(m_sheet.GetPage(c.start));
        pPage->m_nNext = c.answer;
        pPage->m_nBack = c.answer;
        m_sheet.PressButton(c.button);
        EXPECT_EQ(m_sheet.GetActiveIndex(), c.expected)
            << "from " << c.start << " button " << c.button << " answer " << c.answer;
        pPage->m_nNext = 0;
        pPage->m_nBack = 0;
    }
}

TEST_F(CPropertySheetTest, ButtonMessageShowsAndEnablesTheButtons)
{
    struct Case
    {
        DWORD flags;
        bool back, nextShown, nextEnabled, finishShown, finishEnabled;
    };
    const Case cases[] = {
        {PSWIZB_BACK | PSWIZB_NEXT, true, true, true, false, false},
        {PSWIZB_NEXT, false, true, true, false, false},
        {0, false, true, false, false, false},
        {PSWIZB_BACK | PSWIZB_FINISH, true, false, false, true, true},
        {PSWIZB_DISABLEDFINISH, false, false, false, true, false},
    };
    ASSERT_TRUE(m_sheet.Create());
    for (const Case& c : cases) {
        m_sheet.SendMessage(PSM_SETWIZBUTTONS, 0, static_cast<LPARAM>(c.flags));
        EXPECT_EQ(Button(ID_WIZBACK)->isEnabled(), c.back) << c.flags;
        EXPECT_EQ(!Button(ID_WIZNEXT)->isHidden(), c.nextShown) << c.flags;
        EXPECT_EQ(Button(ID_WIZNEXT)->isEnabled(), c.nextEnabled) << c.flags;
        EXPECT_EQ(!Button(ID_WIZFINISH)->isHidden(), c.finishShown) << c.flags;
        EXPECT_EQ(Button(ID_WIZFINISH)->isEnabled(), c.finishEnabled) << c.flags;
    }
}

TEST_F(CPropertySheetTest, DisabledButtonsCannotBePressed)
{
    ASSERT_TRUE(m_sheet.Create());
    m_sheet.SetWizardButtons(PSWIZB_BACK);
    m_sheet.PressButton(PSBTN_NEXT);
    EXPECT_EQ(m_sheet.GetActiveIndex(), 0);
    m_sheet.GetDlgItem(IDCANCEL)->EnableWindow(FALSE);
    m_sheet.PressButton(PSBTN_CANCEL);
    EXPECT_NE(m_sheet.m_hWnd, nullptr);
}

TEST_F(CPropertySheetTest, TitleIsTheActivePagesCaptionAndPagesAreActivatedEachTime)
{
    ASSERT_TRUE(m_sheet.Create());
    EXPECT_EQ(Title(), QStringLiteral("One"));
    m_sheet.PressButton(PSBTN_NEXT);
    EXPECT_EQ(Title(), QStringLiteral("Two"));
    m_sheet.PressButton(PSBTN_BACK);
    m_sheet.PressButton(PSBTN_NEXT);
    EXPECT_EQ(m_one.m_nActivations, 2);
    EXPECT_EQ(m_two.m_nActivations, 2);
    EXPECT_TRUE(m_one.m_hWnd->isHidden());
    EXPECT_FALSE(m_two.m_hWnd->isHidden());
}

TEST_F(CPropertySheetTest, PageAreaFitsTheWidestPage)
{
    ASSERT_TRUE(m_sheet.Create());
    m_sheet.PressButton(PSBTN_NEXT);
    EXPECT_LE(m_two.m_hWnd->width(), m_sheet.m_hWnd->width());
    EXPECT_GT(m_sheet.m_hWnd->width(), m_one.m_hWnd->width());
}

TEST_F(CPropertySheetTest, OpensOverTheMiddleOfItsOwner)
{
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 80, 600,
                               400, nullptr, 0));
    ASSERT_TRUE(m_sheet.Create(&owner));
    const QPoint ownerCentre = owner.m_hWnd->window()->frameGeometry().center();
    const QPoint sheetCentre = m_sheet.m_hWnd->window()->frameGeometry().center();
    EXPECT_LE((ownerCentre - sheetCentre).manhattanLength(), 2);
}

TEST_F(CPropertySheetTest, RefusedActivationReturnsToThePreviousPage)
{
    m_two.m_bAccept = FALSE;
    ASSERT_TRUE(m_sheet.Create());
    m_sheet.PressButton(PSBTN_NEXT);
    EXPECT_EQ(m_sheet.GetActiveIndex(), 0);
    EXPECT_EQ(Title(), QStringLiteral("One"));
}

TEST_F(CPropertySheetTest, LeavingAPageReadsItsControls)
{
    ASSERT_TRUE(m_sheet.Create());
    m_one.SetDlgItemText(kEditId, "typed");
    m_sheet.PressButton(PSBTN_NEXT);
    EXPECT_EQ(m_one.m_strText, "typed");
}

TEST_F(CPropertySheetTest, EnterPressesNextOrFinishAndEscapeCancels)
{
    ASSERT_TRUE(m_sheet.Create());
    QWidget* pEdit = m_one.GetDlgItem(kEditId)->m_hWnd;
    QTest::keyClick(pEdit, Qt::Key_Return);
    EXPECT_EQ(m_sheet.GetActiveIndex(), 1);
    m_sheet.SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
    m_sheet.GetDlgItem(IDCANCEL)->EnableWindow(FALSE);
    QTest::keyClick(m_two.GetDlgItem(kEditId)->m_hWnd, Qt::Key_Escape);
    ASSERT_NE(m_sheet.m_hWnd, nullptr); // Cancel is disabled
    m_sheet.GetDlgItem(IDCANCEL)->EnableWindow(TRUE);
    QTest::keyClick(m_two.GetDlgItem(kEditId)->m_hWnd, Qt::Key_Return);
    EXPECT_EQ(m_sheet.m_hWnd, nullptr); // Finish
}

// Presses a button of the modal sheet once it runs, and closes it later in
// any case so a failing test cannot hang.
void DriveModal(CPropertySheet& sheet, const std::function<void()>& action)
{
    QTimer::singleShot(50, [&sheet, action] {
        if (sheet.m_hWnd)
            action();
    });
    QTimer::singleShot(3000, [&sheet] {
        if (sheet.m_hWnd)
            sheet.EndDialog(-2);
    });
}

TEST_F(CPropertySheetTest, ModalRunEndsWithTheButtonThatClosedIt)
{
    struct Case
    {
        int button;
        int result;
    };
    for (const Case& c : {Case{PSBTN_FINISH, ID_WIZFINISH}, Case{PSBTN_CANCEL, IDCANCEL}}) {
        DriveModal(m_sheet, [this, c] {
            m_sheet.SetWizardButtons(PSWIZB_FINISH);
            EXPECT_EQ(QApplication::activeModalWidget(), m_sheet.m_hWnd->window());
            m_sheet.PressButton(c.button);
        });
        EXPECT_EQ(m_sheet.DoModal(), c.result) << c.button;
        EXPECT_EQ(m_sheet.m_hWnd, nullptr);
    }
}

TEST_F(CPropertySheetTest, CloseBoxActsAsCancelOnlyWhileCancelIsEnabled)
{
    bool bStillOpen = false;
    DriveModal(m_sheet, [this, &bStillOpen] {
        m_sheet.GetDlgItem(IDCANCEL)->EnableWindow(FALSE);
        m_sheet.m_hWnd->window()->close();
        bStillOpen = m_sheet.m_hWnd && m_sheet.m_hWnd->window()->isVisible();
        m_sheet.GetDlgItem(IDCANCEL)->EnableWindow(TRUE);
        m_sheet.m_hWnd->window()->close();
    });
    EXPECT_EQ(m_sheet.DoModal(), IDCANCEL);
    EXPECT_TRUE(bStillOpen);
}

TEST(CPropertySheetModeTest, OnlyTheWizardFormIsShown)
{
    CResourceRegistry::SetProgram(&Table);
    CPropertySheet sheet("Sheet");
    CPropertyPage page(kFirst);
    sheet.AddPage(&page);
    EXPECT_EQ(sheet.DoModal(), -1);
    EXPECT_FALSE(sheet.Create());
    sheet.RemovePage(&page);
    CResourceRegistry::SetProgram(nullptr);
}

} // namespace
