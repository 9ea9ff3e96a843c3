// SPDX-License-Identifier: MIT
#include "kelvo/history/ReportChange.h"

#include "kelvo/core/ReportTexts.h"

// Turns two unsigned figures, now and then, into the text of their difference. The text report's
// path runs from Column through Sized and Signed to Number, each adding a case of its own; the
// window's Shown takes its digits and unit from CReportTexts::Size. No state is kept between
// calls.
std::string CReportChange::Number(std::uint64_t qwNow, std::uint64_t qwThen)
{
    // The smaller is always taken from the larger, since an unsigned difference would wrap: 100
    // now and 612 then give "-" and 512.
    if (qwNow >= qwThen)
        return std::to_string(qwNow - qwThen);
    return "-" + std::to_string(qwThen - qwNow);
}

std::string CReportChange::Signed(std::uint64_t qwNow, std::uint64_t qwThen)
{
    return (qwNow > qwThen ? "+" : "") + Number(qwNow, qwThen);
}

std::string CReportChange::Sized(std::uint64_t qwNow, std::uint64_t qwThen, int nBase)
{
    // Equal figures go to Signed too, so they print as "0" without a unit.
    if (nBase == 0 || qwNow == qwThen)
        return Signed(qwNow, qwThen);
    if (qwNow > qwThen)
        return "+" + CReportTexts::HumanSize(qwNow - qwThen, nBase);
    return "-" + CReportTexts::HumanSize(qwThen - qwNow, nBase);
}

std::string CReportChange::Column(const TDirChange& change, std::uint64_t qwNow,
                                  std::uint64_t qwThen, int nBase)
{
    // With nBase 0 a new or gone directory still gets its number, so the column stays numeric.
    if (nBase != 0 && change.eStatus != TDirChange::kSamePath)
        return change.eStatus == TDirChange::kNew ? "new" : "gone";
    return Sized(qwNow, qwThen, nBase);
}

std::string CReportChange::Shown(const TDirChange& change, std::uint64_t qwNow,
                                 std::uint64_t qwThen, CReportTexts::ESizeStyle style)
{
    if (change.eStatus == TDirChange::kNew)
        return "new";
    return Shown(qwNow, qwThen, style);
}

std::string CReportChange::Shown(std::uint64_t qwNow, std::uint64_t qwThen,
                                 CReportTexts::ESizeStyle style)
{
    if (qwNow == qwThen)
        return "0";
    const bool bGrew = qwNow > qwThen;
    return (bGrew ? "+" : "-") +
           CReportTexts::Size(bGrew ? qwNow - qwThen : qwThen - qwNow, style).str();
}

const char* CReportChange::StatusName(TDirChange::EStatus eStatus)
{
    switch (eStatus) {
    case TDirChange::kSamePath:
        return "same-path";
    case TDirChange::kNew:
        return "new";
    case TDirChange::kGone:
        break;
    }
    return "gone";
}
