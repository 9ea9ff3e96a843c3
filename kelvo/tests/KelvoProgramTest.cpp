// SPDX-License-Identifier: MIT
// The built Kelvo program on an X server of its own (Xvfb).
#include "platform/base/Settings.h"
#include "testsupport/ChildProgram.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Starts Kelvo with args under xvfb-run, waits until its window shows, then
// sends it the signal; the script's status is Kelvo's. "timeout" ends a run
// that would hang (status 124).
ChildOutput RunUntilSignal(const std::vector<std::string>& args, const char* pszSignal)
{
    static const char* const kScript = "signal=$1; shift; \"$@\" & pid=$!; "
                                       "xdotool search --sync --onlyvisible --pid $pid >/dev/null; "
                                       "kill -s $signal $pid; wait $pid";
    std::vector<std::string> argv{"timeout", "60",    "xvfb-run", "-a",      "sh",
                                  "-c",      kScript, "sh",       pszSignal, KELVO_PROGRAM};
    argv.insert(argv.end(), args.begin(), args.end());
    // No session bus: the X server is the test's own, and the D-Bus library
    // would keep an allocation that leak checkers report.
    return ChildProgram(argv)
        .withEnv("QT_QPA_PLATFORM", "xcb")
        .withEnv("DBUS_SESSION_BUS_ADDRESS", "disabled:")
        .run();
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
    TempDir tree;
    for (const char* pszSignal : {"TERM", "HUP"}) {
        const std::string name = std::string("scanned-") + pszSignal;
        tree.makeDir(name);
        const std::string path = tree / name;
        const ChildOutput run = RunUntilSignal({path}, pszSignal);
        EXPECT_EQ(run.status, 0) << pszSignal << ": " << run.err;
        EXPECT_EQ(FirstRecentPath(), path) << pszSignal;
    }
}

// Several paths: the last is scanned, the others are named on stderr.
TEST(KelvoProgramTest, PathsBeforeTheLastAreNamedAsIgnored)
{
    TempDir tree;
    tree.makeDir("first");
    tree.makeDir("second");
    tree.makeDir("last");
    const ChildOutput run = RunUntilSignal(
        {tree / "first", "file://localhost" + tree / "second", tree / "last"}, "TERM");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("Kelvo: scanning only the last path given, \"" + tree / "last" +
                           "\"; ignored: \"" + tree / "first" + "\" \"" + tree / "second" + "\"\n"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(FirstRecentPath(), tree / "last");
}
