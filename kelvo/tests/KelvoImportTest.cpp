// SPDX-License-Identifier: MIT
#include "kelvo/res/resource.h"
#include "kelvo/tests/KelvoSession.h"
#include "kelvo/ui/KelvoDoc.h"
#include "testsupport/ChildProgram.h"
#include "testsupport/ExportTree.h"
#include "testsupport/TempDir.h"
#include "testsupport/TimeZoneGuard.h"
#include "testsupport/gui/RunModal.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

std::string Caption(CKelvoSession& session)
{
    CString caption;
    session.Frame().GetWindowText(caption);
    return caption.str();
}

// Every line of the report as a screen reader reads it, rows by name, so
// that two tables listed in different orders compare.
Lines ReportLines(CKelvoSession& session)
{
    // Sorting first makes two calls comparable whatever order the report was in. It also changes
    // the session: the view stays sorted by name for the rest of the test.
    session.Command(ID_SORT_BY_NAME);
    Lines lines;
    for (int i = 0; i < session.View().LineCount(); ++i)
        lines.push_back(session.View().LineText(i).str());
    return lines;
}

const CKelvoDoc& Document(CKelvoSession& session)
{
    return *session.View().GetDocument();
}

// Picks file in the Open Scan dialog as a user would: its directory, its
// name typed in, OK. The dialog's title and type list go to seen.
ModalStep PickFile(const std::string& file, QStringList& seen)
{
    // The step runs after PickFile has returned, so file is copied into it. seen is held by
    // reference, so the caller's list must live until the dialog is done.
    return [file, &seen](QWidget* pModal) {
        auto* pDialog = qobject_cast<QFileDialog*>(pModal);
        // A failed ASSERT leaves this lambda and not the test, which goes on to its own checks
        // with the dialog not accepted here.
        ASSERT_NE(pDialog, nullptr);
        seen = QStringList{pDialog->windowTitle()} + pDialog->nameFilters();
        const QFileInfo info(QString::fromStdString(file));
        pDialog->setDirectory(info.absolutePath());
        // The name Qt gives the line edit inside its own file dialog. A native dialog has no such
        // child widget, and the check below would then fail.
        auto* pNameBox = pDialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(pNameBox, nullptr);
        pNameBox->setText(info.fileName());
        // QFileDialog::accept() is protected, so it is called by name through the meta-object.
        QMetaObject::invokeMethod(pDialog, "accept");
    };
}

// Answers the question box with button, keeping its text.
ModalStep Answer(QMessageBox::StandardButton button, std::string& text)
{
    return [button, &text](QWidget* pModal) {
        auto* pBox = qobject_cast<QMessageBox*>(pModal);
        ASSERT_NE(pBox, nullptr);
        // Read before the click, which ends the box's modal loop.
        text = pBox->text().toStdString();
        pBox->button(button)->click();
    };
}

class KelvoImportTest : public ::testing::Test
{
protected:
    // Runs the exporter (its name and options) on the tree below m_tmp / top;
    // the export's path.
    std::string Export(const std::vector<std::string>& exporter, const std::string& top)
    {
        std::vector<std::string> argv = exporter;
        // The export lies beside the tree and not in it, so a later scan of the tree does not
        // count it. With top "ncdu" and exporter {"ncdu", "-0"} the command is ncdu -0 -o
        // TMP/ncdu.json TMP/ncdu.
        std::string file = m_tmp / top + ".json";
        argv.insert(argv.end(), {"-o", file, m_tmp / top});
        const TChildOutput out = CChildProgram(argv).run();
        // EXPECT and not ASSERT, since ASSERT needs a function that returns void. The path is
        // returned even when the exporter failed.
        EXPECT_EQ(out.status, 0) << argv[0] << ": " << out.err;
        return file;
    }

    // A hand-made ncdu export of /srv/data (one file of 10 bytes) with the
    // metadata given.
    std::string HandMade(const std::string& metadata)
    {
        // The file name is the same for every call, so import one export before making the next.
        // The two sizes differ so that a test can tell which is shown: 10 is the file's length,
        // 4096 what it takes on disk.
        m_tmp.writeFile("made.json", "[1,2," + metadata +
                                         ",\n[{\"name\":\"/srv/data\"},"
                                         "{\"name\":\"f\",\"asize\":10,\"dsize\":4096}]]\n");
        return m_tmp / "made.json";
    }

    CTempDir m_tmp;
};

