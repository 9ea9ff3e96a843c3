// SPDX-License-Identifier: MIT
#include "kelvo/report/ReportCommandLine.h"

#include "kelvo/core/DirTable.h"
#include "kelvo/report/ProgressLine.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using TParsed = CReportCommandLine::TParsed;

// The third spelling packs the awkward forms together: a short option with its value joined (-d2)
// or separate (-j 3), long names cut to a unique beginning (--form, --so), and an option that
// comes after the path.
TEST(ReportCommandLineTest, ValuesJoinedSeparateOrAbbreviatedMeanTheSame)
{
    const std::vector<std::vector<std::string>> spellings = {
        {"--max-depth=2", "--jobs=3", "--exclude=*.o", "--format=csv", "--sort=size-down", "/srv"},
        {"--max-depth", "2", "--jobs", "3", "--exclude", "*.o", "--format", "csv", "--sort",
         "size-down", "/srv"},
        {"-d2", "-j", "3", "--exclude=*.o", "--form=csv", "/srv", "--so=size-down"},
    };
    for (const std::vector<std::string>& args : spellings) {
        const TParsed parsed = CReportCommandLine::Parse(args);
        const std::string name = ::testing::PrintToString(args);
        // A failed ASSERT leaves the whole test, so the spellings after a broken one are not
        // tried. The printed arguments in name tell which one it was.
        ASSERT_EQ(parsed.action, CReportCommandLine::kRun) << name << parsed.strError;
        EXPECT_EQ(parsed.options.nMaxDepth, 2) << name;
        EXPECT_EQ(parsed.options.walk.nJobs, 3) << name;
        EXPECT_EQ(parsed.options.walk.excludes, std::vector<std::string>{"*.o"}) << name;
        EXPECT_EQ(parsed.options.format, TReportOptions::kCsv) << name;
        EXPECT_EQ(parsed.options.sorts, std::vector<int>{CDirTable::kBySizeDown}) << name;
        EXPECT_EQ(parsed.options.strPath, "/srv") << name;
    }
}

TEST(ReportCommandLineTest, EachFlagSetsItsOption)
{
    // An empty command line shows the defaults. The depth is then -1, which keeps "not given"
    // apart from a given depth of 0.
    const TParsed none = CReportCommandLine::Parse({});
    EXPECT_EQ(none.options.strPath, ".");
    EXPECT_EQ(none.options.walk.nJobs, TWalkOptions::DefaultJobs());
    EXPECT_EQ(none.options.nMaxDepth, -1);
    // No option here sets the format except -0, and --find takes the argument after it as its
    // value, so x does not become the path.
    const TParsed all = CReportCommandLine::Parse(
        {"-0", "-h", "--totals", "-x", "--skip-hidden", "--disk-usage", "--count-links-once",
         "--progress", "--min-k=+12", "--find", "x", "--match-case"});
    ASSERT_EQ(all.action, CReportCommandLine::kRun) << all.strError;
    const TReportOptions& o = all.options;
    EXPECT_TRUE(o.bNull && o.bTotals && o.bProgress && o.bFilter && o.bFind && o.bMatchCase);
    EXPECT_EQ(o.format, TReportOptions::kRaw) << "-0 alone asks for raw records";
    EXPECT_EQ(o.nHumanBase, 1024);
    EXPECT_TRUE(o.walk.bOneFileSystem && o.walk.bSkipHidden && o.walk.bAllocated &&
                o.walk.bLinksOnce);
    // The value stays text, because the plus sign would be lost in a number.
    EXPECT_EQ(o.strMinK, "+12");
    // Both options write the same field: -h puts 1024 there and --si then replaces it with 1000.
    EXPECT_EQ(CReportCommandLine::Parse({"-h", "--si"}).options.nHumanBase, 1000)
        << "the last wins";
    // After "--" an argument is a path even when it looks like an option.
    EXPECT_EQ(CReportCommandLine::Parse({"--", "-h"}).options.strPath, "-h");
    EXPECT_EQ(CReportCommandLine::Parse({"--vers"}).action, CReportCommandLine::kVersion);
}

