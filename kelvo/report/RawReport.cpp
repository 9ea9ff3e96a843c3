// SPDX-License-Identifier: MIT
#include "kelvo/report/RawReport.h"

#include "kelvo/history/ReportChange.h"

// Writes the shown figure, its signed change when comparing, and the path last, as its bytes
// stand.
void CRawReport::Row(const TReportRow& row, CReportOutput& out)
{
    out += std::to_string(row.qwShown);
    out += '\t';
    if (m_bChange)
        out += CReportChange::Signed(row.qwShown, row.qwOldShown) + '\t';
    out += row.path;
    out += m_cEnd;
}
