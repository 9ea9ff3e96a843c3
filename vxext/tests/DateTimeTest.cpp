// SPDX-License-Identifier: MIT
#include "vxext/VxExt.h"

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <string>

namespace {

// Pins the local time zone for the cases that turn times into clock fields,
// and puts the previous one back afterwards.
class FixedZone
{
public:
    explicit FixedZone(const char* tz)
    {
        if (const char* old = std::getenv("TZ"))
            m_old = old, m_hadOld = true;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~FixedZone()
    {
        if (m_hadOld)
            setenv("TZ", m_old.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    FixedZone(const FixedZone&) = delete;
    FixedZone& operator=(const FixedZone&) = delete;

private:
    std::string m_old;
    bool m_hadOld = false;
};

// A time on 7 July 1998 (or the day after) at hh:mm, in UTC.
long At(int hh, int mm, int nextDay = 0)
{
    const long kJuly7 = 899769600; // 1998-07-07 00:00:00 UTC
    return kJuly7 + nextDay * 86400L + hh * 3600L + mm * 60L + 17;
}

} // namespace

TEST(DateTimeTest, DaysSinceCountsAYearOf365Days)
{
    struct Case
    {
        long first;
        long second;
        int days;
    };
    const Case cases[] = {
        {19980101, 19980201, 31}, {19980201, 19980301, 28},   {19980228, 19980301, 1},
        {19971215, 19980115, 31}, {19980301, 19980201, -28},  {19960101, 19970101, 365},
        {19960228, 19960301, 1},  {19980707, 19980707, 0},    {19980101, 19981231, 364},
        {19980231, 19980301, -2}, {20001231, 19990101, -729},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DaysSince(c.first, c.second), c.days) << c.first << " to " << c.second;
}

TEST(DateTimeTest, DateToStrPutsTheMonthFirst)
{
    struct Case
    {
        long date;
        const char* text;
    };
    const Case cases[] = {
        {19980707, "7/07/1998"},
        {20001231, "12/31/2000"},
        {10101, "1/01/0001"},
        {123450102, "1/02/12345"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DateToStr(c.date).str(), c.text) << c.date;
}

TEST(DateTimeTest, TodayIsTheLocalDateAndZeroMeansToday)
{
    const FixedZone zone("UTC");
    const std::time_t now = std::time(nullptr);
    std::tm fields{};
    gmtime_r(&now, &fields);
    const long expected =
        (fields.tm_year + 1900L) * 10000 + (fields.tm_mon + 1) * 100L + fields.tm_mday;
    const long today = TodayToLong();
    // A run across midnight may see the next day; nothing else is right.
    EXPECT_TRUE(today == expected || DaysSince(expected, today) == 1) << today;
    EXPECT_EQ(DateToStr(0).str(), DateToStr(TodayToLong()).str());
}

TEST(DateTimeTest, TimeToStrGivesClockTextOrDecimalHours)
{
    struct Case
    {
        int hours;
        int minutes;
        int clock;
        int clock2;
        const char* text;
    };
    const Case cases[] = {
        {9, 5, 1, 0, " 9:05"},   {9, 5, 0, 1, " 9:05"},    {9, 5, 0, 0, "9.08"},
        {14, 30, 0, 0, "14.50"}, {0, 0, 0, 0, "0.00"},     {0, 0, 1, 0, " 0:00"},
        {0, 0, 0, 7, " 0:00"},   {12, 45, 0, 1, "12:45"},  {23, 59, 0, 0, "23.98"},
        {1, 1, 0, 0, "1.02"},    {100, 0, 1, 1, "100:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TimeToStr(c.hours, c.minutes, c.clock, c.clock2).str(), c.text)
            << c.hours << ":" << c.minutes << " switches " << c.clock << "," << c.clock2;
}

TEST(DateTimeTest, TimeToStrOfATimeUsesTheLocalClock)
{
    struct Case
    {
        const char* zone;
        int clock;
        const char* text;
    };
    const Case cases[] = {
        {"UTC", 1, " 9:05"},
        {"UTC", 0, "9.08"},
        {"UTC-02", 1, "11:05"},
        {"UTC+10", 0, "23.08"},
    };
    for (const Case& c : cases) {
        const FixedZone zone(c.zone);
        EXPECT_EQ(TimeToStr(At(9, 5), c.clock, 0).str(), c.text) << c.zone;
    }
}

TEST(DateTimeTest, DifTimeRoundsAndAppliesTheMinimum)
{
    const FixedZone zone("UTC");
    struct Case
    {
        long start;
        long end;
        int step;
        int minimum;
        int apply;
        int hours;
        int minutes;
    };
    const Case cases[] = {
        {At(10, 50), At(12, 10), 15, 0, 0, 1, 20},    // apply off: the plain difference
        {At(10, 50), At(12, 10), 15, 0, 1, 1, 15},    // rounded to the step
        {At(10, 50), At(11, 5), 15, 30, 1, 0, 0},     // below the minimum
        {At(10, 50), At(11, 5), 15, 10, 1, 0, 15},    // above it
        {At(23, 50), At(0, 10, 1), 0, 0, 0, -24, 20}, // dates ignored
        {At(8, 0), At(9, 7), 0, 0, 1, 1, 7},          // no step, no minimum
        {At(8, 0), At(8, 7), 15, 0, 1, 0, 0},         // 7 minutes round down
        {At(8, 0), At(8, 8), 15, 0, 1, 0, 15},        // 8 round up
        {At(8, 0), At(8, 20), 0, 30, 1, 0, 0},        // minimum without a step
        {At(8, 0), At(9, 20), 0, 30, 1, 1, 20},       // the minimum spares whole hours
        {At(8, 0), At(9, 55), 15, 0, 1, 2, 0},        // 1 h 60 min is 2 h
        {At(8, 0), At(8, 55), 15, 30, 1, 1, 0},       // carried before the minimum
        {At(8, 0), At(8, 55), 15, 30, 0, 0, 55},      // apply off leaves 55 minutes
        {At(8, 0), At(9, 40), 120, 0, 1, 1, 0},       // a step past the hour rounds down
        {At(8, 0), At(9, 50), 90, 0, 1, 2, 30},       // 90 minutes carry as 1 h 30
    };
    for (const Case& c : cases) {
        int hours = 99;
        int minutes = 99;
        DifTime(c.start, c.end, c.step, c.minimum, hours, minutes, c.apply);
        EXPECT_EQ(hours, c.hours) << "case " << (&c - cases);
        EXPECT_EQ(minutes, c.minutes) << "case " << (&c - cases);
    }
}

TEST(DateTimeTest, DifTimeReadsTheClockOfTheLocalZone)
{
    // 23:30 UTC to 00:45 UTC next day is 01:30 to 02:45 two hours east: the
    // clock difference is the same 1 h 15 min, but in UTC the end lies
    // earlier on the clock.
    const long start = At(23, 30);
    const long end = At(0, 45, 1);
    struct Case
    {
        const char* zone;
        int hours;
        int minutes;
    };
    const Case cases[] = {{"UTC", -23, 15}, {"UTC-02", 1, 15}};
    for (const Case& c : cases) {
        const FixedZone zone(c.zone);
        int hours = 0;
        int minutes = 0;
        DifTime(start, end, 0, 0, hours, minutes, 0);
        EXPECT_EQ(hours, c.hours) << c.zone;
        EXPECT_EQ(minutes, c.minutes) << c.zone;
    }
}
