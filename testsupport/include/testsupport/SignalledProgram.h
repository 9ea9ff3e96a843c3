// SPDX-License-Identifier: MIT
#pragma once

#include "testsupport/ChildOutput.h"

#include <string>
#include <vector>

// Runs a window program (argv) on an X server of its own (xvfb-run), in dir
// when one is given, waits until it shows a window, then sends it the
// signal (a name as kill -s takes it: "TERM", "HUP"). Returns what the
// program wrote and its exit status; a run that hangs ends after a minute
// with status 124. The program has no session bus.
TChildOutput RunUntilSignal(const std::vector<std::string>& argv, const std::string& signal,
                            const std::string& dir = "");
