// SPDX-License-Identifier: MIT
// The main of every test program. A fresh home comes first, before any test
// or library looks at HOME, and goes with everything in it when the tests end.
#include "testsupport/IsolatedHome.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    const CIsolatedHome home;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
