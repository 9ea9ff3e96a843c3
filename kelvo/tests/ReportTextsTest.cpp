// SPDX-License-Identifier: MIT
#include "kelvo/core/ReportTexts.h"

#include "kelvo/tests/TSizeText.h"
#include "testsupport/ChildProgram.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Pins the wording and rounding of the report's texts: byte counts, human sizes, shares, scan
// counts, rows and closing lines. Most tests compare a table of values with literal strings, while
// one takes its expected text from the numfmt program. The table kSizeTexts feeds both the grouped
// and the human size tests, so a row added there must have both spellings right.
TEST(ReportTextsTest, ByteCountTexts)
{
    struct Case
    {
        std::uint64_t bytes;
        const char* text;
    };
    // Values such as 1001 and 3000007 need the zeros inside a group: without padding the latter
    // would read 3,0,7.
    const Case cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {1001, "1,001"},
        {999999, "999,999"},
        {1000000, "1,000,000"},
        {1000500, "1,000,500"},
        {1234567, "1,234,567"},
        {2000000, "2,000,000"},
        {3000007, "3,000,007"},
        {12345678901ULL, "12,345,678,901"},
        {101004690386ULL, "101,004,690,386"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CReportTexts::Bytes(c.bytes), c.text) << c.bytes;
    for (const TSizeText& c : kSizeTexts)
        EXPECT_EQ(CReportTexts::Bytes(c.qwBytes), c.pszGrouped) << c.qwBytes;
}

TEST(ReportTextsTest, HumanSizesWithUnitNames)
{
    for (const TSizeText& c : kSizeTexts) {
        EXPECT_EQ(CReportTexts::HumanBytes(c.qwBytes), c.pszHuman) << c.qwBytes;
        // Size must agree with the function behind each style, so both are held to the same
        // expected strings.
        EXPECT_EQ(CReportTexts::Size(c.qwBytes, CReportTexts::ESizeStyle::kHuman), c.pszHuman);
        EXPECT_EQ(CReportTexts::Size(c.qwBytes, CReportTexts::ESizeStyle::kGrouped), c.pszGrouped);
    }
    // Below ten of a unit one decimal is shown, from ten on none: 12288 is 12 KB, while 1024 is
    // 1.0 KB. Plain bytes have no decimal, and 1288490188, a fraction below 1.2 times 2^30, still
    // reads 1.2 GB.
    const struct
    {
        std::uint64_t value;
        const char* text;
    } cases[] = {{1023, "1023 B"},         {1024, "1.0 KB"},       {12288, "12 KB"},
                 {340ULL << 20, "340 MB"}, {1288490188, "1.2 GB"}, {1ULL << 40, "1.0 TB"},
                 {5ULL << 50, "5.0 PB"}};
    for (const auto& c : cases)
        EXPECT_EQ(CReportTexts::HumanBytes(c.value), c.text) << c.value;
}

