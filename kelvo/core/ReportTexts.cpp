// SPDX-License-Identifier: MIT
#include "kelvo/core/ReportTexts.h"

#include "kelvo/core/DirTable.h"
#include "kelvo/res/CoreTexts.h"

#include <cctype>

namespace {

// Wide enough for any 64-bit size times ten; a GCC and Clang extension.
__extension__ using TUint128 = unsigned __int128;

// Rounded up: the figure is never shown smaller than it is.
TUint128 DivideUp(TUint128 n, TUint128 d)
{
    // Adding d - 1 makes any remainder carry: 10250 over 1024 gives 11273 / 1024 = 11, where plain
    // division gives 10. A multiple of d stays exact.
    return (n + d - 1) / d;
}

} // namespace

CString CReportTexts::Bytes(std::uint64_t qwBytes)
{
    std::string text = std::to_string(qwBytes);
    // Commas go in from the right, so the positions still to come do not shift: "1234567" takes
    // one at 4, then one at 1, and stops at n = 1 as "1,234,567".
    for (std::size_t n = text.size(); n > 3; n -= 3)
        text.insert(n - 3, ",");
    return CString(text);
}

CString CReportTexts::HumanBytes(std::uint64_t qwBytes)
{
    std::string text = HumanSize(qwBytes, 1024);
    // HumanSize ends in a digit only below one unit, so the last character tells whether there is
    // a unit letter to split off: "999" becomes "999 B", "1.2G" becomes "1.2 GB".
    if (std::isdigit(static_cast<unsigned char>(text.back())))
        return CString(text + " B");
    const char cUnit = text.back();
    text.pop_back();
    return CString(text + " " + cUnit + "B");
}

CString CReportTexts::Size(std::uint64_t qwBytes, ESizeStyle style)
{
    return style == ESizeStyle::kHuman ? HumanBytes(qwBytes) : Bytes(qwBytes);
}

CString CReportTexts::Share(double dPercent)
{
    CString text;
    text.Format(" (%02.2f%%)", dPercent);
    return text;
}

std::string CReportTexts::HumanSize(std::uint64_t qwBytes, int nBase)
{
    const char* const pszUnits = nBase == 1000 ? "kMGTPE" : "KMGTPE";
    const auto base = static_cast<TUint128>(nBase);
    if (qwBytes < base)
        return std::to_string(qwBytes);
    TUint128 unit = base;
    for (int nPower = 0; pszUnits[nPower]; ++nPower, unit *= base) {
        // Ten times a size can pass 64 bits, hence the wide type. Tenths are rounded before the
        // test for one decimal: in base 1024, 1,536 gives 15 and "1.5K", while 10,138 gives 100
        // and falls through to "10K".
        const TUint128 tenths = DivideUp(static_cast<TUint128>(qwBytes) * 10, unit);
        const char cUnit = pszUnits[nPower];
        if (tenths < 100)
            return std::to_string(static_cast<unsigned>(tenths / 10)) + "." +
                   std::to_string(static_cast<unsigned>(tenths % 10)) + cUnit;
        const TUint128 whole = DivideUp(qwBytes, unit);
        // Rounding up may reach a full next unit: 1,048,575 bytes are 1,024 K, so the loop moves
        // on and writes "1.0M". The last letter has no successor and takes whatever is left.
        if (whole < base || pszUnits[nPower + 1] == '\0')
            return std::to_string(static_cast<unsigned long long>(whole)) + cUnit;
    }
    return std::to_string(qwBytes); // not reached: 2^64 is below 1024 exbibytes
}

CString CReportTexts::Header(int nDirs)
{
    CString text;
    text.Format(CoreTexts::kDirectoriesFound, nDirs);
    return text;
}

CString CReportTexts::Total(std::uint64_t qwTotal, ESizeStyle style)
{
    return CoreTexts::kTotalBytes + Size(qwTotal, style);
}

CString CReportTexts::Total(const std::string& strFigure)
{
    return CString(CoreTexts::kTotalBytes + strFigure);
}

std::vector<CString> CReportTexts::ClosingLines(std::uint64_t qwTotal, bool bStopped,
                                                std::size_t nUnread, ESizeStyle style)
{
    std::vector<CString> lines{Total(qwTotal, style)};
    if (bStopped)
        lines.emplace_back(CoreTexts::kScanStopped);
    if (nUnread > 0)
        lines.push_back(Unread(nUnread));
    return lines;
}

CString CReportTexts::Unread(std::size_t nUnread)
{
    CString text;
    text.Format(CoreTexts::kDirectoriesNotRead, nUnread);
    return text;
}

CString CReportTexts::Row(std::uint64_t qwSize, std::uint64_t qwTotal, const CString& strPath,
                          ESizeStyle style)
{
    // ShareOf gives a fraction and Share takes a percentage, hence the factor of 100.
    return Size(qwSize, style) + Share(CDirTable::ShareOf(qwSize, qwTotal) * 100.0) + " " + strPath;
}

CString CReportTexts::ScanCounts(const TScanProgress& progress)
{
    CString text;
    // The temporaries behind c_str() live until the whole Format call ends, so the pointers are
    // good just that long.
    text.Format(CoreTexts::kScanCounts, Bytes(static_cast<std::uint64_t>(progress.nDirs)).c_str(),
                Bytes(progress.qwFiles).c_str(), Bytes(progress.qwBytes).c_str());
    return text;
}

std::string CReportTexts::ProgressCounts(const TScanProgress& progress)
{
    CString text;
    text.Format(CoreTexts::kProgressCounts,
                Bytes(static_cast<std::uint64_t>(progress.nDirs)).c_str(),
                Bytes(progress.qwFiles).c_str(), HumanSize(progress.qwBytes, 1024).c_str());
    return text.str();
}
