// SPDX-License-Identifier: MIT
// The built Kelvo program on an X server of its own (Xvfb).
#include "platform/settings/Settings.h"
#include "testsupport/SignalledProgram.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

TChildOutput RunKelvoUntilSignal(std::vector<std::string> args, const char* pszSignal)
{
    args.insert(args.begin(), KELVO_PROGRAM);
    return RunUntilSignal(args, pszSignal);
}

std::string FirstRecentPath()
{
    const CSettings settings("Kelvo");
    return settings.GetProfileString("History", "Path 1").str();
}

} // namespace

// A session's end sends SIGTERM (or SIGHUP): the program ends as when its
// window is closed, and keeps the path it scanned among the recent ones.
TEST(KelvoProgramTest, AnEndSignalClosesTheWindowAndKeepsTheRecentPaths)
{
    CTempDir tree;
    for (const char* pszSignal : {"TERM", "HUP"}) {
        const std::string name = std::string("scanned-") + pszSignal;
        tree.makeDir(name);
        const std::string path = tree / name;
        const TChildOutput run = RunKelvoUntilSignal({path}, pszSignal);
        EXPECT_EQ(run.status, 0) << pszSignal << ": " << run.err;
        EXPECT_EQ(FirstRecentPath(), path) << pszSignal;
    }
}

// Several paths: the last is scanned, the others are named on stderr.
TEST(KelvoProgramTest, PathsBeforeTheLastAreNamedAsIgnored)
{
    CTempDir tree;
    tree.makeDir("first");
    tree.makeDir("second");
    tree.makeDir("last");
    const TChildOutput run = RunKelvoUntilSignal(
        {tree / "first", "file://localhost" + tree / "second", tree / "last"}, "TERM");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("Kelvo: scanning only the last path given, \"" + tree / "last" +
                           "\"; ignored: \"" + tree / "first" + "\" \"" + tree / "second" + "\"\n"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(FirstRecentPath(), tree / "last");
}
