// SPDX-License-Identifier: MIT
#include "setup/ui/SetupApp.h"

#include "setup/ui/MainFrm.h"
#include "setup/ui/tests/SetupUiFixture.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>
#include <memory>

namespace {

// Runs the application's start once without a script and once with one, and checks the notice, the
// main window and the error box. The application object is made after the base fixture has set the
// directory and resources, and destroyed before these are undone.
class SetupAppTest : public SetupUiFixture
{
protected:
    void SetUp() override
    {
        SetupUiFixture::SetUp();
        m_pApp = std::make_unique<CSetupApp>();
    }
    void TearDown() override
    {
        m_pApp.reset();
        SetupUiFixture::TearDown();
    }

    std::unique_ptr<CSetupApp> m_pApp;
};

// Whether the "Reading..." notice is on screen.
bool NoticeShown()
{
    for (QWidget* pWindow : QApplication::topLevelWidgets()) {
        if (pWindow->isVisible() && pWindow->windowTitle() == QStringLiteral("Reading..."))
            return true;
    }
    return false;
}

TEST_F(SetupAppTest, MissingScriptIsReportedUnderTheNoticeAndEndsTheStart)
{
    QString text;
    bool bNoticeDuring = false;
    WhenModal([&](QWidget* pModal) {
        // Sampled while the box is open, because the notice is gone again when InitInstance()
        // returns.
        bNoticeDuring = NoticeShown();
        text = AnswerMessageBox(pModal, QMessageBox::Ok);
    });
    // Load() was not called, so the current directory holds no "Setup.Scr".
    EXPECT_FALSE(m_pApp->InitInstance());
    EXPECT_EQ(text, QStringLiteral("Cannot read script file!"));
    EXPECT_TRUE(bNoticeDuring);
    EXPECT_FALSE(NoticeShown());
    EXPECT_EQ(m_pApp->m_pMainWnd, nullptr);
}

TEST_F(SetupAppTest, StartShowsTheStartWindowAndClosesTheNotice)
{
    Load(); // writes the script; the start reads it again
    ASSERT_TRUE(m_pApp->InitInstance());
    CMainFrame* pFrame = m_pApp->GetMainFrame();
    ASSERT_NE(pFrame, nullptr);
    EXPECT_EQ(m_pApp->m_pMainWnd, pFrame);
    EXPECT_TRUE(pFrame->IsWindowVisible());
    EXPECT_EQ(pFrame->m_strOption[0], "Install Viewer v2.0");
    EXPECT_FALSE(NoticeShown());
    EXPECT_EQ(AfxGetAppTitle(), "Setup");
    // No message loop is run here, so the test ends the instance itself before TearDown() destroys
    // the object.
    m_pApp->ExitInstance();
}

} // namespace
