// SPDX-License-Identifier: MIT
// The built installer on an X server of its own (Xvfb).
#include "testsupport/ChildProgram.h"
#include "testsupport/SignalledProgram.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>
#include <string>

// A session's end sends SIGTERM (or SIGHUP): the installer closes its start
// window and ends as when the user closes it.
TEST(SetupProgramTest, AnEndSignalEndsItTheOrderlyWay)
{
    CTempDir dist;
    dist.writeFile("manifest", "product = Viewer\nversion = 2.0\ninstall-dir = " + dist / "inst" +
                                   "\nrequired-space = 1\nnotes-file = Notes.txt\n"
                                   "entry 0x01 viewer -> .\\viewer\n");
    dist.writeFile("viewer", "x");
    dist.writeFile("Notes.txt", "notes");
    dist.writeFile("License.txt", "licence");
    const TChildOutput made =
        CChildProgram({SETUP_SCRIPT_PROGRAM, "write", "manifest"}).inDir(dist.path()).run();
    ASSERT_EQ(made.status, 0) << made.err;
    for (const char* pszSignal : {"TERM", "HUP"}) {
        const TChildOutput run = RunUntilSignal({SETUP_PROGRAM}, pszSignal, dist.path());
        EXPECT_EQ(run.status, 0) << pszSignal << ": " << run.err;
    }
}