TEST(ReportTextsTest, ShareTexts)
{
    struct Case
    {
        double percent;
        const char* text;
    };
    const Case cases[] = {
        {12.5, " (12.50%)"}, {0, " (0.00%)"},       {100, " (100.00%)"},
        {50, " (50.00%)"},   {3.14159, " (3.14%)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CReportTexts::Share(c.percent), c.text) << c.percent;
}

TEST(ReportTextsTest, HumanSizesInPowersOf1024AsNumfmtRoundsThemUp)
{
    // The values sit on both sides of the places where the text changes form: 1025 is just over
    // 1.0K and rounds up to 1.1K, 10241 to 11K, and 1048575 carries over into 1.0M.
    const std::vector<std::uint64_t> values = {
        0,     1,       1023,    1024,     1025,      1536,       10239,      10240,
        10241, 1048575, 1048576, 10485761, 123456789, 5000000000, 1ULL << 60, UINT64_MAX};
    std::vector<std::string> argv{"numfmt", "--to=iec", "--round=up"};
    for (std::uint64_t value : values)
        argv.push_back(std::to_string(value));
    // The test needs a numfmt that knows these options; it prints one line for each number, in the
    // order given, which the loop below copies.
    const TChildOutput numfmt = CChildProgram(argv).run();
    ASSERT_EQ(numfmt.status, 0) << numfmt.err;
    std::string ours;
    for (std::uint64_t value : values)
        ours += CReportTexts::HumanSize(value, 1024) + "\n";
    EXPECT_EQ(ours, numfmt.out);
}

TEST(ReportTextsTest, HumanSizesInPowersOf1000WithASmallK)
{
    // Rounding up may change the form or the unit: 9999 is 9.999k and becomes 10k without a
    // decimal, 999999 would be 1000k and becomes 1.0M.
    const struct
    {
        std::uint64_t value;
        const char* text;
    } cases[] = {{999, "999"},    {1000, "1.0k"},   {1001, "1.1k"},       {9999, "10k"},
                 {99999, "100k"}, {999999, "1.0M"}, {5000000000, "5.0G"}, {UINT64_MAX, "19E"}};
    for (const auto& c : cases)
        EXPECT_EQ(CReportTexts::HumanSize(c.value, 1000), c.text) << c.value;
}

TEST(ReportTextsTest, ScanCounts)
{
    struct Case
    {
        TScanProgress progress;
        const char* window;
        const char* line;
    };
    // The window text spells out the bytes, the progress line shortens them in powers of 1024,
    // rounded up: 1234567 / 1048576 is about 1.18, hence 1.2M. Neither text contains strDir; the
    // line ends after its colon and space.
    const Case kCases[] = {
        {{}, "0 directories, 0 files, 0 bytes", "0 directories, 0 files, 0: "},
        {{.nDirs = 12, .qwFiles = 3456789, .qwBytes = 1234567, .strDir = "/x"},
         "12 directories, 3,456,789 files, 1,234,567 bytes",
         "12 directories, 3,456,789 files, 1.2M: "},
        {{.nDirs = 637159, .qwFiles = 4438238, .qwBytes = 402552519216ULL, .strDir = "/y"},
         "637,159 directories, 4,438,238 files, 402,552,519,216 bytes",
         "637,159 directories, 4,438,238 files, 375G: "},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(CReportTexts::ScanCounts(c.progress), c.window);
        EXPECT_EQ(CReportTexts::ProgressCounts(c.progress), c.line);
    }
}

TEST(ReportTextsTest, TheLinesAroundTheRows)
{
    EXPECT_EQ(CReportTexts::Header(12), "Directories found: 12");
    // The explicit type picks the overload that groups the digits; the one for strings below
    // prints its text as given.
    EXPECT_EQ(CReportTexts::Total(std::uint64_t{1234567}), "Total bytes: 1,234,567");
    EXPECT_EQ(CReportTexts::Total(std::string("1.2M")), "Total bytes: 1.2M");
    // Row works out the share itself from the two counts: 1234 of 24680 is 5 percent.
    EXPECT_EQ(CReportTexts::Row(1234, 24680, "/a b"), "1,234 (5.00%) /a b");
    EXPECT_EQ(CReportTexts::Row(1234, 24680, "/a b", CReportTexts::ESizeStyle::kHuman),
              "1.3 KB (5.00%) /a b");
    EXPECT_EQ(
        CReportTexts::ClosingLines(1ULL << 30, true, 0, CReportTexts::ESizeStyle::kHuman),
        (std::vector<CString>{"Total bytes: 1.0 GB", "Scan stopped: the report is incomplete."}));
    struct Case
    {
        bool bStopped;
        std::size_t nUnread;
        std::vector<CString> lines;
    };
    // The total comes first, then the stop notice, then the unread count, and the last two are
    // present only when they apply.
    const Case kCases[] = {
        {false, 0, {"Total bytes: 7"}},
        {true, 0, {"Total bytes: 7", "Scan stopped: the report is incomplete."}},
        {false, 3, {"Total bytes: 7", "Directories not read: 3"}},
        {true,
         1,
         {"Total bytes: 7", "Scan stopped: the report is incomplete.", "Directories not read: 1"}},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(CReportTexts::ClosingLines(7, c.bStopped, c.nUnread), c.lines)
            << c.bStopped << " " << c.nUnread;
}

} // namespace
