// SPDX-License-Identifier: MIT
#include "kelvo/report/JsonReport.h"

#include "kelvo/report/JsonText.h"

void CJsonReport::Begin(const TReportSummary& summary, std::string& out)
{
    out += "{" + CJsonText::Member("root", summary.strRoot) + ",\"directories\":[";
    m_bFirst = true;
}

void CJsonReport::Row(const TReportRow& row, std::string& out)
{
    out += m_bFirst ? "\n{" : ",\n{";
    m_bFirst = false;
    out += CJsonText::Member("path", row.path);
    out += ",\"bytes\":" + std::to_string(row.qwBytes) +
           ",\"total\":" + std::to_string(row.qwTotal) + "}";
}

void CJsonReport::End(const TReportSummary& summary, std::string& out)
{
    out += "\n],\"not_read\":[";
    const char* pszSeparator = "\n{";
    for (const TUnread& unread : summary.unread) {
        out += pszSeparator;
        pszSeparator = ",\n{";
        out += CJsonText::Member("path", unread.strPath) +
               ",\"error\":" + CJsonText::Quoted(unread.Reason()) + "}";
    }
    out += std::string("\n],\"stopped\":") + (summary.bStopped ? "true" : "false") + "}\n";
}
