// SPDX-License-Identifier: MIT
#pragma once

#include "kelvo/report/ReportFormat.h"

#include <string_view>

// RFC 4180: a header "bytes,total,path", then one record per directory with
// its own bytes, its subtree's bytes and its path, each ended by CRLF. A
// field holding a comma, a quote, CR or LF is quoted, its quotes doubled;
// the path keeps its bytes, UTF-8 or not. With --compare a signed "change"
// of the bytes before the path, and with --totals "total_change" too.
class CCsvReport : public CReportFormat
{
public:
    // nHumanBase: 1024 or 1000 for sizes with a unit, 0 for plain bytes.
    CCsvReport(int nHumanBase, bool bTotals) : m_nHumanBase(nHumanBase), m_bTotals(bTotals) {}

    void Begin(const TReportSummary& summary, CReportOutput& out) override;
    void Row(const TReportRow& row, CReportOutput& out) override;
    void End(const TReportSummary& /*summary*/, CReportOutput& /*out*/) override {}

    static std::string Field(std::string_view text);

private:
    std::string SizeText(std::uint64_t qwBytes) const;

    int m_nHumanBase;
    bool m_bTotals;
    bool m_bChange = false;
};