TEST_F(KelvoImportTest, ExportsOfNcduAndGduShowTheLinesOfOurOwnScan)
{
    struct Case
    {
        std::vector<std::string> exporter;
        bool bOddName; // gdu writes a name that is not UTF-8 with U+FFFD in its place
    };
    const Case kCases[] = {{{"ncdu", "-0"}, true}, {{"gdu", "-n"}, false}};
    for (const Case& c : kCases) {
        // The exporter's name also names its tree and its export, which keeps the two cases apart
        // in the one temporary directory.
        const std::string& top = c.exporter[0];
        MakeExportTree(m_tmp, top, c.bOddName);
        const std::string file = Export(c.exporter, top);
        CKelvoSession session;
        session.Start({m_tmp / top});
        // Taken before the import, which replaces the report in this same session.
        const Lines scanned = ReportLines(session);
        // Guards the comparison below: two nearly empty reports would be equal without proving
        // anything.
        ASSERT_GT(scanned.size(), 6u) << c.exporter[0];
        QStringList seen;
        // The command stays in the dialog's modal loop until the dialog closes, so the step that
        // works the dialog has to be handed over along with it.
        EXPECT_TRUE(RunModal([&] { session.Command(ID_OPEN_SCAN); }, {PickFile(file, seen)}))
            << c.exporter[0];
        EXPECT_EQ(seen, (QStringList{"Open Scan", "Scans exported by ncdu or gdu (*)"}))
            << "every file: ncdu's exports mostly have no extension";
        EXPECT_TRUE(Document(session).IsImported()) << c.exporter[0];
        EXPECT_EQ(ReportLines(session), scanned) << c.exporter[0];
        EXPECT_EQ(Document(session).GetScanRecord().strImportedFrom, file);
        EXPECT_EQ(Document(session).GetScanRecord().strRoot, m_tmp / top);
        // The one entry is the tree the session was started with.
        EXPECT_EQ(session.App().m_nRecent, 1) << "the export enters no list of paths to scan";
    }
}

TEST_F(KelvoImportTest, TheCaptionIsTheRootWithTheExportsOwnTime)
{
    struct Case
    {
        std::string metadata;
        const char* caption;
        const char* program;
    };
    // 1766700000 is 79200 seconds, or 22 hours, past a UTC midnight, hence 22:00. Without a
    // timestamp the caption says just "imported". The program is name and version joined by a
    // space, with gdu's "v" kept.
    const Case kCases[] = {
        {R"({"progname":"ncdu","progver":"1.18","timestamp":1766700000})",
         "/srv/data (imported 2025-12-25 22:00)", "ncdu 1.18"},
        {R"({"progname":"gdu","progver":"v5.22.0"})", "/srv/data (imported)", "gdu v5.22.0"},
    };
    // The caption gives local time, so the zone is set before a session formats it.
    const CTimeZoneGuard zone("UTC");
    for (const Case& c : kCases) {
        CKelvoSession session;
        session.Start();
        ASSERT_TRUE(session.View().ImportFile(CString(HandMade(c.metadata))));
        EXPECT_EQ(Caption(session), c.caption);
        const TScanRecord& record = Document(session).GetScanRecord();
        EXPECT_EQ(record.strProgram, c.program);
        EXPECT_EQ(record.nFiles, 1u);
        EXPECT_EQ(session.View().LineText(1).str(), "10 (100.00%) /srv/data");
    }
}

