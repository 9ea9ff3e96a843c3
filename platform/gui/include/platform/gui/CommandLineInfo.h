// SPDX-License-Identifier: MIT
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

#include <cstdio>

// The parsed command line of a program. ParseCommandLine hands every
// argument to ParseParam in order: an argument with a leading "-" is a flag
// whose name, without that "-", is pszParam; anything else (an absolute
// path "/x" too) is a plain parameter. The base class keeps only the shell
// command, which is always a new document for this family.
class CCommandLineInfo
{
public:
    enum
    {
        FileNew = 0,
    };

    CCommandLineInfo() = default;
    virtual ~CCommandLineInfo() = default;

    virtual void ParseParam(LPCTSTR pszParam, BOOL bFlag, BOOL bLast);

    // argv[0] is the program and is skipped.
    void ParseCommandLine(int argc, char** argv);

    // "--help" or "--version" anywhere among the arguments: writes pszHelp or
    // pszVersion to out and returns 0, the exit status; otherwise -1 and
    // nothing is written. Runs before the application object touches the
    // display, so both work without one.
    static int HandleInfoOptions(int argc, char** argv, LPCTSTR pszHelp, LPCTSTR pszVersion,
                                 std::FILE* out = stdout);

    // The local path a parameter or a typed path stands for: the path of a
    // file: URL whose host is empty, "localhost" or this machine's name (a
    // file manager hands over its directory so); anything else as it is.
    static CString LocalPath(const CString& strText);

    int m_nShellCommand = FileNew;
};