TEST(ReportCommandLineTest, HistoryOptionsAndWhatTheyDoNotGoWith)
{
    // --sort=growth is accepted only because --compare is there too; the same sort alone is among
    // the errors below. No PATH is given, so bPathGiven stays false although strPath has its
    // default.
    const TParsed saved = CReportCommandLine::Parse(
        {"--save", "--keep=5", "--compare=7d", "--sort=growth", "--history-file=/h.sqlite"});
    ASSERT_EQ(saved.action, CReportCommandLine::kRun) << saved.strError;
    const TReportOptions& o = saved.options;
    EXPECT_TRUE(o.bSave && o.bCompare && o.bSortGrowth && !o.bHistory && !o.bPathGiven);
    EXPECT_EQ(o.nKeep, 5);
    EXPECT_EQ(o.strCompareWhen, "7d");
    EXPECT_EQ(o.strHistoryFile, "/h.sqlite");
    EXPECT_TRUE(o.sorts.empty()) << "growth is no order of the table";
    const TParsed bare = CReportCommandLine::Parse({"--compare", "/srv"});
    EXPECT_TRUE(bare.options.bCompare && bare.options.strCompareWhen.empty());
    EXPECT_EQ(bare.options.strPath, "/srv") << "--compare takes its WHEN after '=' only";
    // A PATH beside --forget is fine here because --history uses it to choose what to list. With
    // --forget alone it is refused, as the cases below show.
    const TParsed listed = CReportCommandLine::Parse({"--history", "--forget=12", "/srv"});
    ASSERT_EQ(listed.action, CReportCommandLine::kRun) << listed.strError;
    EXPECT_TRUE(listed.options.bHistory && listed.options.bPathGiven);
    EXPECT_EQ(listed.options.nForget, 12);

    struct TCase
    {
        std::vector<std::string> args;
        std::string error;
    };
    // The messages are compared word for word, so a new wording must be changed here as well.
    // --keep=0 comes with --save so that the range check is what fails, not the rule that --keep
    // needs --save.
    const TCase cases[] = {
        {{"--keep=0", "--save"}, "invalid --keep '0' (a number of scans, 1 or more)"},
        {{"--keep=3"}, "--keep=N says how many scans stay after a save: it goes with --save"},
        {{"--forget=x"}, "invalid --forget 'x' (the id of a saved scan, as --history lists)"},
        {{"--forget=3", "/srv"}, "--forget removes a saved scan by its id: give no PATH with it"},
        {{"--history", "--save"},
         "--history and --forget work on the saved scans: --save, "
         "--compare and --keep do not go with them"},
        {{"--forget=1", "--compare"},
         "--history and --forget work on the saved scans: --save, "
         "--compare and --keep do not go with them"},
        {{"--sort=growth"},
         "--sort=growth orders by the change since a saved scan: it needs --compare"},
        {{"--history-file="}, "the --history-file PATH given is empty"},
        {{"--sort=grow"}, "unknown sort 'grow' (name, size-down, size-up or growth)"},
    };
    for (const TCase& c : cases) {
        const TParsed parsed = CReportCommandLine::Parse(c.args);
        EXPECT_EQ(parsed.action, CReportCommandLine::kBadArguments) << c.args[0];
        EXPECT_EQ(parsed.strError, c.error) << c.args[0];
    }
}

TEST(ProgressLineTest, TheLineFitsTheTerminalAndKeepsTheEndOfThePath)
{
    // 3 << 20 is 3,145,728 bytes, shown as 3.0M. The path holds a newline, which must not break
    // the line and is shown as a backslash and an n, and two letters of two bytes each.
    const TScanProgress progress{.nDirs = 1234,
                                 .qwFiles = 56789,
                                 .qwBytes = 3 << 20,
                                 .strDir = "/home/user/a\nb/\xc3\xa9t\xc3\xa9"};
    EXPECT_EQ(CProgressLine::Text(progress, 200),
              "1,234 directories, 56,789 files, 3.0M: /home/user/a\\nb/\xc3\xa9t\xc3\xa9");
    // The figures take 39 columns and the dots 3, which leaves 2 of the 44 for the last two
    // letters of the path. The text is 45 bytes long, so the width counts characters and not
    // bytes.
    EXPECT_EQ(CProgressLine::Text(progress, 44),
              "1,234 directories, 56,789 files, 3.0M: ...t\xc3\xa9");
    // With no room for the path the figures themselves are cut, without dots.
    EXPECT_EQ(CProgressLine::Text(progress, 10), "1,234 dire");
}

TEST(ProgressLineTest, RedrawnAtMostTenTimesASecond)
{
    // The times are passed in, so the test needs no sleep and cannot fail on a slow machine.
    const CProgressLine::TClock::time_point start{};
    const auto at = [&](int ms) { return start + std::chrono::milliseconds(ms); };
    EXPECT_TRUE(CProgressLine::IsDue(false, start, start)) << "the first line at once";
    // Once a line has been drawn the limit is inclusive: 99 ms is too early, 100 ms is due.
    EXPECT_FALSE(CProgressLine::IsDue(true, start, at(99)));
    EXPECT_TRUE(CProgressLine::IsDue(true, start, at(100)));
}

} // namespace
