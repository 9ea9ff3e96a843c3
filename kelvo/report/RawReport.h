// SPDX-License-Identifier: MIT
#pragma once

#include "kelvo/report/ReportFormat.h"

// "bytes TAB path" records, the path byte for byte, each ended by cEnd:
// newline, or NUL so that no file name can forge a record. With --compare,
// "bytes TAB change TAB path": the signed change of the figure printed.
class CRawReport : public CReportFormat
{
public:
    explicit CRawReport(char cEnd) : m_cEnd(cEnd) {}

    void Begin(const TReportSummary& summary, CReportOutput& /*out*/) override
    {
        m_bChange = summary.bCompared;
    }
    void Row(const TReportRow& row, CReportOutput& out) override;
    void End(const TReportSummary& /*summary*/, CReportOutput& /*out*/) override {}

private:
    char m_cEnd;
    bool m_bChange = false;
};
