// SPDX-License-Identifier: MIT
#include "kelvo/history/HistoryTime.h"

#include <cstdio>

namespace {

// A whole decimal number of at most nMaxDigits digits, nothing else.
std::optional<long long> Number(std::string_view text, std::size_t nMaxDigits)
{
    // The limit also keeps the sum below within long long, as callers pass 2, 4 or 5 digits.
    if (text.empty() || text.size() > nMaxDigits)
        return std::nullopt;
    long long n = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

// Turns a date into the last second of its day in the stored form: "2026-12-01" gives
// "2026-12-01T23:59:59Z".
std::optional<std::string> EndOfDay(std::string_view date)
{
    if (date.size() != 10 || date[4] != '-' || date[7] != '-')
        return std::nullopt;
    const auto year = Number(date.substr(0, 4), 4);
    const auto month = Number(date.substr(5, 2), 2);
    const auto day = Number(date.substr(8, 2), 2);
    // The day's upper bound is left to the timegm check below, which knows short months and leap
    // years.
    if (!year || !month || !day || *month < 1 || *month > 12 || *day < 1)
        return std::nullopt;
    // The day must exist: timegm moves the 31st of a short month on.
    std::tm tm = {};
    tm.tm_year = static_cast<int>(*year) - 1900;
    tm.tm_mon = static_cast<int>(*month) - 1;
    tm.tm_mday = static_cast<int>(*day);
    const std::time_t t = timegm(&tm);
    // timegm rewrites tm in place: 2026-02-30 becomes March 2, so the day no longer matches. A
    // result of -1 can only be a failure here, as midnight UTC is a multiple of 86400.
    if (t == -1 || tm.tm_mday != *day || tm.tm_mon != *month - 1)
        return std::nullopt;
    constexpr std::time_t kDay = 86400;
    return CHistoryTime::Utc(t + kDay - 1);
}

} // namespace

std::string CHistoryTime::Utc(std::time_t tWhen)
{
    std::tm tm = {};
    gmtime_r(&tWhen, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return text;
}

std::string CHistoryTime::Local(const std::string& strUtc)
{
    std::tm tm = {};
    char cEnd = 0;
    // Seven conversions are six numbers and the character after them; text that stops at the
    // seconds gives six and is returned unchanged.
    if (std::sscanf(strUtc.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &tm.tm_year, &tm.tm_mon,
                    &tm.tm_mday, &tm.tm_hour, &tm.tm_min, &tm.tm_sec, &cEnd) != 7 ||
        cEnd != 'Z')
        return strUtc;
    tm.tm_year -= 1900;
    tm.tm_mon -= 1;
    const std::time_t t = timegm(&tm);
    std::tm local = {};
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

std::optional<std::string> CHistoryTime::Until(std::string_view when, std::time_t tNow)
{
    // A hyphen decides for a date, so "-7d" fails there and is not read as an age.
    if (when.find('-') != std::string_view::npos)
        return EndOfDay(when);
    if (when.size() < 2)
        return std::nullopt;
    const char cUnit = when.back();
    const long long nUnitSeconds = cUnit == 'd' ? 86400 : cUnit == 'h' ? 3600 : 0;
    // At most 99999 days or hours: far beyond any store, far from overflow.
    const auto n = Number(when.substr(0, when.size() - 1), 5);
    if (nUnitSeconds == 0 || !n)
        return std::nullopt;
    // For "7d", 7 * 86400 = 604800 seconds are taken off tNow.
    return Utc(tNow - static_cast<std::time_t>(*n * nUnitSeconds));
}
