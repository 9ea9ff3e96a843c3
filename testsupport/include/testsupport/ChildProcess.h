// SPDX-License-Identifier: MIT
#pragma once

#include "testsupport/ChildOutput.h"

#include <functional>
#include <string>

// Forks and runs body in the child with the write ends of two pipes, one
// for standard output and one for standard error; body ends the child with
// _exit. Returns what came through both pipes and the child's exit status.
// Throws std::runtime_error when the pipes or the fork cannot be made.
TChildOutput RunForked(const std::function<void(int out, int err)>& body);

// Runs body in a forked child and returns the text body returned, for cases
// that change what a process cannot take back (its user, its root). Throws
// std::runtime_error when the child does not finish normally; body reports
// its own failure by calling _exit with a status other than 0.
std::string RunInChild(const std::function<std::string()>& body);

// RunInChild with the child's descriptor limit (soft and hard) at nLimit;
// the child exits with status 5 when the limit cannot be set.
std::string RunWithDescriptorLimit(unsigned long nLimit, const std::function<std::string()>& body);
