// SPDX-License-Identifier: MIT
#include "vxext/VxAbout.h"

#include "platform/gui/Colors.h"
#include "platform/gui/ResourceRegistry.h"
#include "testsupport/gui/Pixels.h"
#include "testsupport/gui/RunModal.h"
#include "testsupport/gui/TemplateTextFit.h"
#include "vxext/res/VxResourceIds.h"

#include <QApplication>
#include <QDialog>
#include <QPalette>
#include <gtest/gtest.h>

namespace {

// Opens the About box's members to the test.
class TestAbout : public CVxAbout
{
public:
    using CVxAbout::m_Copyright;
    using CVxAbout::m_Frame;
    using CVxAbout::m_Separator;
    using CVxAbout::m_Title;
};

// Copies of what the box displayed, kept because its window is gone once DoModal returns.
struct Shown
{
    QString caption;
    CString title;
    CString version;
    CString copyright;
    int clientWidth = 0;
};

// Works only while the box is up, as it reads the texts from the live items and not from the
// object's own strings.
Shown Capture(TestAbout& about)
{
    Shown shown;
    shown.caption = about.m_hWnd->windowTitle();
    about.GetDlgItemText(static_cast<int>(IDC_ABOUT_TITLE), shown.title);
    about.GetDlgItemText(static_cast<int>(IDC_ABOUT_VERSION), shown.version);
    about.GetDlgItemText(static_cast<int>(IDC_ABOUT_COPYRIGHT), shown.copyright);
    CRect client;
    about.GetClientRect(&client);
    shown.clientWidth = client.Width();
    return shown;
}

// Runs the box until OK, capturing what it showed.
Shown RunAndCapture(TestAbout& about, int& nResult)
{
    Shown shown;
    // The capture has to come before the IDOK command, which is sent as a click on OK would send
    // it and ends the dialog. DoModal's return value reaches the caller through nResult.
    const bool bClean = RunModal([&] { nResult = about.DoModal(); }, {[&](QWidget*) {
                                     shown = Capture(about);
                                     about.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED));
                                 }});
    // An EXPECT, because the fatal ASSERT macros cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(bClean);
    return shown;
}

} // namespace

TEST(VxAboutTest, SetAttribsMakesTheVersionAndCopyrightLines)
{
    struct Case
    {
        const char* version;
        int first;
        int last;
        const char* versionText;
        const char* copyright;
    };
    // A dot anywhere in the version selects "Version", as with 1.0 or a lone "."; without one, as
    // with 5, an empty text or null, the word is "Revision". Equal years shrink to one. Any other
    // pair is printed as given, even 1990-1989, which runs backwards.
    const Case cases[] = {
        {"1.0", 1997, 1998, "Version 1.0", "Copyright \u00a9 1997-1998 Quillan"},
        {"5", 1997, 1997, "Revision 5", "Copyright \u00a9 1997 Quillan"},
        {"2", 2001, 2003, "Revision 2", "Copyright \u00a9 2001-2003 Quillan"},
        {"1.0.3", 1998, 1998, "Version 1.0.3", "Copyright \u00a9 1998 Quillan"},
        {".", 1990, 1989, "Version .", "Copyright \u00a9 1990-1989 Quillan"},
        {"", 1999, 1999, "Revision ", "Copyright \u00a9 1999 Quillan"},
        {nullptr, 1999, 1999, "Revision ", "Copyright \u00a9 1999 Quillan"},
    };
    for (const Case& c : cases) {
        CVxAbout about;
        about.SetAttribs("Kelvo", c.version, c.first, c.last);
        // The null version is replaced in the message, since a null char pointer must not be
        // streamed.
        EXPECT_EQ(about.GetVersionText(), c.versionText) << (c.version ? c.version : "null");
        EXPECT_EQ(about.GetCopyrightText(), c.copyright);
        EXPECT_EQ(about.GetTitleText(), "Kelvo");
    }
}

