// SPDX-License-Identifier: MIT
#include "platform/gui/CommandLineInfo.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Checks how CCommandLineInfo splits a command line and answers the help and version options. Argv
// turns strings into the argc and argv form, CRecordingInfo overrides ParseParam to store each
// call as a TCall, and the tests compare the stored list with the expected one. RunInfoOptions has
// the option text printed to a temporary file and reads it back.
struct TCall
{
    std::string param;
    BOOL bFlag;
    BOOL bLast;
    bool operator==(const TCall&) const = default;
};

class CRecordingInfo : public CCommandLineInfo
{
public:
    void ParseParam(LPCTSTR pszParam, BOOL bFlag, BOOL bLast) override
    {
        m_calls.push_back({pszParam, bFlag, bLast});
    }
    std::vector<TCall> m_calls;
};

// The pointers lead into the strings of args, so args must outlive the result and stay unchanged
// while it is used.
std::vector<char*> Argv(std::vector<std::string>& args)
{
    std::vector<char*> argv;
    argv.reserve(args.size());
    for (std::string& arg : args)
        argv.push_back(arg.data());
    return argv;
}

std::string RunInfoOptions(std::vector<std::string> args, int& status)
{
    std::vector<char*> argv = Argv(args);
    std::FILE* out = std::tmpfile();
    status = CCommandLineInfo::HandleInfoOptions(static_cast<int>(argv.size()), argv.data(),
                                                 "usage\n", "1.0\n", out);
    std::rewind(out);
    std::string text;
    // c is an int so that EOF stays distinct from every byte value.
    for (int c; (c = std::fgetc(out)) != EOF;)
        text += static_cast<char>(c);
    std::fclose(out);
    return text;
}

} // namespace

TEST(CCommandLineInfoTest, HandsEachArgumentOnWithItsFlagAndLastMark)
{
    std::vector<std::string> args{"prog", "/abs", "-flag", "plain", "--double", "-"};
    std::vector<char*> argv = Argv(args);
    CRecordingInfo info;
    info.ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    // One dash is taken off: "--double" arrives as "-double", and a lone "-" as an empty flag.
    const std::vector<TCall> kExpected{
        {"/abs", FALSE, FALSE},   {"flag", TRUE, FALSE}, {"plain", FALSE, FALSE},
        {"-double", TRUE, FALSE}, {"", TRUE, TRUE},
    };
    EXPECT_EQ(info.m_calls, kExpected);
}

TEST(CCommandLineInfoTest, NoArgumentsCallNothing)
{
    std::vector<std::string> args{"prog"};
    std::vector<char*> argv = Argv(args);
    CRecordingInfo info;
    info.ParseCommandLine(1, argv.data());
    EXPECT_TRUE(info.m_calls.empty());
}

TEST(CCommandLineInfoTest, HelpAndVersionPrintAndEndTheProgram)
{
    struct Case
    {
        std::vector<std::string> args;
        int status;
        const char* text;
    };
    // The first of the two options decides, wherever it stands. A status of -1 means neither was
    // found; "-help" with a single dash does not count.
    const Case kCases[] = {
        {{"prog", "--help"}, 0, "usage\n"},
        {{"prog", "/srv", "--version"}, 0, "1.0\n"},
        {{"prog", "--version", "--help"}, 0, "1.0\n"},
        {{"prog", "/srv"}, -1, ""},
        {{"prog", "-help"}, -1, ""},
        {{"prog"}, -1, ""},
    };
    for (const Case& c : kCases) {
        // Starts at a value no case expects, so a status left unset shows.
        int status = 99;
        EXPECT_EQ(RunInfoOptions(c.args, status), c.text) << c.args.back();
        EXPECT_EQ(status, c.status) << c.args.back();
    }
}
