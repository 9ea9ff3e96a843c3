// SPDX-License-Identifier: MIT
#include "setup/ui/MainFrm.h"

#include "setup/ui/tests/SetupUiFixture.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QWidget>
#include <filesystem>
#include <unistd.h>

namespace {

// Drives a real start window with made-up mouse events and judges it by its stored state and by
// the pixels it paints. Open() writes and reads a script, lays out the options and then creates
// the window, so a test calls it before touching m_pFrame. MoveTo() and ClickOption() aim at the
// laid-out rectangles and go through Send(), while CountIn() and OptionPixels() look inside the
// same rectangles of a grabbed picture. Tests that expect a modal window arm WhenModal() before
// the click, because the click does not return until that window is closed.
constexpr QRgb kGrey = qRgb(153, 153, 153);
constexpr QRgb kRed = qRgb(255, 0, 0);

class MainFrmTest : public SetupUiFixture
{
protected:
    // The start window as the start-up makes it.
    void Open(const std::string& configCommand = "")
    {
        Load({}, configCommand);
        m_pFrame = std::make_unique<CMainFrame>(m_script, m_prompt);
        m_pFrame->LayoutOptions();
        ASSERT_TRUE(m_pFrame->CreateFrame());
    }
    void Send(QEvent::Type type, QPoint pos)
    {
        if (!m_pFrame->m_hWnd)
            return; // a click may have ended the window
        // The first button is the one that caused the event, so a move has none. The second
        // argument below is the set still held: left during a press, nothing once it is released.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, pos, m_pFrame->m_hWnd->mapToGlobal(pos), button,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        // sendEvent() delivers at once, so the caller can check the frame's state on its next
        // line.
        QApplication::sendEvent(m_pFrame->m_hWnd, &event);
    }
    void MoveTo(int nOption)
    {
        const CRect& rc = m_pFrame->m_rcOption[static_cast<std::size_t>(nOption)];
        // With the first option at left 200 and top 70 and a font 20 pixels high, the pointer
        // lands on (202, 80).
        Send(QEvent::MouseMove, QPoint(rc.left + 2, rc.top + rc.Height() / 2));
    }
    void Click(QPoint pos)
    {
        // A real pointer arrives before it presses, so the move goes first. If one of these events
        // ends the window, the rest fall through Send() without effect.
        Send(QEvent::MouseMove, pos);
        Send(QEvent::MouseButtonPress, pos);
        Send(QEvent::MouseButtonRelease, pos);
    }
    void ClickOption(int nOption)
    {
        const CRect& rc = m_pFrame->m_rcOption[static_cast<std::size_t>(nOption)];
        Click(QPoint(rc.left + 2, rc.top + rc.Height() / 2));
    }
    // How many pixels of option n's rectangle have exactly this colour, as
    // the window shows them.
    int CountIn(int nOption, QRgb colour) const
    {
        // Smoothed letter edges blend with the background and match neither colour exactly, so the
        // tests ask for some pixels or none, not for a fixed count.
        const QImage shown = m_pFrame->m_hWnd->grab().toImage();
        const CRect& rc = m_pFrame->m_rcOption[static_cast<std::size_t>(nOption)];
        int n = 0;
        for (int y = rc.top; y < rc.bottom; ++y) {
            for (int x = rc.left; x < rc.right; ++x)
                n += shown.pixel(x, y) == colour ? 1 : 0;
        }
        return n;
    }
    // The copy has its own pixels, so a picture taken earlier can be compared after later
    // repaints.
    QImage OptionPixels(int nOption) const
    {
        const CRect& rc = m_pFrame->m_rcOption[static_cast<std::size_t>(nOption)];
        return m_pFrame->m_hWnd->grab().toImage().copy(rc.left, rc.top, rc.Width(), rc.Height());
    }

