// SPDX-License-Identifier: MIT
#pragma once

#include "platform/base/String.h"
#include "vxext/VxExtApi.h"

// The library's face name for the controls' default font. Programs read the
// library's copy of it through their default arguments.
extern VXEXT_API const char g_szVxDefaultFont[];

// A date is a decimal number YYYYMMDD (19980707 for 7 July 1998); a time is
// seconds since 1 January 1970 UTC, read in local time.

// Today's local date as YYYYMMDD.
VXEXT_API long TodayToLong();
// Days from the first date to the second, negative when the second is
// earlier. The count ignores leap days: every year has 365 days.
VXEXT_API int DaysSince(long lFirst, long lSecond);
// "M/DD/YYYY"; 0 stands for today.
VXEXT_API CString DateToStr(long lDate);
// With either switch set, clock text " 9:05"; with both clear, decimal hours
// "9.08".
VXEXT_API CString TimeToStr(int nHours, int nMinutes, int bClock, int bClock2);
// The same for the local hour and minute of a time.
VXEXT_API CString TimeToStr(long lTime, int bClock, int bClock2);
// The clock difference of two times (dates and seconds ignored) in hours and
// minutes. With bApply set, the minutes are rounded to the nearest multiple
// of nStep (a half step going up, 60 minutes carried into the hours) and a
// difference under nMinimum minutes within the first hour becomes 0.
VXEXT_API void DifTime(long lStart, long lEnd, int nStep, int nMinimum, int& nHours, int& nMinutes,
                       int bApply);

// Asks for one file of one type (pszFilterName, e.g. "Text Files", with
// extension pszExt, without the dot) in an Open or, with bSave, a Save
// dialog. The file must exist in both modes; Save asks before returning it.
// Returns a malloc'ed copy of the full path, which the caller frees with
// free(), or null when the user cancels.
VXEXT_API char* SelectFile(const char* pszTitle, const char* pszFilterName, const char* pszExt,
                           int bSave);