TEST(VxAboutTest, TheDialogShowsTheTextsInItsStyle)
{
    TestAbout about;
    about.SetAttribs("Kelvo", "1.0", 1997, 1998);
    int nResult = 0;
    const Shown shown = RunAndCapture(about, nResult);
    EXPECT_EQ(nResult, IDOK);
    EXPECT_EQ(shown.caption, QStringLiteral("About Kelvo..."));
    EXPECT_EQ(shown.title, "Kelvo");
    EXPECT_EQ(shown.version, "Version 1.0");
    EXPECT_EQ(shown.copyright, "Copyright \u00a9 1997-1998 Quillan");
    EXPECT_EQ(about.GetVersionText(), "Version 1.0"); // read back unchanged by OK

    // The controls are members of the box, so their settings can still be read after the dialog
    // has closed.
    EXPECT_EQ(about.m_Title.GetFontSize(), 20);
    EXPECT_EQ(about.m_Title.GetFontColor(), RGB(64, 64, 255));
    EXPECT_TRUE(about.m_Title.GetBold());
    EXPECT_EQ(about.m_Title.GetShadow(), 1);
    EXPECT_EQ(about.m_Copyright.GetFontSize(), 16);
    // This is the link colour of the palette in force, so the check depends on the theme the test
    // runs under.
    EXPECT_EQ(about.m_Copyright.GetFontColor(), RGB(0, 0, 255));
    EXPECT_TRUE(about.m_Copyright.GetItalic());
    EXPECT_FALSE(about.m_Copyright.GetBold());
    EXPECT_STREQ(about.m_Title.GetFontName(), "Arial");

    EXPECT_EQ(about.m_Frame.GetEnd(), CPoint(34, 0));
    EXPECT_EQ(about.m_Frame.GetDepth(), 1);
    EXPECT_EQ(about.m_Frame.GetWidth(), 32);
    EXPECT_EQ(about.m_Separator.GetStart(), CPoint(0, 0));
    // The line's length is worked out from the dialog's real client width, less 20 pixels, so the
    // width captured while it was open is needed here.
    EXPECT_EQ(about.m_Separator.GetEnd(), CPoint(shown.clientWidth - 20, 0));
    EXPECT_EQ(about.m_Separator.GetDepth(), 2);
    EXPECT_EQ(about.m_Separator.GetWidth(), 1);
}

// The title and the copyright line stay readable (4.5:1) on the dialog's
// background under a light and a dark theme; the copyright takes the
// theme's link colour where that is readable as it is.
TEST(VxAboutTest, TheTextsAreReadableOnLightAndDarkThemes)
{
    struct Case
    {
        const char* theme;
        QColor window;
        QColor link;
        bool bLinkKept;
    };
    // By the usual WCAG formula, pure blue reaches about 7.5:1 on the light grey and is kept, but
    // only about 1.4:1 on the dark grey (53, 53, 53), so another colour must replace it. The light
    // blue link shows that a dark theme alone is no reason for a change.
    const Case kCases[] = {
        {"light", QColor(239, 239, 239), QColor(0, 0, 255), true},
        {"dark, blue links", QColor(53, 53, 53), QColor(0, 0, 255), false},
        {"dark, light links", QColor(45, 45, 45), QColor(120, 180, 255), true},
        {"black", QColor(0, 0, 0), QColor(0, 0, 139), false},
    };
    // The palette belongs to the whole application, so it is saved here and put back after the
    // loop; otherwise later tests would run under the last theme.
    const QPalette old = QApplication::palette();
    for (const Case& c : kCases) {
        // Starting from the saved palette each time means that the cases differ in these two
        // colours only.
        QPalette palette = old;
        palette.setColor(QPalette::Window, c.window);
        palette.setColor(QPalette::Link, c.link);
        QApplication::setPalette(palette);
        // Built and run after the palette is set, so that the box picks its colours under this
        // case's theme.
        TestAbout about;
        about.SetAttribs("Kelvo", "1.0", 1997, 1998);
        int nResult = 0;
        RunAndCapture(about, nResult);
        const COLORREF crBack = RGB(c.window.red(), c.window.green(), c.window.blue());
        const COLORREF crLink = RGB(c.link.red(), c.link.green(), c.link.blue());
        EXPECT_GE(ContrastRatio(about.m_Copyright.GetFontColor(), crBack), 4.5) << c.theme;
        EXPECT_GE(ContrastRatio(about.m_Title.GetFontColor(), crBack), 4.5) << c.theme;
        // Checks both directions: a readable link colour must stay exactly as it is, and an
        // unreadable one must have been changed.
        EXPECT_EQ(about.m_Copyright.GetFontColor() == crLink, c.bLinkKept) << c.theme;
    }
    QApplication::setPalette(old);
}