TEST_F(KelvoImportTest, AnImportedReportOpensNoFolderAndScansHereOnlyWhenAsked)
{
    MakeExportTree(m_tmp, "t", false);
    const std::string file = Export({"ncdu", "-0"}, "t");
    CKelvoSession session;
    session.Start({"--import", file});
    ASSERT_TRUE(Document(session).IsImported());
    // Kept to check that the scan made at the end finds as many directories as the export held.
    const int nDirs = session.View().Table().GetDirCount();
    session.Command(ID_SORT_BY_NAME);
    QTest::keyClick(session.View().m_hWnd, Qt::Key_Home);
    ASSERT_EQ(session.View().SelectedRow(), 0);
    // The tree does exist on this machine, so what disables the commands is that the report was
    // imported, not that its paths are missing.
    for (UINT nID : {ID_OPEN_FOLDER, ID_SHOW_FILES})
        EXPECT_FALSE(session.Enabled(nID)) << nID << ": its paths are those of another computer";
    // The key is tried apart from the command, as a disabled command alone does not show what the
    // keyboard does.
    QTest::keyClick(session.View().m_hWnd, Qt::Key_Space);
    EXPECT_TRUE(session.View().FilesWindows().OpenWindows().empty());
    session.Command(ID_COPY_PATH);
    const QMimeData* pData = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(pData, nullptr);
    EXPECT_EQ(pData->text().toStdString(), m_tmp / "t");
    EXPECT_FALSE(pData->hasFormat("text/uri-list")) << "no URL of a file here";

    struct Case
    {
        UINT nID;
        QMessageBox::StandardButton answer;
    };
    // Scan This Directory on the first row by name, the root; then Rescan.
    const Case kCases[] = {{ID_SCAN_THIS, QMessageBox::No}, {ID_RESCAN, QMessageBox::Yes}};
    // The order matters: No has to leave the report imported, or Rescan would have no import to
    // ask about. Yes then ends that state.
    for (const Case& c : kCases) {
        std::string question;
        EXPECT_TRUE(RunModal([&] { session.Command(c.nID); }, {Answer(c.answer, question)}));
        // One text fits both commands because the selected row is the root, the directory Rescan
        // would read too.
        EXPECT_EQ(question, "This report was imported from \"" + file + "\".\nScan \"" +
                                (m_tmp / "t") + "\" on this computer instead?");
    }
    EXPECT_FALSE(Document(session).IsImported()) << "Yes scanned it here";
    EXPECT_EQ(Caption(session), m_tmp / "t");
    EXPECT_EQ(session.View().Table().GetDirCount(), nDirs);
    EXPECT_EQ(Document(session).GetScanRecord().strRoot, m_tmp / "t");
    QTest::keyClick(session.View().m_hWnd, Qt::Key_Home);
    EXPECT_TRUE(session.Enabled(ID_OPEN_FOLDER));
    EXPECT_TRUE(session.Enabled(ID_SHOW_FILES));
}

TEST_F(KelvoImportTest, ABadExportLeavesTheReportShownAsItWas)
{
    MakeExportTree(m_tmp, "t", false);
    const std::string good = Export({"gdu", "-n"}, "t");
    m_tmp.writeFile("bad.json",
                    "[1,2,{\"progname\":\"ncdu\"},\n[{\"name\":\"/r\"},\n{\"asize\":1}]]");
    struct Case
    {
        const char* label;
        std::vector<std::string> args;
    };
    const Case kCases[] = {{"a scan", {m_tmp / "t"}}, {"an import", {"--import=" + good}}};
    for (const Case& c : kCases) {
        CKelvoSession session;
        session.Start(c.args);
        const Lines before = ReportLines(session);
        const std::string caption = Caption(session);
        const bool bImported = Document(session).IsImported() != FALSE;
        std::string message;
        // Set up before the import, whose message box would otherwise wait for an answer.
        WhenMessageBox(message);
        EXPECT_FALSE(session.View().ImportFile(CString(m_tmp / "bad.json")));
        EXPECT_EQ(message, "Cannot open the scan " + (m_tmp / "bad.json") +
                               ": line 3, byte 12: an entry without a name")
            << c.label;
        EXPECT_EQ(ReportLines(session), before) << c.label;
        EXPECT_EQ(Caption(session), caption) << c.label;
        EXPECT_EQ(Document(session).IsImported() != FALSE, bImported) << c.label;
    }
}

TEST_F(KelvoImportTest, ImportOnTheCommandLineShowsTheExportOrAfterItsMessageTheEmptyStart)
{
    MakeExportTree(m_tmp, "t", false);
    const std::string good = Export({"gdu", "-n"}, "t");
    // Declared outside the block so that the lines outlive the session they came from, which ends
    // before the next one starts.
    Lines scanned;
    {
        CKelvoSession session;
        session.Start({m_tmp / "t"});
        scanned = ReportLines(session);
    }
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--import", good}, {"--import=" + good}}) {
        CKelvoSession session;
        session.Start(args);
        EXPECT_EQ(ReportLines(session), scanned) << args.back();
        // rfind with position 0 tests for a prefix. The rest of the caption is the time the export
        // was made, which changes from run to run.
        EXPECT_EQ(Caption(session).rfind(m_tmp / "t" + " (imported ", 0), 0u) << Caption(session);
        EXPECT_EQ(session.App().m_nRecent, 0) << "the export enters no list of paths to scan";
    }
    CKelvoSession session;
    std::string message;
    WhenMessageBox(message);
    session.Start({"--import", m_tmp / "missing.json"});
    // Gives whatever Start left in the event queue its turn before the message is read.
    QApplication::processEvents();
    EXPECT_EQ(message,
              "Cannot open the scan " + (m_tmp / "missing.json") + ": No such file or directory");
    EXPECT_EQ(Caption(session), "Untitled - Kelvo");
    EXPECT_EQ(session.View().Table().GetDirCount(), 0);
    EXPECT_FALSE(Document(session).IsImported());
}

} // namespace
