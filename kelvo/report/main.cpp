// SPDX-License-Identifier: MIT
// kelvo-report: scans a directory and prints the disk-usage report.
#include "kelvo/report/ReportCommandLine.h"
#include "kelvo/report/ReportOutput.h"
#include "kelvo/report/ReportRun.h"

#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

// The help or version text; a failed write is named as a report's is.
int PrintInfo(const char* pszText)
{
    CReportOutput out(STDOUT_FILENO);
    out.Buffer() = pszText;
    if (out.Flush())
        return CReportRun::kAllRead;
    std::fprintf(stderr, "kelvo-report: write error: %s\n", std::strerror(out.Errno()));
    return CReportRun::kSomethingMissing;
}

} // namespace

int main(int argc, char** argv)
{
    const CReportCommandLine::TParsed parsed =
        CReportCommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
    switch (parsed.action) {
    case CReportCommandLine::kHelp:
        return PrintInfo(CReportCommandLine::Usage());
    case CReportCommandLine::kVersion:
        return PrintInfo("kelvo-report " KELVO_VERSION "\n");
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
