// SPDX-License-Identifier: MIT
#include "kelvo/report/RawReport.h"

void CRawReport::Row(const TReportRow& row, std::string& out)
{
    out += std::to_string(row.qwShown);
    out += '\t';
    out += row.path;
    out += m_cEnd;
}
