// SPDX-License-Identifier: MIT
// kelvo-report: scans a directory and prints the disk-usage report.
#include "kelvo/report/ReportCommandLine.h"
#include "kelvo/report/ReportRun.h"

#include <cstdio>

int main(int argc, char** argv)
{
    const CReportCommandLine::TParsed parsed =
        CReportCommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
    switch (parsed.action) {
    case CReportCommandLine::kHelp:
        std::fputs(CReportCommandLine::Usage(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    case CReportCommandLine::kVersion:
        std::puts("kelvo-report " KELVO_VERSION);
        return std::fflush(stdout) == 0 ? 0 : 1;
    case CReportCommandLine::kBadArguments:
        if (!parsed.strError.empty())
            std::fprintf(stderr, "kelvo-report: %s\n", parsed.strError.c_str());
        std::fputs("Try 'kelvo-report --help' for more information.\n", stderr);
        return CReportRun::kBadArguments;
    case CReportCommandLine::kRun:
        break;
    }
    return CReportRun(parsed.options).Run();
}
