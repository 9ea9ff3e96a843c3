// SPDX-License-Identifier: MIT
#include "kelvo/report/ReportFormat.h"

#include "kelvo/report/CsvReport.h"
#include "kelvo/report/JsonReport.h"
#include "kelvo/report/RawReport.h"
#include "kelvo/report/TextReport.h"

// Picks the writer for the chosen format and hands its ownership to the caller; text is also the
// fallback after the switch, so a value outside the enumerators still yields a writer, and
// bTerminal matters to text alone.
std::unique_ptr<CReportFormat> CReportFormat::Make(const TReportOptions& options, bool bTerminal)
{
    switch (options.format) {
    case TReportOptions::kRaw:
        return std::make_unique<CRawReport>(options.bNull ? '\0' : '\n');
    case TReportOptions::kCsv:
        return std::make_unique<CCsvReport>(options.nHumanBase, options.bTotals);
    case TReportOptions::kJson:
        return std::make_unique<CJsonReport>();
    case TReportOptions::kText:
        break;
    }
    return std::make_unique<CTextReport>(options.nHumanBase, bTerminal);
}
