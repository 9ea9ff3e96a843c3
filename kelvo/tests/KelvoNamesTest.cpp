// SPDX-License-Identifier: MIT
#include "kelvo/res/resource.h"
#include "kelvo/tests/KelvoSession.h"
#include "testsupport/ChildProgram.h"
#include "testsupport/TempDir.h"

#include <QClipboard>
#include <QMimeData>
#include <QTest>
#include <gtest/gtest.h>
#include <string>

namespace {

// Names that would read as another name, or break the line they are on.
const struct
{
    // The bytes the directory is created with. The first literal is split because a hex escape
    // takes in every hex digit after it: \xae followed by "exe" would swallow the e.
    const char* pszName;
    // A character that decodes is escaped by its code point, so e2 80 ae becomes U+202E; bytes
    // that are not UTF-8 are escaped one by one.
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
        // The space before and the line end after pin the match to a whole path, so a name that
        // broke its line or had a tail would not be found.
        EXPECT_NE(lines.find(" " + shown + "\n"), std::string::npos) << shown << " in\n" << lines;
        EXPECT_NE(paper.find(shown + "\n"), std::string::npos) << shown << " in\n" << paper;
    }
    EXPECT_EQ(lines.find('\t'), std::string::npos);
    EXPECT_EQ(paper.find("\xe2\x80\xae"), std::string::npos);
}

// The bytes a file:// URL stands for.
std::string Unescaped(const std::string& url)
{
    std::string path;
    for (std::size_t i = std::string("file://").size(); i < url.size(); ++i) {
        if (url[i] == '%') {
            path += static_cast<char>(std::stoi(url.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            path += url[i];
        }
    }
    return path;
}

// The text form is the one shown; the URL keeps every byte.
TEST(KelvoNamesTest, CopyPathCopiesTheShownTextAndTheExactPathAsAUrl)
{
    CTempDir tree;
    tree.makeDir("bad-\xff\xfe");
    CKelvoSession session;
    session.Start({tree.path()});
    session.Command(ID_SORT_BY_NAME);
    QWidget* pView = session.View().m_hWnd;
    QTest::keyClick(pView, Qt::Key_Down);
    // The first Down selects row 0, the tree itself; the second moves to the directory below it.
    QTest::keyClick(pView, Qt::Key_Down);
    ASSERT_EQ(session.View().SelectedRow(), 1);
    session.Command(ID_COPY_PATH);
    const QMimeData* pData = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(pData, nullptr);
    EXPECT_EQ(pData->text().toStdString(), tree / "bad-\\xff\\xfe");
    const std::string uris = pData->data("text/uri-list").toStdString();
    ASSERT_GE(uris.size(), 2u);
    // The URI list ends its line with CR LF, two bytes that are cut off before the URL is decoded.
    EXPECT_EQ(uris.substr(uris.size() - 2), "\r\n");
    EXPECT_EQ(uris.find('\xff'), std::string::npos) << "percent-encoded";
    EXPECT_EQ(Unescaped(uris.substr(0, uris.size() - 2)), tree / "bad-\xff\xfe");
}

} // namespace
