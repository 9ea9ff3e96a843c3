// SPDX-License-Identifier: MIT
#include "kelvo/report/TextReport.h"

#include "kelvo/core/DirTable.h"
#include "kelvo/core/NameEscape.h"
#include "kelvo/core/ReportTexts.h"
#include "kelvo/history/ReportChange.h"

// Writes the text report into the output buffer in three steps. Begin has to come first, because
// it keeps the total and the change flag that Row works with. Row then adds one line for each
// directory, and End closes with the total.
void CTextReport::Begin(const TReportSummary& summary, CReportOutput& out)
{
    m_qwTotal = summary.qwTotal;
    m_bChange = summary.bCompared;
    out += CReportTexts::Header(summary.nDirs).c_str();
    out += '\n';
}

void CTextReport::Row(const TReportRow& row, CReportOutput& out)
{
    out += SizeText(row.qwShown);
    // When qwShown is a whole subtree, a parent's share includes its children's, so the column can
    // add up to more than 100.
    out += CReportTexts::Share(CDirTable::ShareOf(row.qwShown, m_qwTotal) * 100.0).c_str();
    out += '\t';
    if (m_bChange && row.change)
        out += CReportChange::Column(*row.change, row.qwShown, row.qwOldShown, m_nHumanBase) + '\t';
    if (m_bTerminal)
        out += CNameEscape::Escaped(row.path);
    else
        out += row.path;
    out += '\n';
}

void CTextReport::End(const TReportSummary& summary, CReportOutput& out)
{
    out += CReportTexts::Total(SizeText(summary.qwTotal)).c_str();
    out += '\n';
    // A comparison that found no baseline still has its change column in the rows, but no line
    // here.
    if (summary.baseline)
        out += "Change since " + summary.baseline->strStarted + ": " +
               CReportChange::Sized(summary.qwTotal, summary.baseline->qwTotal, m_nHumanBase) +
               '\n';
}

std::string CTextReport::SizeText(std::uint64_t qwBytes) const
{
    if (m_nHumanBase == 0)
        return CReportTexts::Bytes(qwBytes).str();
    return CReportTexts::HumanSize(qwBytes, m_nHumanBase);
}
