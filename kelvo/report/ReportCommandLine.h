// SPDX-License-Identifier: MIT
#pragma once

#include "kelvo/report/TReportOptions.h"

#include <string>
#include <vector>

// The command line of kelvo-report, read with getopt_long as GNU tools read
// theirs: "--opt=VALUE" and "--opt VALUE", unambiguous abbreviations, options
// after PATH, "--" to end them. getopt_long writes its own messages (unknown
// option, missing argument) to standard error.
class CReportCommandLine
{
public:
    enum EAction
    {
        kRun,
        kHelp,
        kVersion,
        kBadArguments, // strError says why, unless getopt_long already did
    };

    struct TParsed
    {
        EAction action = kRun;
        TReportOptions options;
        std::string strError; // without the program name
    };

    // args excludes the program name.
    static TParsed Parse(const std::vector<std::string>& args);
    static const char* Usage();

private:
    static std::string Check(const TReportOptions& options);
    static std::string CheckHistory(const TReportOptions& options);
};
