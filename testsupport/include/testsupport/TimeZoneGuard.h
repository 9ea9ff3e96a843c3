// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

// Makes local time that of a time zone (a TZ value: "UTC", "JST-9") and puts
// the one before back, however a test ends: texts in local time then have
// one answer.
class CTimeZoneGuard
{
public:
    explicit CTimeZoneGuard(const char* pszZone);
    ~CTimeZoneGuard();
    CTimeZoneGuard(const CTimeZoneGuard&) = delete;
    CTimeZoneGuard& operator=(const CTimeZoneGuard&) = delete;

private:
    std::optional<std::string> m_strWas; // TZ before; none when it was not set
};
