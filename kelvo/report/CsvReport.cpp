// SPDX-License-Identifier: MIT
#include "kelvo/report/CsvReport.h"

#include "kelvo/core/ReportTexts.h"
#include "kelvo/history/ReportChange.h"

// Writes a header line and then one record per row, all ended by CRLF. Begin has to run before the
// first Row, because it settles whether the change columns exist and Row follows that choice.
void CCsvReport::Begin(const TReportSummary& summary, CReportOutput& out)
{
    m_bChange = summary.bCompared;
    out += "bytes,total,";
    if (m_bChange)
        out += m_bTotals ? "change,total_change," : "change,";
    out += "path\r\n";
}

void CCsvReport::Row(const TReportRow& row, CReportOutput& out)
{
    out += SizeText(row.qwBytes) + "," + SizeText(row.qwTotal) + ",";
    // Each row of a compared report has to carry a change, or its record has fewer fields than the
    // header.
    if (m_bChange && row.change) {
        out += CReportChange::Sized(row.qwBytes, row.change->qwOldBytes, m_nHumanBase) + ",";
        if (m_bTotals)
            out += CReportChange::Sized(row.qwTotal, row.change->qwOldTotal, m_nHumanBase) + ",";
    }
    out += Field(row.path);
    out += "\r\n";
}

std::string CCsvReport::Field(std::string_view text)
{
    if (text.find_first_of(",\"\r\n") == std::string_view::npos)
        return std::string(text);
    std::string out = "\"";
    for (char c : text) {
        // A quote is written twice: a"b comes out as "a""b".
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + "\"";
}

std::string CCsvReport::SizeText(std::uint64_t qwBytes) const
{
    return m_nHumanBase == 0 ? std::to_string(qwBytes)
                             : CReportTexts::HumanSize(qwBytes, m_nHumanBase);
}
