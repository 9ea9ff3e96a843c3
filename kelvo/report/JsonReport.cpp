// SPDX-License-Identifier: MIT
#include "kelvo/report/JsonReport.h"

#include "kelvo/history/ReportChange.h"
#include "kelvo/report/JsonText.h"

// Streams one JSON document in pieces: Begin opens the object and the directories array, Row
// appends one object to it, and End closes the array, lists what was not read and closes the
// document. The calls have to come in that order, as none of the pieces is valid JSON alone. Begin
// resets the first-row state, so a second document starts cleanly.
void CJsonReport::Begin(const TReportSummary& summary, CReportOutput& out)
{
    out += "{" + CJsonText::Member("root", summary.strRoot);
    m_bChange = summary.bCompared;
    if (m_bChange)
        out += ",\"baseline\":" + Baseline(summary);
    out += ",\"directories\":[";
    m_bFirst = true;
}

void CJsonReport::Row(const TReportRow& row, CReportOutput& out)
{
    out += m_bFirst ? "\n{" : ",\n{";
    m_bFirst = false;
    out += CJsonText::Member("path", row.path);
    out +=
        ",\"bytes\":" + std::to_string(row.qwBytes) + ",\"total\":" + std::to_string(row.qwTotal);
    if (m_bChange && row.change)
        out += ",\"change\":" + CReportChange::Number(row.qwBytes, row.change->qwOldBytes) +
               ",\"total_change\":" + CReportChange::Number(row.qwTotal, row.change->qwOldTotal) +
               ",\"status\":\"" + CReportChange::StatusName(row.change->eStatus) + "\"";
    out += "}";
}

std::string CJsonReport::Baseline(const TReportSummary& summary)
{
    // A null baseline tells a comparison that found no earlier scan from a report without
    // comparison, which has no such member.
    if (!summary.baseline)
        return "null";
    const THistoryScan& scan = *summary.baseline;
    return "{\"id\":" + std::to_string(scan.nId) +
           ",\"time\":" + CJsonText::Quoted(scan.strStarted) +
           ",\"total\":" + std::to_string(scan.qwTotal) + "}";
}

void CJsonReport::End(const TReportSummary& summary, CReportOutput& out)
{
    out += "\n],\"not_read\":[";
    // Only the first entry goes without a comma; with no entries the array is just a newline.
    const char* pszSeparator = "\n{";
    for (const TUnread& unread : summary.unread) {
        out += pszSeparator;
        pszSeparator = ",\n{";
        out += CJsonText::Member("path", unread.strPath) +
               ",\"error\":" + CJsonText::Quoted(unread.Reason()) + "}";
    }
    out += std::string("\n],\"stopped\":") + (summary.bStopped ? "true" : "false") + "}\n";
}
