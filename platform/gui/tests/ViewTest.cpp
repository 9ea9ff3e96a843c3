// SPDX-License-Identifier: MIT
#include "platform/gui/View.h"

#include "DialogTestSupport.h"
#include "FrameTestSupport.h"
#include "testsupport/TempDir.h"

#include <QPrinter>
#include <QPushButton>
#include <gtest/gtest.h>
#include <set>

using namespace frametest;

namespace {

// Checks printing to a PDF and the print preview with a test view that records in m_pagesPrinted
// the number of each page it draws. Printing must draw the pages of the range once and in order,
// so those tests compare the whole record. The preview may paint a page more than once, so its
// record is reduced to distinct numbers here before it is compared.
std::set<UINT> Distinct(const std::vector<UINT>& pages)
{
    return {pages.begin(), pages.end()};
}

} // namespace

TEST(CViewTest, PrintingDrawsEveryPageInRangeAtScreenScale)
{
    struct Case
    {
        int nFrom;
        int nTo;
        std::vector<UINT> pages;
    };
    // From 0 to 0 is how QPrinter says that no range was set, so all three pages come out. A range
    // of 2 to 9 stops at page 3, the last one.
    const Case kCases[] = {{0, 0, {1, 2, 3}}, {2, 3, {2, 3}}, {2, 9, {2, 3}}};
    for (const Case& c : kCases) {
        CFrameFixture fixture;
        CTempDir out;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(out / "p.pdf"));
        printer.setFromTo(c.nFrom, c.nTo);
        fixture.View().m_nPages = 3;
        CPrintInfo info;
        ASSERT_TRUE(fixture.View().PrintTo(printer, info));
        EXPECT_EQ(fixture.View().m_pagesPrinted, c.pages) << c.nFrom;
        EXPECT_TRUE(fixture.View().m_bLastPrinting);
        const QSizeF inches = printer.pageLayout().paintRect(QPageLayout::Inch).size();
        // The page is measured at 96 units to the inch whatever the printer's resolution: a
        // printable width of 7.5 inches gives 720.
        EXPECT_EQ(fixture.View().m_rcLastPage.Width(), static_cast<int>(inches.width() * 96));
        EXPECT_EQ(fixture.View().m_rcLastPage.Height(), static_cast<int>(inches.height() * 96));
    }
}

TEST(CViewTest, ThePreviewDrawsAPageOnlyWhenItShowsIt)
{
    CFrameFixture fixture;
    CTestView& view = fixture.View();
    view.m_nPages = 5;
    std::set<UINT> first;
    std::set<UINT> afterNext;
    QString closeTip;
    // Set up before the preview opens, because OnFilePrintPreview does not return until it is
    // closed. The locals captured by reference are still alive while this runs.
    WhenModal([&](QWidget* pPreview) {
        // Forces the page to be drawn now, so that the record is complete before it is read.
        pPreview->repaint();
        QApplication::processEvents();
        first = Distinct(view.m_pagesPrinted);
        for (QPushButton* pButton : pPreview->findChildren<QPushButton*>()) {
            if (pButton->text() == "&Close")
                closeTip = pButton->statusTip();
            // The ampersand marks the shortcut letter and is part of the button's text, so the
            // comparison needs it.
            if (pButton->text() == "&Next Page")
                pButton->click();
        }
        pPreview->repaint();
        QApplication::processEvents();
        afterNext = Distinct(view.m_pagesPrinted);
        // Ends the modal loop; without it the call below would never come back.
        pPreview->close();
    });
    view.OnFilePrintPreview();
    EXPECT_EQ(first, (std::set<UINT>{1}));
    EXPECT_EQ(afterNext, (std::set<UINT>{1, 2}));
    EXPECT_TRUE(view.m_bPageContextPrinting);
    EXPECT_EQ(closeTip, "Leave the preview");
}
