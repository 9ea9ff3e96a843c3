// SPDX-License-Identifier: MIT
#pragma once

#include "platform/base/Types.h"

// Starting another program from a command line and waiting for it.
class CProcess
{
public:
    // Splits pszCommandLine by POSIX shell quoting (no expansion, no shell,
    // no comments: "#" is an ordinary character), looks a bare program name
    // up in the installer's own directory, the current directory and PATH,
    // starts it with the null device as standard input and the current
    // directory and environment inherited, and blocks until it ends. FALSE
    // when the program cannot be started; how it ended does not matter to
    // the result.
    static BOOL Run(LPCTSTR pszCommandLine);
};