    // As a member of the derived class it is destroyed before the base's script and prompt, which
    // it was constructed with.
    std::unique_ptr<CMainFrame> m_pFrame;
};

TEST_F(MainFrmTest, OptionsDependOnTheConfigureCommand)
{
    struct Case
    {
        const char* command;
        const char* options[4];
    };
    // Without a command the third slot is the exit and the fourth is empty. With one, "Configure"
    // takes index 2 and moves the exit to index 3, which is why other tests click 2 or 3.
    const Case cases[] = {
        {"", {"Install Viewer v2.0", "Read Install Notes", "Exit Setup", ""}},
        {"./configure", {"Install Viewer v2.0", "Read Install Notes", "Configure", "Exit Setup"}},
    };
    for (const Case& c : cases) {
        Open(c.command);
        const QFontMetrics metrics(m_pFrame->m_pFont->GetQFont());
        for (int i = 0; i < CMainFrame::kOptions; ++i) {
            const auto n = static_cast<std::size_t>(i);
            EXPECT_EQ(m_pFrame->m_strOption[n], c.options[i]) << c.command << " " << i;
            const CRect& rc = m_pFrame->m_rcOption[n];
            EXPECT_EQ(rc.left, 200);
            // Options stand 60 pixels apart, so option 2 starts at 70 + 120 = 190.
            EXPECT_EQ(rc.top, 70 + 60 * i);
            // The width follows the text, so the empty fourth option is zero pixels wide and
            // cannot be hit, though it keeps the font's height.
            EXPECT_EQ(rc.Width(), metrics.horizontalAdvance(QString::fromUtf8(c.options[i])));
            EXPECT_EQ(rc.Height(), metrics.height());
        }
        // The old frame goes before the next Open() reads another script into the shared m_script.
        m_pFrame.reset();
    }
}

TEST_F(MainFrmTest, WindowShowsTheWholePictureUnderItsTitle)
{
    Open();
    CRect rc;
    m_pFrame->GetClientRect(&rc);
    EXPECT_EQ(rc, CRect(0, 0, 600, 400));
    const QImage shown = m_pFrame->m_hWnd->grab().toImage();
    EXPECT_EQ(m_pFrame->m_hWnd->window()->windowTitle(), QStringLiteral("Viewer Setup"));
    EXPECT_FALSE(m_pFrame->m_hWnd->window()->windowIcon().isNull());
    // The painted surface is the window's picture, pixel for pixel.
    const QImage* pSurface = m_pFrame->m_dcMem.GetImage();
    ASSERT_NE(pSurface, nullptr);
    // Both pictures are brought to one format so that only their colours are compared.
    EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32),
              pSurface->convertToFormat(QImage::Format_RGB32));
    // Grey is an option at rest and red the hovered one; no mouse event has been sent yet.
    EXPECT_GT(CountIn(0, kGrey), 0);
    EXPECT_EQ(CountIn(0, kRed), 0);
}

TEST_F(MainFrmTest, EnlargedWindowIsBlackBeyondThePicture)
{
    Open();
    m_pFrame->m_hWnd->window()->resize(700, 500);
    const QImage shown = m_pFrame->m_hWnd->grab().toImage();
    ASSERT_EQ(shown.size(), QSize(700, 500));
    // The picture is 600 by 400, so x = 650 lies to its right and y = 450 below it, while (100,
    // 100) is inside and must still match the memory picture.
    EXPECT_EQ(shown.pixel(650, 100), qRgb(0, 0, 0));
    EXPECT_EQ(shown.pixel(100, 450), qRgb(0, 0, 0));
    EXPECT_EQ(shown.pixel(100, 100), m_pFrame->m_dcMem.GetImage()->pixel(100, 100));
}

TEST_F(MainFrmTest, OptionUnderThePointerTurnsRed)
{
    // A configure command gives all four options text, so the last loop looks at four visible
    // ones.
    Open("./configure");
    MoveTo(0);
    EXPECT_EQ(m_pFrame->m_nHover, 0);
    EXPECT_GT(CountIn(0, kRed), 0);
    MoveTo(1); // straight from one option onto the next
    EXPECT_EQ(m_pFrame->m_nHover, 1);
    // The option just left must be repainted in grey as well, not only the new one in red.
    EXPECT_EQ(CountIn(0, kRed), 0);
    EXPECT_GT(CountIn(0, kGrey), 0);
    EXPECT_GT(CountIn(1, kRed), 0);
    // Every rectangle starts at x = 200, so x = 50 misses them all.
    Send(QEvent::MouseMove, QPoint(50, 350)); // off every option
    EXPECT_EQ(m_pFrame->m_nHover, -1);
    for (int i = 0; i < CMainFrame::kOptions; ++i)
        EXPECT_EQ(CountIn(i, kRed), 0) << i;
}

