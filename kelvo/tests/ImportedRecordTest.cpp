// SPDX-License-Identifier: MIT
#include "kelvo/core/ImportedRecord.h"

#include "testsupport/TimeZoneGuard.h"

#include <gtest/gtest.h>

namespace {

// Each case sets a time zone and a start time, then compares the caption built from them with the
// root path plus a local date and time.
TEST(ImportedRecordTest, TheCaptionIsTheRootWithTheExportsLocalTimeOrNone)
{
    struct Case
    {
        const char* zone;
        std::int64_t nTimestamp;
        const char* caption;
    };
    // POSIX zone strings count westward, so JST-9 is nine hours ahead of UTC: 22:00 on the 25th
    // becomes 07:00 on the 26th. The third time falls at 22:13:20, and the caption drops the
    // seconds. A time of 0 means none is known, so no date is shown, not one in 1970.
    const Case kCases[] = {
        {"UTC", 1766700000, "/srv/data (imported 2025-12-25 22:00)"},
        {"JST-9", 1766700000, "/srv/data (imported 2025-12-26 07:00)"},
        {"UTC", 1700000000, "/srv/data (imported 2023-11-14 22:13)"},
        {"UTC", 0, "/srv/data (imported)"},
    };
    for (const Case& c : kCases) {
        const CTimeZoneGuard zone(c.zone);
        TScanRecord record;
        record.strRoot = "/srv/data";
        record.nStarted = c.nTimestamp;
        EXPECT_EQ(CImportedRecord::Caption(record), c.caption) << c.zone << " " << c.nTimestamp;
    }
}

TEST(ImportedRecordTest, TheRecordHoldsTheRootTimeSizesAndTheExportsOrigin)
{
    TImportedScan scan;
    // The child is appended before its root, so taking the first entry as the root would give
    // "sub".
    scan.dirs.Append(1, "sub", 3);
    scan.dirs.Append(0, "/srv/data", 5);
    scan.strProgram = "ncdu 1.18";
    scan.nTimestamp = 1766700000;
    scan.nFiles = 9;
    for (const bool bAllocated : {false, true}) {
        const TScanRecord record = CImportedRecord::Of(scan, "/tmp/export.json", bAllocated);
        EXPECT_EQ(record.strRoot, "/srv/data");
        EXPECT_EQ(record.nStarted, 1766700000);
        // Comparing with FALSE turns the BOOL into a bool, so both passes of the loop compare like
        // with like.
        EXPECT_EQ(record.options.bAllocated != FALSE, bAllocated);
        EXPECT_EQ(record.nFiles, 9u);
        EXPECT_EQ(record.strImportedFrom, "/tmp/export.json");
        EXPECT_EQ(record.strProgram, "ncdu 1.18");
        EXPECT_TRUE(record.IsImported());
    }
    EXPECT_FALSE(TScanRecord{}.IsImported()) << "a scan made here";
}

} // namespace
