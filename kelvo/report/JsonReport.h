// SPDX-License-Identifier: MIT
#pragma once

#include "kelvo/report/ReportFormat.h"

// One JSON document, a directory a line:
//   {"root":PATH,"directories":[{"path":PATH,"bytes":N,"total":N},...],
//    "not_read":[{"path":PATH,"error":TEXT},...],"stopped":false}
// with "root_bytes" and "path_bytes" beside a path that is not UTF-8
// (CJsonText). Sizes are always plain bytes. With --compare, "baseline"
// (id, time, total; null when there was none) after "root", and each
// directory's "change", "total_change" and "status" (same-path, new, gone).
class CJsonReport : public CReportFormat
{
public:
    void Begin(const TReportSummary& summary, CReportOutput& out) override;
    void Row(const TReportRow& row, CReportOutput& out) override;
    void End(const TReportSummary& summary, CReportOutput& out) override;

private:
    static std::string Baseline(const TReportSummary& summary);

    bool m_bFirst = true;
    bool m_bChange = false;
};
