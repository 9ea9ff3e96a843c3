// SPDX-License-Identifier: MIT
#pragma once

#include "kelvo/core/DirTable.h"
#include "kelvo/report/ReportOutput.h"
#include "kelvo/report/TReportOptions.h"
#include "kelvo/report/TReportSummary.h"

#include <string>
#include <vector>

// One run of kelvo-report after its command line was read: enters PATH,
// scans, names what could not be read on standard error, then prints the
// report or the find result on standard output.
class CReportRun
{
public:
    enum
    {
        kAllRead = 0,
        kSomethingMissing = 1, // unread, interrupted, nothing found, write error
        kBadArguments = 2,
    };

    explicit CReportRun(const TReportOptions& options);

    // The exit status.
    int Run();

private:
    void Scan();
    void ReportUnread() const;
    void Arrange();
    bool Find();
    void Print();
    std::vector<int> DepthsInScanOrder() const;
    void Complain(const std::string& text) const;

    const TReportOptions& m_options;
    CDirTable m_table;
    TReportSummary m_summary;
    CReportOutput m_out;
};
