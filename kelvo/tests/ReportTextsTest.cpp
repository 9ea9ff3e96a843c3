// SPDX-License-Identifier: MIT
#include "kelvo/core/ReportTexts.h"

#include "testsupport/ChildProgram.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

TEST(ReportTextsTest, ByteCountTexts)
{
    struct Case
    {
        std::uint64_t bytes;
        const char* text;
    };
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
        {999999999, "999,999,999"},
        {1000000000, "1000,000,000"},
        {4294967295ULL, "4294,967,295"},
        {4294967296ULL, "4294,967,296"},
        {18446744073709551615ULL, "18446744073709,551,615"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CReportTexts::Bytes(c.bytes), c.text) << c.bytes;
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
    const std::vector<std::uint64_t> values = {
        0,     1,       1023,    1024,     1025,      1536,       10239,      10240,
        10241, 1048575, 1048576, 10485761, 123456789, 5000000000, 1ULL << 60, UINT64_MAX};
    std::vector<std::string> argv{"numfmt", "--to=iec", "--round=up"};
    for (std::uint64_t value : values)
        argv.push_back(std::to_string(value));
    const TChildOutput numfmt = CChildProgram(argv).run();
    ASSERT_EQ(numfmt.status, 0) << numfmt.err;
    std::string ours;
    for (std::uint64_t value : values)
        ours += CReportTexts::HumanSize(value, 1024) + "\n";
    EXPECT_EQ(ours, numfmt.out);
}

TEST(ReportTextsTest, HumanSizesInPowersOf1000WithASmallK)
{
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
    const Case kCases[] = {
        {{}, "0 directories, 0 files, 0 bytes", "0 directories, 0 files, 0: "},
        {{.nDirs = 12, .qwFiles = 3456789, .qwBytes = 1234567, .strDir = "/x"},
         "12 directories, 3456789 files, 1,234,567 bytes",
         "12 directories, 3,456,789 files, 1.2M: "},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(CReportTexts::ScanCounts(c.progress), c.window);
        EXPECT_EQ(CReportTexts::ProgressCounts(c.progress), c.line);
    }
}

TEST(ReportTextsTest, TheLinesAroundTheRows)
{
    EXPECT_EQ(CReportTexts::Header(12), "Directories found: 12");
    EXPECT_EQ(CReportTexts::Total(std::uint64_t{1234567}), "Total bytes: 1,234,567");
    EXPECT_EQ(CReportTexts::Total(std::string("1.2M")), "Total bytes: 1.2M");
    EXPECT_EQ(CReportTexts::Row(1234, 24680, "/a b"), "1,234 (5.00%) /a b");
    struct Case
    {
        bool bStopped;
        std::size_t nUnread;
        std::vector<CString> lines;
    };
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
