// SPDX-License-Identifier: MIT
#include "kelvo/res/resource.h"
#include "kelvo/tests/KelvoSession.h"
#include "kelvo/tests/TSizeText.h"
#include "kelvo/ui/KelvoDoc.h"
#include "platform/gui/SingleDocTemplate.h"
#include "platform/settings/Settings.h"
#include "testsupport/ChildProgram.h"
#include "testsupport/TempDir.h"

#include <QPrinter>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A report view whose table holds the sizes given, as no disk could.
class CSizedView : public CKelvoView
{
public:
    explicit CSizedView(CRecentPaths& recent) : CKelvoView(recent, CString()) {}

    // One directory "/vN" for each size, in that order.
    void Fill(const std::vector<std::uint64_t>& sizes)
    {
        CDirList dirs;
        for (std::size_t i = 0; i < sizes.size(); ++i)
            dirs.Append(0, ("/v" + std::to_string(i)).c_str(), sizes[i]);
        EditTable().Assign(std::move(dirs));
        // The tests read LineText or print straight after Fill, so the view has to take up the new
        // table here.
        OnRevert();
    }
};

// The program with a sized view in its frame.
class KelvoSizesTest : public ::testing::Test
{
protected:
    // OpenDocumentFile runs the factories, and the last one hands m_app to the view, so m_app has
    // to be constructed by then. Its place before m_pTemplate among the members sees to that.
    KelvoSizesTest()
    {
        m_pTemplate = std::make_unique<CSingleDocTemplate>(
            IDR_MAINFRAME, [] { return std::make_unique<CKelvoDoc>(); },
            [] { return std::make_unique<CMainFrame>(); },
            [this] { return std::make_unique<CSizedView>(m_app); });
        m_pTemplate->OpenDocumentFile(nullptr);
    }
    ~KelvoSizesTest() override
    {
        // The main window pointer is cleared before the template goes, so that m_app holds no
        // pointer to a frame that is being destroyed. The view refers to m_app, which is destroyed
        // after this body has run.
        m_app.m_pMainWnd = nullptr;
        m_pTemplate.reset();
    }

    CSizedView& View()
    {
        // The cast holds because the template's view factory makes nothing but CSizedView.
        return *static_cast<CSizedView*>(m_pTemplate->GetFrame()->GetActiveView());
    }
    void Command(UINT nID)
    {
        // SendMessage returns after the command has been handled, so a caller can check the result
        // on its next line.
        m_pTemplate->GetFrame()->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(nID), 0), 0);
    }
    // The printed report as pdftotext lays it out.
    std::string PrintedText()
    {
        // The directory has to last until pdftotext has read the file; the text returned is
        // independent of it.
        CTempDir out;
        const std::string pdf = out / "report.pdf";
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf));
        CPrintInfo info;
        EXPECT_TRUE(View().PrintTo(printer, info));
        return CChildProgram({"pdftotext", "-layout", pdf, "-"}).run().out;
    }

    // Declared first, the home is set up before the application is constructed and outlives it and
    // the template.
    CIsolatedHome m_home;
    CKelvoApp m_app;
    std::unique_ptr<CSingleDocTemplate> m_pTemplate;
};

// The line of text that ends with word, blanks at its start taken off.
std::string LineEndingWith(const std::string& text, const std::string& word)
{
    // The first match is returned. Comparing line ends keeps "/v1" from matching the row of
    // "/v10", and the length check keeps the subtraction from wrapping on short lines. A miss
    // returns a message, which then shows up in the failed comparison.
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (line.size() >= word.size() &&
            line.compare(line.size() - word.size(), word.size(), word) == 0)
            return line.substr(line.find_first_not_of(' '));
    return "(no line ends with " + word + ")";
}

