// SPDX-License-Identifier: MIT
#pragma once

#include "kelvo/report/ReportFormat.h"

// The window's report: "Directories found: N", one line per directory with
// its bytes and its share of the total, "Total bytes: N". On a terminal the
// paths are escaped (CNameEscape).
class CTextReport : public CReportFormat
{
public:
    // nHumanBase: 1024 or 1000 for sizes with a unit, 0 for grouped bytes.
    CTextReport(int nHumanBase, bool bTerminal) : m_nHumanBase(nHumanBase), m_bTerminal(bTerminal)
    {
    }

    void Begin(const TReportSummary& summary, CReportOutput& out) override;
    void Row(const TReportRow& row, CReportOutput& out) override;
    void End(const TReportSummary& summary, CReportOutput& out) override;

private:
    std::string SizeText(std::uint64_t qwBytes) const;

    int m_nHumanBase;
    bool m_bTerminal;
    std::uint64_t m_qwTotal = 0;
    bool m_bChange = false; // a change column before the path
};
