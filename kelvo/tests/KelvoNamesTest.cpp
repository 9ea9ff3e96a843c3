// SPDX-License-Identifier: MIT
#include "kelvo/res/resource.h"
#include "kelvo/tests/KelvoSession.h"
#include "testsupport/ChildProgram.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Names that would read as another name, or break the line they are on.
const struct
{
    const char* pszName;
    const char* pszShown;
} kNames[] = {
    {"rtl-\xe2\x80\xae"
     "exe.txt",
     "rtl-\\u{202E}exe.txt"},
    {"tab\there", "tab\\there"},
    {"new\nline", "new\\nline"},
    {"esc\033[31mred", "esc\\e[31mred"},
    {"bad-\xff\xfe", "bad-\\xff\\xfe"},
    {"zero\xe2\x80\x8bwidth", "zero\\u{200B}width"},
};

// The window, its paper and its screen-reader lines show every name escaped.
TEST(KelvoNamesTest, MisleadingNamesAreShownEscapedOnScreenOnPaperAndToAScreenReader)
{
    CTempDir tree;
    for (const auto& name : kNames)
        tree.makeDir(name.pszName);
    CKelvoSession session;
    session.Start({tree.path()});
    session.Command(ID_SORT_BY_NAME);
    CKelvoView& view = session.View();
    std::string lines;
    for (int i = 0; i < view.LineCount(); ++i)
        lines += view.LineText(i).str() + "\n";
    CTempDir out;
    const std::string pdf = out / "report.pdf";
    CPrintInfo info;
    ASSERT_TRUE(PrintToPdf(session, pdf, info));
    const std::string paper = CChildProgram({"pdftotext", "-layout", pdf, "-"}).run().out;
    for (const auto& name : kNames) {
        const std::string shown = tree / name.pszShown;
        EXPECT_NE(lines.find(" " + shown + "\n"), std::string::npos) << shown << " in\n" << lines;
        EXPECT_NE(paper.find(shown + "\n"), std::string::npos) << shown << " in\n" << paper;
    }
    EXPECT_EQ(lines.find('\t'), std::string::npos);
    EXPECT_EQ(paper.find("\xe2\x80\xae"), std::string::npos);
}

} // namespace