TEST_F(KelvoSizesTest, EverySizeIsGroupedOrInUnitsInTheRowTheTotalAndForAScreenReader)
{
    // The texts start out grouped; the command at the end of a pass switches them, so the loop's
    // order must match that.
    for (const bool bHuman : {false, true}) {
        for (const TSizeText& c : kSizeTexts) {
            // With a single row the total equals the row's size, so both lines must show the same
            // figure.
            View().Fill({c.qwBytes});
            const std::string size = bHuman ? c.pszHuman : c.pszGrouped;
            // An empty total has no share to divide by and is expected to read 0.00%, not 100.00%.
            const char* pszShare = c.qwBytes ? " (100.00%) " : " (0.00%) ";
            EXPECT_EQ(View().LineText(1), size + pszShare + "/v0") << c.qwBytes;
            EXPECT_EQ(View().LineText(2), "Total bytes: " + size) << c.qwBytes;
        }
        Command(ID_HUMAN_SIZES);
    }
}

TEST_F(KelvoSizesTest, PaperShowsEverySizeWhole)
{
    std::vector<std::uint64_t> sizes;
    for (const TSizeText& c : kSizeTexts)
        sizes.push_back(c.qwBytes);
    View().Fill(sizes);
    // The total is expected to stop at 2^64 - 1, which is 18,446,744,073,709,551,615, instead of
    // wrapping round; in units that rounds to 16 EB.
    for (const bool bHuman : {false, true}) {
        const std::string text = PrintedText();
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            const std::string size = bHuman ? kSizeTexts[i].pszHuman : kSizeTexts[i].pszGrouped;
            const std::string line = LineEndingWith(text, "/v" + std::to_string(i));
            // Two characters more than the figure are compared, so a figure cut at its front or
            // running on into other digits fails.
            EXPECT_EQ(line.substr(0, size.size() + 2), size + " (") << line;
        }
        // The sum of all is more than 64 bits hold.
        EXPECT_NE(text.find(std::string("Total bytes: ") +
                            (bHuman ? "16 EB" : "18,446,744,073,709,551,615") + "\n"),
                  std::string::npos)
            << text;
        Command(ID_HUMAN_SIZES);
    }
}

} // namespace

// The menu item is a check item, off at first, remembered at once.
TEST(KelvoHumanSizesTest, TheViewMenuItemSwitchesTheTextsAndIsRemembered)
{
    CTempDir tree;
    tree.makeDir("a");
    // 12288 is 12 * 1024, so the text in units is a round "12 KB".
    tree.writeFile("a/f", std::string(12288, 'x'));
    CKelvoSession session;
    session.Start({tree.path()});
    // Positions count from 0: this is the second menu of the bar, and the item is its fourth
    // entry. The assertion on its text guards the position used below.
    CMenu* pView = session.Frame().GetMenu()->GetSubMenu(1);
    CString text;
    pView->GetMenuString(3, text, MF_BYPOSITION);
    ASSERT_EQ(text, "&Human-Readable Sizes");
    const auto checked = [&session] {
        // The check mark is brought up to date before it is read, as no menu is opened here.
        session.Frame().UpdateAllCommands();
        const CMenu* pMenu = session.Frame().GetMenu()->GetSubMenu(1);
        return (pMenu->GetMenuState(3, MF_BYPOSITION) & MF_CHECKED) != 0;
    };
    EXPECT_FALSE(checked()) << "off by default";
    EXPECT_EQ(session.View().LineText(1), "12,288 (100.00%) " + tree / "a");
    session.Command(ID_HUMAN_SIZES);
    EXPECT_TRUE(checked());
    EXPECT_TRUE(session.Enabled(ID_HUMAN_SIZES));
    EXPECT_EQ(session.View().LineText(1), "12 KB (100.00%) " + tree / "a");
    EXPECT_EQ(session.View().LineText(3), "Total bytes: 12 KB");
    // The program is still running, so a value found by a separate CSettings was not left for Exit
    // to write.
    EXPECT_EQ(CSettings("Kelvo").GetProfileInt("Settings", "HumanSizes"), 1) << "written at once";
    session.Exit();
    session.Start({tree.path()});
    EXPECT_TRUE(checked()) << "read at start-up";
    EXPECT_EQ(session.View().LineText(3), "Total bytes: 12 KB");
    session.Command(ID_HUMAN_SIZES);
    EXPECT_FALSE(checked());
    EXPECT_EQ(CSettings("Kelvo").GetProfileInt("Settings", "HumanSizes"), 0);
    EXPECT_EQ(session.View().LineText(3), "Total bytes: 12,288");
}