TEST(VxAboutTest, TheSeparatorShowsAcrossTheDialog)
{
    TestAbout about;
    about.SetAttribs("Kelvo", "1.0", 1997, 1998);
    // Filled inside the step below, because the item's place and the picture can be had only while
    // the dialog is open.
    QImage image;
    CRect item;
    int nWidth = 0;
    RunModal([&] { about.DoModal(); }, {[&](QWidget* pModal) {
                 CWnd* pSeparator = about.GetDlgItem(static_cast<int>(IDC_ABOUT_SEPARATOR));
                 pSeparator->GetWindowRect(&item);
                 // The item's rectangle comes in screen coordinates; the rendered image starts at
                 // the dialog's own corner, so it has to be converted before it can index pixels.
                 about.ScreenToClient(&item);
                 CRect client;
                 about.GetClientRect(&client);
                 nWidth = client.Width();
                 image = Render(pModal);
                 about.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED));
             }});
    // RunModal's result is not looked at in this test, so this is what catches a step that never
    // ran.
    ASSERT_FALSE(image.isNull());
    // One past the last dark pixel. With a client width of 300 and an item at x = 10 it is 290:
    // the dark row covers 10 to 289, and the white row below it is shifted right by one, 11 to
    // 290.
    const int xEnd = item.left + nWidth - 20;
    EXPECT_EQ(ColorAt(image, item.left, item.top), RGB(63, 63, 63));
    EXPECT_EQ(ColorAt(image, xEnd - 1, item.top), RGB(63, 63, 63));
    EXPECT_EQ(ColorAt(image, xEnd, item.top + 1), RGB(255, 255, 255));
    EXPECT_EQ(ColorAt(image, item.left + 1, item.top + 1), RGB(255, 255, 255));
}

// Before SetAttribs every line is empty, even the version line, which has no "Revision" yet. The
// same object is then run twice more, so texts left over from the "First" run would show up in the
// last capture.
TEST(VxAboutTest, EachRunShowsTheLatestTexts)
{
    TestAbout about;
    int nResult = 0;
    const Shown bare = RunAndCapture(about, nResult);
    EXPECT_EQ(bare.caption, QStringLiteral("About ..."));
    EXPECT_EQ(bare.title, "");
    EXPECT_EQ(bare.version, "");
    EXPECT_EQ(bare.copyright, "");
    about.SetAttribs("First", "1.0", 1997, 1997);
    RunAndCapture(about, nResult);
    about.SetAttribs("Second", "7", 2000, 2002);
    const Shown second = RunAndCapture(about, nResult);
    EXPECT_EQ(second.caption, QStringLiteral("About Second..."));
    EXPECT_EQ(second.version, "Revision 7");
    EXPECT_EQ(second.copyright, "Copyright \u00a9 2000-2002 Quillan");
}

// The library's two templates, as the resource search finds them.
TEST(VxAboutTest, EveryTemplateTextFitsItsItem)
{
    // Copies of the templates keyed by dialog id, the form in which CutTemplateTexts takes them.
    std::map<UINT, TDialogTemplate> dialogs;
    for (const UINT nID : {IDD_DIRBROWSER, IDD_VXABOUT}) {
        const TDialogTemplate* pTemplate = CResourceRegistry::FindDialog(nID);
        ASSERT_NE(pTemplate, nullptr) << nID;
        dialogs[nID] = *pTemplate;
    }
    const std::vector<std::string> cut = CutTemplateTexts(dialogs);
    // The list is printed on failure, so the message names the entries found.
    EXPECT_TRUE(cut.empty()) << ::testing::PrintToString(cut);
}
