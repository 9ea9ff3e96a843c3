// SPDX-License-Identifier: MIT
#include "testsupport/AsNobody.h"
#include "testsupport/ChildProgram.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>

namespace {

constexpr unsigned long kMiB = 1024UL * 1024UL;

// A tree wide enough for every one of 64 threads to be wanted.
class ReportThreadLimitTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (int i = 0; i < 80; ++i) {
            const std::string dir = "d" + std::to_string(i);
            m_tmp.makeDir(dir);
            m_tmp.makeDir(dir + "/sub");
            m_tmp.writeFile(dir + "/sub/f", std::string(static_cast<std::size_t>(i + 1), 'x'));
        }
    }

    CTempDir m_tmp;
};

CChildProgram Report(const std::string& dir)
{
    return CChildProgram({KELVO_REPORT, "--raw", "--sort=name", "--jobs=64", dir});
}

// The one line that says how many threads read, as a pattern.
std::regex NotStarted(const std::string& why, const std::string& running)
{
    return std::regex("kelvo-report: cannot start another thread \\(" + why +
                      "\\): reading on with " + running + " of 64\n");
}

// Thread stacks are as large as the stack limit, so an address-space limit
// below it leaves room for no thread, and just above it for a few.
TEST_F(ReportThreadLimitTest, AnAddressSpaceLimitLeavesTheScanToTheThreadsItHasRoomFor)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers' shadow memory does not fit under an address-space limit";
#endif
    const TChildOutput serial =
        CChildProgram({KELVO_REPORT, "--raw", "--sort=name", "--jobs=1", m_tmp.path()}).run();
    ASSERT_EQ(serial.status, 0) << serial.err;
    struct Case
    {
        unsigned long stack;
        const char* running;
    };
    const Case cases[] = {
        {1024 * kMiB, "1"},
        {16 * kMiB, "[2-9]"},
    };
    for (const Case& c : cases) {
        const TChildOutput run = Report(m_tmp.path())
                                     .withLimit(RLIMIT_STACK, c.stack)
                                     .withLimit(RLIMIT_AS, 512 * kMiB)
                                     .run();
        EXPECT_EQ(run.status, 0) << c.stack << ": " << run.err;
        EXPECT_EQ(run.out, serial.out) << c.stack;
        EXPECT_TRUE(std::regex_match(
            run.err, NotStarted("the address-space limit leaves no room for it", c.running)))
            << run.err;
    }
}

// At the user's process limit no thread can be made at all; root is held to
// it only once it has dropped to another user.
TEST_F(ReportThreadLimitTest, AtTheProcessLimitTheCallingThreadReadsAlone)
{
    const TChildOutput serial =
        CChildProgram({KELVO_REPORT, "--raw", "--sort=name", "--jobs=1", m_tmp.path()}).run();
    ASSERT_EQ(serial.status, 0) << serial.err;
    ASSERT_EQ(chmod(m_tmp.path().c_str(), 0755), 0);
    const std::string text = RunAsNobody([&] {
        // The leak check of a sanitized build needs a thread of its own at exit.
        const TChildOutput run = Report(m_tmp.path())
                                     .withLimit(RLIMIT_NPROC, 1)
                                     .withEnv("LSAN_OPTIONS", "detect_leaks=0")
                                     .run();
        return std::to_string(run.status) + '\0' + run.out + '\0' + run.err;
    });
    const std::size_t a = text.find('\0');
    const std::size_t b = text.find('\0', a + 1);
    EXPECT_EQ(text.substr(0, a), "0") << text.substr(b + 1);
    EXPECT_EQ(text.substr(a + 1, b - a - 1), serial.out);
    EXPECT_TRUE(std::regex_match(text.substr(b + 1), NotStarted("[^)]+", "1")))
        << text.substr(b + 1);
}

} // namespace
