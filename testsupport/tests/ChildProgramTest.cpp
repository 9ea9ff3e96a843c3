// SPDX-License-Identifier: MIT
#include "testsupport/ChildProgram.h"

#include "testsupport/TempDir.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Runs sh scripts and plain programs through CChildProgram and checks what run() hands back: the
// exit status, the two output streams, and the effect of a directory, environment values and an
// input file. Shell passes its script as one argument after sh -c, so loops, redirections and an
// exit status fit in one string.
CChildProgram Shell(const std::string& script)
{
    return CChildProgram({"sh", "-c", script});
}

} // namespace

TEST(ChildProgramTest, KeepsTheTwoOutputsApartAndReportsTheExitStatus)
{
    // Far more than a pipe holds, on both streams at once.
    const TChildOutput run =
        Shell("i=0; while [ $i -lt 20000 ]; do echo out$i; echo err$i >&2; i=$((i+1)); done; "
              "exit 3")
            .run();
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.out.substr(0, 10), "out0\nout1\n");
    EXPECT_EQ(run.err.substr(0, 10), "err0\nerr1\n");
    EXPECT_EQ(run.out.find("err"), std::string::npos);
    // The last numbers show that neither stream was cut short. Draining one pipe to its end before
    // reading the other would leave the script blocked on the full one.
    EXPECT_NE(run.out.find("\nout19999\n"), std::string::npos);
    EXPECT_NE(run.err.find("\nerr19999\n"), std::string::npos);
}

TEST(ChildProgramTest, RunsInTheDirectoryWithTheEnvironmentAndInputGiven)
{
    CTempDir dir;
    dir.writeFile("input", "from the file\n");
    const TChildOutput run = Shell("pwd; echo \"$KELVO_CHILD_VALUE\"; cat")
                                 .inDir(dir.path())
                                 .withEnv("KELVO_CHILD_VALUE", "first")
                                 .withEnv("KELVO_CHILD_VALUE", "second")
                                 .withInput(dir / "input")
                                 .run();
    EXPECT_EQ(run.status, 0) << run.err;
    // One line from each command in script order: pwd, then echo with the later of the two values
    // set for the same name, then cat's copy of the input file.
    EXPECT_EQ(run.out, dir.path() + "\nsecond\nfrom the file\n");
}

TEST(ChildProgramTest, ReadsNothingByDefaultAndSaysWhyAProgramCannotStart)
{
    EXPECT_EQ(Shell("cat").run().out, "");
    struct Case
    {
        CChildProgram program;
        std::string named;
    };
    const Case cases[] = {
        {CChildProgram({"/nonexistent/program"}), "/nonexistent/program"},
        {CChildProgram({"true"}).inDir("/nonexistent/dir"), "/nonexistent/dir"},
        {CChildProgram({"true"}).withInput("/nonexistent/input"), "/nonexistent/input"},
    };
    for (const Case& c : cases) {
        const TChildOutput run = c.program.run();
        // A failed start is reported as a result, not thrown: status 127, with the path at fault
        // and a colon in err.
        EXPECT_EQ(run.status, 127) << c.named;
        EXPECT_NE(run.err.find(c.named + ": "), std::string::npos) << run.err;
    }
}
