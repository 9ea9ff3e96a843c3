// SPDX-License-Identifier: MIT
#pragma once

#include "kelvo/core/DirTable.h"
#include "kelvo/report/ReportOutput.h"
#include "kelvo/report/TReportOptions.h"
#include "kelvo/report/TReportSummary.h"

#include <string>
#include <vector>

// One run of kelvo-report after its command line was read: enters PATH and
// scans it, or reads an export, names what could not be read on standard
// error, then prints the report or the find result on standard output.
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
    // Enters PATH and scans it; false when PATH cannot be entered.
    bool EnterAndScan();
    void Scan();
    // The table of the export the options name; false when it cannot be read.
    bool Import();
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
