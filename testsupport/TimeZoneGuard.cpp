// SPDX-License-Identifier: MIT
#include "testsupport/TimeZoneGuard.h"

#include <cstdlib>
#include <ctime>

// Sets TZ for the object's life, then restores the old value or its absence; tzset makes the C
// library take up each change.
CTimeZoneGuard::CTimeZoneGuard(const char* pszZone)
{
    if (const char* pszWas = std::getenv("TZ"))
        m_strWas = pszWas;
    setenv("TZ", pszZone, 1);
    tzset();
}

CTimeZoneGuard::~CTimeZoneGuard()
{
    if (m_strWas)
        setenv("TZ", m_strWas->c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}
