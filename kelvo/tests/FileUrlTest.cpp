// SPDX-License-Identifier: MIT
#include "kelvo/core/FileUrl.h"

#include <gtest/gtest.h>
#include <string>

namespace {

TEST(FileUrlTest, EveryByteButTheSafeOnesIsPercentEncoded)
{
    const struct
    {
        std::string path;
        const char* url;
    } cases[] = {
        {"/", "file:///"},
        {"/srv/data-1.0_x~", "file:///srv/data-1.0_x~"},
        {"/my dir/100%", "file:///my%20dir/100%25"},
        {"/caf\xc3\xa9", "file:///caf%C3%A9"},
        {"/bad-\xff\xfe", "file:///bad-%FF%FE"},
        {"/tab\there\n#?", "file:///tab%09here%0A%23%3F"},
        {std::string("/nul\0", 5), "file:///nul%00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CFileUrl::FromPath(c.path), c.url) << c.url;
}

} // namespace
