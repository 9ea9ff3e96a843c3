// SPDX-License-Identifier: MIT
#include "kelvo/core/ScanImport.h"

#include "kelvo/core/DirTable.h"
#include "platform/base/CurrentDir.h"
#include "testsupport/ChildProgram.h"
#include "testsupport/CurrentDirGuard.h"
#include "testsupport/ExportTree.h"
#include "testsupport/TempDir.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

using TFigures = std::map<std::string, std::uint64_t>; // path -> own bytes

// Keyed by path, so two lists compare equal whatever order their directories come in. The figure
// is dwSize, a directory's own bytes without those below it.
TFigures FiguresOf(const CDirList& dirs)
{
    TFigures figures;
    for (int i = 0; i < dirs.GetCount(); ++i)
        figures[dirs.PathOf(i).str()] = dirs[i].dwSize;
    return figures;
}

// The export tests write one tree out with another program, import that file and compare the
// figures with a scan made here of the same tree. The other tests write their JSON by hand.
class ScanImportTest : public ::testing::Test
{
protected:
    void MakeTree(bool bOddName) { MakeExportTree(m_tmp, "t", bOddName); }

    // The path returned is fixed, so argv has to name the same export.json as its output. A
    // program that fails is reported with its error output, and the test goes on.
    std::string Export(const std::vector<std::string>& argv)
    {
        const TChildOutput out = CChildProgram(argv).run();
        EXPECT_EQ(out.status, 0) << argv[0] << ": " << out.err;
        return m_tmp / "export.json";
    }

    // Scan is given no path: it starts from the current directory, which therefore has to be t
    // before the call.
    TFigures Scanned(bool bAllocated)
    {
        CCurrentDirGuard guard;
        EXPECT_TRUE(CCurrentDir::Set((m_tmp / "t").c_str()));
        CDirTable table;
        TWalkOptions options;
        options.bAllocated = bAllocated;
        table.SetScanOptions(options);
        table.Scan();
        return FiguresOf(table.GetDirs());
    }

    TFigures Imported(const std::string& path, bool bAllocated)
    {
        TImportedScan scan;
        CScanImport import(bAllocated);
        EXPECT_TRUE(import.ReadFile(path, scan)) << import.Error();
        return FiguresOf(scan.dirs);
    }

    CTempDir m_tmp;
};

TEST_F(ScanImportTest, NcduExportsGiveTheNumbersOfOurOwnScan)
{
    MakeTree(true);
    const std::string path = Export({"ncdu", "-0", "-o", m_tmp / "export.json", m_tmp / "t"});
    for (bool bAllocated : {false, true}) {
        const TFigures imported = Imported(path, bAllocated);
        EXPECT_EQ(imported, Scanned(bAllocated)) << (bAllocated ? "allocated" : "apparent");
        // Equal maps alone would also pass if both sides had lost or altered this name in the same
        // way.
        EXPECT_EQ(imported.count(m_tmp / "t/odd\xff"), 1u) << "the name's bytes as they are";
    }
    TImportedScan scan;
    ASSERT_TRUE(CScanImport().ReadFile(path, scan));
    // rfind with position 0 matches at the very start only, so this tests for a prefix.
    EXPECT_EQ(scan.strProgram.rfind("ncdu ", 0), 0u) << scan.strProgram;
    EXPECT_GT(scan.nTimestamp, 1600000000);
    EXPECT_EQ(scan.nFiles, 8u);
}

TEST_F(ScanImportTest, GduExportsGiveTheNumbersOfOurOwnScan)
{
    // gdu writes a name that is not UTF-8 with U+FFFD in its place.
    MakeTree(false);
    const std::string path = Export({"gdu", "-n", "-o", m_tmp / "export.json", m_tmp / "t"});
    for (bool bAllocated : {false, true})
        EXPECT_EQ(Imported(path, bAllocated), Scanned(bAllocated)) << bAllocated;
}

struct TBadCase
{
    const char* label;
    std::string text;
    const char* message; // the part of the error that tells what is wrong and where
};

// Gives nLevels directories nested below /r, each the only entry of the one above. Deep(1) is
// [1,0,{},[{"name":"/r"},[{"name":"d"}]]]: nLevels + 1 brackets close the directories, and one
// more closes the export.
std::string Deep(int nLevels)
{
    std::string text = "[1,0,{},[{\"name\":\"/r\"}";
    for (int i = 0; i < nLevels; ++i)
        text += ",[{\"name\":\"d\"}";
    text.append(static_cast<std::size_t>(nLevels) + 1, ']');
    return text + "]";
}

