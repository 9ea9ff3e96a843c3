// SPDX-License-Identifier: MIT
#include "kelvo/report/CsvReport.h"

#include "kelvo/core/ReportTexts.h"

void CCsvReport::Begin(const TReportSummary& /*summary*/, std::string& out)
{
    out += "bytes,total,path\r\n";
}

void CCsvReport::Row(const TReportRow& row, std::string& out)
{
    out += SizeText(row.qwBytes) + "," + SizeText(row.qwTotal) + ",";
    out += Field(row.path);
    out += "\r\n";
}

std::string CCsvReport::Field(std::string_view text)
{
    if (text.find_first_of(",\"\r\n") == std::string_view::npos)
        return std::string(text);
    std::string out = "\"";
    for (char c : text) {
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