TEST_F(MainFrmTest, RectangleEdgesDecideTheHover)
{
    Open();
    const CRect rc = m_pFrame->m_rcOption[1];
    struct Case
    {
        QPoint pos;
        int hover;
    };
    // Left and top belong to the rectangle, right and bottom do not: an option 120 pixels wide
    // from 200 covers x = 200 to 319.
    const Case cases[] = {
        {{rc.left, rc.top}, 1},     {{rc.right - 1, rc.bottom - 1}, 1}, {{rc.right, rc.top}, -1},
        {{rc.left, rc.bottom}, -1}, {{rc.left - 1, rc.top}, -1},        {{rc.left, rc.top - 1}, -1},
    };
    for (const Case& c : cases) {
        Send(QEvent::MouseMove, c.pos);
        EXPECT_EQ(m_pFrame->m_nHover, c.hover) << c.pos.x() << "," << c.pos.y();
    }
}

// Smoothed text drawn over itself gets heavier at its edges, so ten rounds would show if the old
// text were not cleared before each repaint.
TEST_F(MainFrmTest, RepeatedHoversLeaveTheOptionAsItWas)
{
    Open();
    const QImage before = OptionPixels(0);
    for (int i = 0; i < 10; ++i) {
        MoveTo(0);
        MoveTo(1);
    }
    Send(QEvent::MouseMove, QPoint(50, 350));
    EXPECT_EQ(OptionPixels(0), before);
}

TEST_F(MainFrmTest, ClickOutsideTheOptionsDoesNothing)
{
    Open();
    // Starts as true so that the test also fails when the action never runs.
    bool bModal = true;
    // With no delay the timer is due at the next event processing: inside the modal loop if the
    // click opened a window, otherwise in processEvents() below, where it gets null.
    WhenModal([&bModal](QWidget* pModal) { bModal = pModal != nullptr; }, 0);
    Click(QPoint(50, 350));
    QApplication::processEvents();
    EXPECT_FALSE(bModal);
    EXPECT_NE(m_pFrame->m_hWnd, nullptr);
}

TEST_F(MainFrmTest, ExitSetupEndsTheWindow)
{
    struct Case
    {
        const char* command;
        int option;
    };
    for (const Case& c : {Case{"", 2}, Case{"./configure", 3}}) {
        Open(c.command);
        ClickOption(c.option);
        // The null window handle marks the end; the frame object itself lives on until the reset.
        EXPECT_EQ(m_pFrame->m_hWnd, nullptr) << c.command;
        m_pFrame.reset();
    }
}

TEST_F(MainFrmTest, ConfigureRunsInTheInstallDirectoryWhichStaysCurrent)
{
    m_tmp.makeDir("inst");
    // The command makes a file by its bare name, so the place where the file turns up shows the
    // directory it ran in.
    Open("touch configured");
    ClickOption(2);
    EXPECT_TRUE(std::filesystem::exists(Inst("configured")));
    // canonical() resolves symbolic links in the temporary path, as the reported current directory
    // has them resolved too.
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(Inst()));
    EXPECT_NE(m_pFrame->m_hWnd, nullptr);
}

TEST_F(MainFrmTest, ConfigureThatCannotStartSaysSo)
{
    m_tmp.makeDir("inst");
    Open("./no-such-configure --all");
    QString text;
    WhenModal([&text](QWidget* pModal) { text = AnswerMessageBox(pModal, QMessageBox::Ok); });
    ClickOption(2);
    EXPECT_EQ(text, QStringLiteral("Error running application: \"./no-such-configure --all\""));
    EXPECT_NE(m_pFrame->m_hWnd, nullptr);
}

TEST_F(MainFrmTest, NotesOptionShowsTheNotesFile)
{
    Source("Notes.txt", "Read me first.\r\nThen install.");
    Open();
    QString title;
    QString text;
    WhenModal([&](QWidget* pModal) {
        if (!pModal)
            return;
        title = pModal->windowTitle();
        if (auto* pBox = pModal->findChild<QPlainTextEdit*>())
            text = pBox->toPlainText();
        static_cast<QDialog*>(pModal)->accept();
    });
    ClickOption(1);
    EXPECT_EQ(title, QStringLiteral("Installation Notes"));
    // The text box hands lines back with a bare newline, so the file's carriage return must not
    // show up.
    EXPECT_EQ(text, QStringLiteral("Read me first.\nThen install."));
}

TEST_F(MainFrmTest, InstallOptionRunsTheWizardModally)
{
    Open();
    QString title;
    WhenModal([&title](QWidget* pModal) {
        if (!pModal)
            return;
        title = pModal->windowTitle();
        // Closing the wizard ends its modal loop, which lets ClickOption() return.
        pModal->close(); // the close box is Cancel here
    });
    ClickOption(0);
    EXPECT_EQ(title, QStringLiteral("Setup"));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace
