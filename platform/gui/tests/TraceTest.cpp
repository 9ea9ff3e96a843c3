// SPDX-License-Identifier: MIT
#include "platform/gui/Trace.h"

#include <gtest/gtest.h>

namespace {

// Captures standard error around two TRACE calls and expects the formatted text in debug builds,
// and nothing where NDEBUG is defined.
TEST(TraceTest, DebugBuildsTraceToStandardErrorAndReleaseBuildsDoNot)
{
    testing::internal::CaptureStderr();
    TRACE("VXEXT.DLL Initializing!\n");
    TRACE("%d files\n", 3);
    const std::string written = testing::internal::GetCapturedStderr();
#ifdef NDEBUG
    EXPECT_EQ(written, "");
#else
    EXPECT_EQ(written, "VXEXT.DLL Initializing!\n3 files\n");
#endif
}

} // namespace
