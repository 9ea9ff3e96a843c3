// SPDX-License-Identifier: MIT
#include "testsupport/SignalledProgram.h"

#include "testsupport/ChildProgram.h"

// Starts a program on a virtual X display, waits until it shows a window, sends it the signal and
// returns its output and status. The script ends with wait, so the program's status becomes the
// shell's: a program killed by SIGTERM gives 143, which is 128 + 15.
TChildOutput RunUntilSignal(const std::vector<std::string>& argv, const std::string& signal,
                            const std::string& dir)
{
    static const char* const kScript = "signal=$1; shift; \"$@\" & pid=$!; "
                                       "xdotool search --sync --onlyvisible --pid $pid >/dev/null; "
                                       "kill -s $signal $pid; wait $pid";
    // The second "sh" fills $0, so the signal lands in $1 and the program's own arguments follow
    // after the shift. timeout ends a run whose window never appears.
    std::vector<std::string> command{"timeout", "60",    "xvfb-run", "-a",  "sh",
                                     "-c",      kScript, "sh",       signal};
    command.insert(command.end(), argv.begin(), argv.end());
    CChildProgram program(command);
    if (!dir.empty())
        program.inDir(dir);
    // The D-Bus library would keep an allocation that leak checkers report.
    return program.withEnv("QT_QPA_PLATFORM", "xcb")
        .withEnv("DBUS_SESSION_BUS_ADDRESS", "disabled:")
        .run();
}
