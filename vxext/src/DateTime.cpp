// SPDX-License-Identifier: MIT
#include "vxext/VxExt.h"

#include <ctime>

namespace {

// Converts between packed dates, clock times and display text, and works out differences between
// them. A date is a decimal number, year * 10000 + month * 100 + day, which Split takes apart:
// 20240315 gives 2024, 3 and 15. Times are seconds since the epoch, read in the local time zone
// through LocalTime.
struct TDateParts
{
    long year;
    long month;
    long day;
};

TDateParts Split(long lDate)
{
    return {lDate / 10000, (lDate % 10000) / 100, lDate % 100};
}

// 1 January is day 1; February always has 28 days.
long DayOfYear(const TDateParts& d)
{
    static const int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    long days = d.day;
    // The test against 12 keeps the index inside the table when the number holds a larger month.
    for (long m = 1; m < d.month && m <= 12; ++m)
        days += kMonthDays[m - 1];
    return days;
}

std::tm LocalTime(long lTime)
{
    const std::time_t t = lTime;
    std::tm fields{};
    localtime_r(&t, &fields);
    return fields;
}

} // namespace

long TodayToLong()
{
    const std::tm now = LocalTime(std::time(nullptr));
    // tm_year counts from 1900 and tm_mon from 0, so 124, 2 and 15 become 20240315.
    return (now.tm_year + 1900L) * 10000 + (now.tm_mon + 1L) * 100 + now.tm_mday;
}

int DaysSince(long lFirst, long lSecond)
{
    const TDateParts first = Split(lFirst);
    const TDateParts second = Split(lSecond);
    // From 20231231 to 20240101 this is 365 + 1 - 365 = 1; the result is negative when the second
    // date is the earlier one.
    return static_cast<int>(365 * (second.year - first.year) + DayOfYear(second) -
                            DayOfYear(first));
}

CString DateToStr(long lDate)
{
    // Zero stands for today.
    const TDateParts d = Split(lDate == 0 ? TodayToLong() : lDate);
    CString text;
    text.Format("%ld/%02ld/%04ld", d.month, d.day, d.year);
    return text;
}

CString TimeToStr(int nHours, int nMinutes, int bClock, int bClock2)
{
    CString text;
    // Either flag selects the clock form: 7 hours 30 minutes reads " 7:30" with one set and "7.50"
    // without.
    if (bClock || bClock2)
        text.Format("%2d:%02d", nHours, nMinutes);
    else
        text.Format("%2.2f", nHours + nMinutes / 60.0);
    return text;
}

CString TimeToStr(long lTime, int bClock, int bClock2)
{
    const std::tm fields = LocalTime(lTime);
    return TimeToStr(fields.tm_hour, fields.tm_min, bClock, bClock2);
}

void DifTime(long lStart, long lEnd, int nStep, int nMinimum, int& nHours, int& nMinutes,
             int bApply)
{
    const std::tm start = LocalTime(lStart);
    const std::tm end = LocalTime(lEnd);
    nMinutes = end.tm_min - start.tm_min;
    nHours = end.tm_hour - start.tm_hour;
    // Borrows an hour: 9:50 to 11:10 gives 2 hours and -40 minutes, hence 1:20.
    if (nMinutes < 0) {
        nHours -= 1;
        nMinutes += 60;
    }
    if (!bApply)
        return;
    if (nStep != 0) {
        // Rounds to the nearest step: with a step of 15, 20 minutes become 27, less 27 % 15 = 12,
        // which is 15.
        nMinutes += nStep / 2;
        nMinutes -= nMinutes % nStep;
        // Rounding up from the last step of an hour gives 60 minutes: that is
        // the next hour, not a minute count.
        nHours += nMinutes / 60;
        nMinutes %= 60;
    }
    // Tested after the rounding, so 8 minutes rounded up to 15 pass a minimum of 10.
    if (nMinimum != 0 && nHours == 0 && nMinutes < nMinimum)
        nMinutes = 0;
}
