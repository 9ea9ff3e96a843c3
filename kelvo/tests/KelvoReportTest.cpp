#include "testsupport/TempDir.h"

#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct TRun
{
    int status = -1;
    std::string out;
    std::string err;
};

std::string ReadAll(int fd)
{
    std::string text;
    char buffer[4096];
    ssize_t n = 0;
    while ((n = read(fd, buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(n));
    close(fd);
    return text;
}

// Runs the built kelvo-report with args in directory cwd.
TRun RunReport(const std::vector<std::string>& args, const std::string& cwd)
{
    int out[2];
    int err[2];
    if (pipe(out) != 0 || pipe(err) != 0)
        return {};
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], 1);
        dup2(err[1], 2);
        close(out[0]);
        close(err[0]);
        if (chdir(cwd.c_str()) != 0)
            _exit(99);
        std::vector<char*> argv{const_cast<char*>(KELVO_REPORT)};
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(KELVO_REPORT, argv.data());
        _exit(98);
    }
    close(out[1]);
    close(err[1]);
    TRun run;
    run.out = ReadAll(out[0]); // the outputs here are far below a pipe's capacity
    run.err = ReadAll(err[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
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
    const TRun run = RunReport({m_tmp.path()}, "/");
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
        const TRun run = RunReport(args, "/");
        EXPECT_EQ(run.status, 0) << c.args[0] << run.err;
        EXPECT_EQ(run.out, c.out) << c.args[0];
    }
}

TEST_F(KelvoReportTest, PathsAreWrittenAsTheirRawBytes)
{
    const std::string bad = "bad-\xff\xfe";
    m_tmp.makeDir(bad);
    m_tmp.writeFile(bad + "/f", "1");
    const TRun run = RunReport({"--raw", "--sort=size-up", m_tmp / bad}, "/");
    EXPECT_EQ(run.out, "1\t" + (m_tmp / bad) + "\n");
}

TEST_F(KelvoReportTest, BadArgumentsAndPathsGiveStatusTwoAndAMessage)
{
    m_tmp.writeFile("plain", "");
    const std::vector<std::string> cases[] = {
        {"--sort=random"},   {"--bogus"},         {"--match-case"},
        {m_tmp.path(), m_a}, {m_tmp / "missing"}, {m_tmp / "plain"},
    };
    for (const std::vector<std::string>& args : cases) {
        const TRun run = RunReport(args, m_tmp.path());
        EXPECT_EQ(run.status, 2) << args[0];
        EXPECT_TRUE(run.out.empty()) << args[0];
        EXPECT_NE(run.err.find("kelvo-report: "), std::string::npos) << args[0];
    }
}

} // namespace