TEST_F(ScanImportTest, WhatIsNoExportIsRefusedWithItsLineAndByte)
{
    // Ends with both the root directory and the export still open, so a case adds entries and then
    // "]]" to close them. The line break counts in the positions expected: the second line has 14
    // bytes so far, so in "text after" the brackets are bytes 15 and 16 and the x is byte 17.
    const std::string kRoot = "[1,2,{\"progname\":\"ncdu\"},\n[{\"name\":\"/r\"}";
    const TBadCase cases[] = {
        {"empty", "", "line 1, byte 1: the export ends too soon"},
        {"text", "hello", "line 1, byte 1: not an export of ncdu or gdu"},
        {"other JSON", "{\"a\":1}", "line 1, byte 1: not an export"},
        {"format 2", "[2,0,{},[{\"name\":\"/r\"}]]", "line 1, byte 3: an export of format 2"},
        {"cut short", kRoot + ",\n{\"name\":\"f\",\"asize\":1",
         "line 3, byte 22: the export ends too soon"},
        {"no name", kRoot + ",\n{\"asize\":1}]]", "line 3, byte 12: an entry without a name"},
        {"negative size", kRoot + ",\n{\"name\":\"f\",\"asize\":-1}]]",
         "line 3, byte 21: expected a size"},
        {"size beyond 64 bits", kRoot + ",{\"name\":\"f\",\"asize\":18446744073709551616}]]",
         "a number too large for 64 bits"},
        {"fraction", kRoot + ",{\"name\":\"f\",\"asize\":1.5}]]", "expected a whole number"},
        {"slash in a name", kRoot + ",[{\"name\":\"a/b\"}]]]",
         "a directory name that is empty or holds a /"},
        {"control byte", kRoot + ",{\"name\":\"a\tb\"}]]", "a control character inside a string"},
        {"half a surrogate", kRoot + ",{\"name\":\"\\ud800\"}]]", "half a surrogate pair"},
        {"long name", kRoot + ",{\"name\":\"" + std::string(5000, 'n') + "\"}]]",
         "longer than 4096 bytes"},
        {"nested fields", kRoot + ",{\"name\":\"f\",\"x\":" + std::string(40, '[') + "]]",
         "nested deeper than 32"},
        {"text after", kRoot + "]]x", "line 2, byte 17: more after the export's end"},
        {"unclosed", kRoot + "]", "the export ends too soon"},
        {"too deep", Deep(CScanImport::kMaxDepth), "nested deeper than 1000000 levels"},
    };
    for (const TBadCase& c : cases) {
        const std::string path = m_tmp / "bad.json";
        m_tmp.writeFile("bad.json", c.text);
        TImportedScan scan;
        CScanImport import;
        EXPECT_FALSE(import.ReadFile(path, scan)) << c.label;
        // The message has to begin with the path of the file; the position and the reason follow
        // it.
        EXPECT_EQ(import.Error().rfind(path + ": ", 0), 0u) << import.Error();
        EXPECT_NE(import.Error().find(c.message), std::string::npos)
            << c.label << ": " << import.Error();
        EXPECT_EQ(scan.dirs.GetCount(), 0) << c.label << ": nothing half read is kept";
    }
    TImportedScan scan;
    CScanImport import;
    EXPECT_FALSE(import.ReadFile(m_tmp / "missing.json", scan));
    EXPECT_EQ(import.Error(), m_tmp / "missing.json" + ": No such file or directory");
    // The same importer is used again after a failure, and its error has to be that of the latest
    // file.
    EXPECT_FALSE(import.ReadFile(m_tmp.path(), scan));
    EXPECT_NE(import.Error().find("Is a directory"), std::string::npos) << import.Error();
}

TEST_F(ScanImportTest, EscapesExclusionsAndDeepTreesAreRead)
{
    // Only 10 of these bytes belong to /r: its own asize of 4096 is not counted, f counts by asize
    // and not by dsize, and the excluded entry's 999 are left out. The nested "extra" field is
    // passed over. A newline written as an escape is taken into a name, unlike a raw control byte.
    const std::string text =
        "[1,2,{\"timestamp\":1700000000,\"extra\":{\"k\":[1,2,{}]}},"
        "[{\"name\":\"/r\",\"asize\":4096},"
        "{\"name\":\"f\\u00e9\\ud83d\\ude00\",\"asize\":10,\"dsize\":4096},"
        "{\"name\":\"skipped\",\"asize\":999,\"excluded\":\"pattern\"},"
        "[{\"name\":\"q\\\"\\\\\\n\",\"read_error\":true},{\"name\":\"g\",\"asize\":5}]]]";
    m_tmp.writeFile("ok.json", text);
    TImportedScan scan;
    CScanImport import;
    ASSERT_TRUE(import.ReadFile(m_tmp / "ok.json", scan)) << import.Error();
    EXPECT_EQ(FiguresOf(scan.dirs), (TFigures{{"/r", 10}, {"/r/q\"\\\n", 5}}));
    EXPECT_EQ(scan.nTimestamp, 1700000000);
    // A directory with a read error is listed as unread, yet it stays in dirs with the 5 bytes of
    // the file it holds.
    ASSERT_EQ(scan.unread.size(), 1u);
    EXPECT_EQ(scan.unread[0].strPath, "/r/q\"\\\n");
    EXPECT_STREQ(scan.unread[0].Reason(), "not read by the program that exported the scan");

    // Well below the limit on depth, but deep enough that a reader calling itself for each level
    // could run out of stack.
    constexpr int kLevels = 200000;
    m_tmp.writeFile("deep.json", Deep(kLevels));
    ASSERT_TRUE(import.ReadFile(m_tmp / "deep.json", scan)) << import.Error();
    // The scan still held two directories from the file before; they are replaced, not added to.
    EXPECT_EQ(scan.dirs.GetCount(), kLevels + 1);
}

} // namespace
