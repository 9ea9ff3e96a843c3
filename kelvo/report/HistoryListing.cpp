// SPDX-License-Identifier: MIT
#include "kelvo/report/HistoryListing.h"

#include "kelvo/core/DirTable.h"
#include "kelvo/core/NameEscape.h"
#include "kelvo/core/ReportTexts.h"
#include "kelvo/report/CsvReport.h"
#include "kelvo/report/JsonText.h"

namespace {

// Renders a list of saved scans in one of four formats. Write picks the format, adds the heading
// or the JSON frame and calls one line builder per scan. The builders take their flag names from
// Flags, so names and order agree across formats. Only the text format follows the chosen unit
// base and the terminal setting; the others print plain byte counts.
std::string Joined(const THistoryScan& scan, const char* pszNone)
{
    std::string text;
    for (const char* pszFlag : CHistoryListing::Flags(scan))
        text += (text.empty() ? "" : ",") + std::string(pszFlag);
    return text.empty() ? pszNone : text;
}

// Escapes the root only when the output is a terminal; otherwise its bytes go out unchanged.
std::string TextLine(const THistoryScan& scan, const TReportOptions& options, bool bTerminal)
{
    const std::string total = options.nHumanBase == 0
                                  ? std::string(CReportTexts::Bytes(scan.qwTotal).c_str())
                                  : CReportTexts::HumanSize(scan.qwTotal, options.nHumanBase);
    return std::to_string(scan.nId) + '\t' + scan.strStarted + '\t' + total + '\t' +
           std::to_string(scan.nDirs) + '\t' + Joined(scan, "-") + '\t' +
           (bTerminal ? CNameEscape::Escaped(scan.strRoot) : scan.strRoot) + '\n';
}

// The root comes last and unescaped, so a reader that splits at the first five tabs gets it whole
// even if it holds tabs itself.
std::string RawLine(const THistoryScan& scan, char cEnd)
{
    return std::to_string(scan.nId) + '\t' + scan.strStarted + '\t' + std::to_string(scan.qwTotal) +
           '\t' + std::to_string(scan.nDirs) + '\t' + Joined(scan, "-") + '\t' + scan.strRoot +
           cEnd;
}

// Root and flags both pass through Field: two flags such as allocated,excludes become one quoted
// field, and no flags become an empty one.
std::string CsvLine(const THistoryScan& scan)
{
    return std::to_string(scan.nId) + ',' + scan.strStarted + ',' +
           CCsvReport::Field(scan.strRoot) + ',' + std::to_string(scan.qwTotal) + ',' +
           std::to_string(scan.nDirs) + ',' + CCsvReport::Field(Joined(scan, "")) + "\r\n";
}

// Returns the object without a line end, since Write places the commas and newlines between
// objects.
std::string JsonLine(const THistoryScan& scan)
{
    std::string flags;
    for (const char* pszFlag : CHistoryListing::Flags(scan))
        flags += (flags.empty() ? "" : ",") + CJsonText::Quoted(pszFlag);
    return "{\"id\":" + std::to_string(scan.nId) +
           ",\"time\":" + CJsonText::Quoted(scan.strStarted) + "," +
           CJsonText::Member("root", scan.strRoot) + ",\"total\":" + std::to_string(scan.qwTotal) +
           ",\"directories\":" + std::to_string(scan.nDirs) + ",\"flags\":[" + flags + "]}";
}

} // namespace

// The returned pointers refer to string literals, so they stay valid after the local table is
// gone.
std::vector<const char*> CHistoryListing::Flags(const THistoryScan& scan)
{
    std::vector<const char*> flags;
    const struct
    {
        bool bSet;
        const char* pszName;
    } kFlags[] = {{scan.bAllocated, "allocated"},
                  {scan.bLinksOnce, "links-once"},
                  {scan.bSkipHidden, "skip-hidden"},
                  {scan.bOneFileSystem, "one-file-system"},
                  {!scan.strExcludes.empty(), "excludes"},
                  {scan.bStopped, "stopped"},
                  {scan.nUnread != 0, "unread"}};
    for (const auto& flag : kFlags) {
        if (flag.bSet)
            flags.push_back(flag.pszName);
    }
    return flags;
}

void CHistoryListing::Write(const std::vector<THistoryScan>& scans, const TReportOptions& options,
                            bool bTerminal, std::string& out)
{
    switch (options.format) {
    case TReportOptions::kText:
        out += "Saved scans: " + std::to_string(scans.size()) + '\n';
        for (const THistoryScan& scan : scans)
            out += TextLine(scan, options, bTerminal);
        break;
    case TReportOptions::kRaw:
        for (const THistoryScan& scan : scans)
            out += RawLine(scan, options.bNull ? '\0' : '\n');
        break;
    case TReportOptions::kCsv:
        out += "id,time,root,total,directories,flags\r\n";
        for (const THistoryScan& scan : scans)
            out += CsvLine(scan);
        break;
    case TReportOptions::kJson:
        out += "{\"scans\":[";
        // The separator goes in front of each object, so no comma trails the last one and an empty
        // list still closes as valid JSON.
        for (std::size_t i = 0; i < scans.size(); ++i)
            out += (i == 0 ? "\n" : ",\n") + JsonLine(scans[i]);
        out += "\n]}\n";
        break;
    }
}
