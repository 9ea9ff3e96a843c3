// SPDX-License-Identifier: MIT
#pragma once

#include "kelvo/report/ReportOutput.h"
#include "kelvo/report/TReportOptions.h"
#include "kelvo/report/TReportRow.h"
#include "kelvo/report/TReportSummary.h"

#include <memory>
#include <string>

// One output format of the report: what comes before the rows, each row in
// display order, and what comes after, each appended to out.
class CReportFormat
{
public:
    virtual ~CReportFormat() = default;

    virtual void Begin(const TReportSummary& summary, CReportOutput& out) = 0;
    virtual void Row(const TReportRow& row, CReportOutput& out) = 0;
    virtual void End(const TReportSummary& summary, CReportOutput& out) = 0;

    // The format options ask for; bTerminal when standard output is one.
    static std::unique_ptr<CReportFormat> Make(const TReportOptions& options, bool bTerminal);
};
