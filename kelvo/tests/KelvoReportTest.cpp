#include "testsupport/ChildProgram.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Runs the built kelvo-report with args in directory cwd.
ChildOutput RunReport(const std::vector<std::string>& args, const std::string& cwd)
{
    std::vector<std::string> argv{KELVO_REPORT};
    argv.insert(argv.end(), args.begin(), args.end());
    return ChildProgram(argv).inDir(cwd).run();
}

// A tree whose scan order does not depend on the file system: one chain.
class KelvoReportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_tmp.makeDir("A");
        m_tmp.writeFile("A/f", std::string(1000, 'a'));
        m_tmp.writeFile("g", std::string(3000, 'b'));
        m_a = m_tmp / "A";
    }

    TempDir m_tmp;
    std::string m_a;
};

TEST_F(KelvoReportTest, ReportsInScanOrderWithCountsSharesAndTotal)
{
    const ChildOutput run = RunReport({m_tmp.path()}, "/");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "Directories found: 2\n"
                       "1,000 (25.00%)\t" +
                           m_a +
                           "\n"
                           "3,000 (75.00%)\t" +
                           m_tmp.path() +
                           "\n"
                           "Total bytes: 4,000\n");
    EXPECT_EQ(RunReport({}, m_tmp.path()).out, run.out) << "the current directory by default";
}

TEST_F(KelvoReportTest, OptionsSortFilterAndRawAsTheCommandsWould)
{
    const std::string a = m_a;
    const std::string top = m_tmp.path();
    struct Case
    {
        std::vector<std::string> args;
        std::string out;
    };
    const Case cases[] = {
        {{"--raw"}, "1000\t" + a + "\n3000\t" + top + "\n"},
        {{"--raw", "--sort=size-down"}, "3000\t" + top + "\n1000\t" + a + "\n"},
        {{"--raw", "--sort=size-down", "--sort=name"}, "3000\t" + top + "\n1000\t" + a + "\n"},
        {{"--raw", "--sort=name", "--sort=size-up"}, "1000\t" + a + "\n3000\t" + top + "\n"},
        {{"--raw", "--min-k=2"}, "3000\t" + top + "\n"},
        {{"--min-k=2"}, "Directories found: 2\n3,000 (75.00%)\t" + top + "\nTotal bytes: 4,000\n"},
        {{"--min-k=-1"}, "Directories found: 2\nTotal bytes: 4,000\n"},
        {{"--find=/a"}, "Text found on line 1\n"},
        {{"--find=/a", "--match-case"}, "Text not found\n"},
        {{"--sort=size-down", "--find=/A", "--match-case"}, "Text found on line 2\n"},
        {{"--find=nowhere"}, "Text not found\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.push_back(top);
        const ChildOutput run = RunReport(args, "/");
        EXPECT_EQ(run.status, 0) << c.args[0] << run.err;
        EXPECT_EQ(run.out, c.out) << c.args[0];
    }
}

TEST_F(KelvoReportTest, HiddenDirectoriesAreReportedUnlessSkipped)
{
    m_tmp.makeDir(".git");
    m_tmp.writeFile(".git/config", "12");
    const std::string a = m_a;
    const std::string top = m_tmp.path();
    const std::string git = m_tmp / ".git";
    struct Case
    {
        std::vector<std::string> args;
        std::string out;
    };
    const Case cases[] = {
        {{"--raw", "--sort=name"}, "3000\t" + top + "\n2\t" + git + "\n1000\t" + a + "\n"},
        {{"--raw", "--sort=name", "--skip-hidden"}, "3000\t" + top + "\n1000\t" + a + "\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.push_back(top);
        const ChildOutput run = RunReport(args, "/");
        EXPECT_EQ(run.status, 0) << c.args.back() << run.err;
        EXPECT_EQ(run.out, c.out) << c.args.back();
    }
}

TEST_F(KelvoReportTest, ThreadsGiveTheSameReportAsOne)
{
    for (int i = 0; i < 12; ++i) {
        const std::string dir = "A/d" + std::to_string(i);
        m_tmp.makeDir(dir);
        m_tmp.makeDir(dir + "/e");
        m_tmp.writeFile(dir + "/e/f", std::string(static_cast<std::size_t>(i) * 7, 'x'));
    }
    const ChildOutput serial = RunReport({"--jobs=1", m_tmp.path()}, "/");
    ASSERT_EQ(serial.status, 0) << serial.err;
    for (const char* jobs : {"--jobs=3", "--jobs=8"})
        EXPECT_EQ(RunReport({jobs, m_tmp.path()}, "/").out, serial.out) << jobs;
    EXPECT_EQ(RunReport({m_tmp.path()}, "/").out, serial.out) << "the default threads";
}

TEST_F(KelvoReportTest, PathsAreWrittenAsTheirRawBytes)
{
    const std::string bad = "bad-\xff\xfe";
    m_tmp.makeDir(bad);
    m_tmp.writeFile(bad + "/f", "1");
    const ChildOutput run = RunReport({"--raw", "--sort=size-up", m_tmp / bad}, "/");
    EXPECT_EQ(run.out, "1\t" + (m_tmp / bad) + "\n");
}

TEST_F(KelvoReportTest, BadArgumentsAndPathsGiveStatusTwoAndAMessage)
{
    m_tmp.writeFile("plain", "");
    const std::vector<std::string> cases[] = {
        {"--sort=random"}, {"--bogus"},  {"--match-case"}, {m_tmp.path(), m_a}, {m_tmp / "missing"},
        {m_tmp / "plain"}, {"--jobs=0"}, {"--jobs=2x"},    {"--jobs="},
    };
    for (const std::vector<std::string>& args : cases) {
        const ChildOutput run = RunReport(args, m_tmp.path());
        EXPECT_EQ(run.status, 2) << args[0];
        EXPECT_TRUE(run.out.empty()) << args[0];
        EXPECT_NE(run.err.find("kelvo-report: "), std::string::npos) << args[0];
    }
}

} // namespace
