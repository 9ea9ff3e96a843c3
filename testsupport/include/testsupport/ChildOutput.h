// SPDX-License-Identifier: MIT
#pragma once

#include <string>

// What a child process wrote to its standard output and standard error, and
// how it ended.
struct TChildOutput
{
    int status = -1; // the exit status; -1 when a signal ended the child
    std::string out;
    std::string err;
};
