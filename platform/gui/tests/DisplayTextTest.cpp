// SPDX-License-Identifier: MIT
#include "platform/gui/DisplayText.h"

#include <gtest/gtest.h>

namespace {

TEST(DisplayTextTest, DecodesAndBreaksLinesAsTheTextBoxShowsThem)
{
    struct Case
    {
        const char* bytes;
        const char* shown; // UTF-8
    };
    const Case cases[] = {
        {"", ""},
        {"plain", "plain"},
        {"Caf\xc3\xa9", "Caf\xc3\xa9"},           // valid UTF-8 kept
        {"Caf\xe9", "Caf\xc3\xa9"},               // Latin-1
        {"\xc0\xaf", "\xc3\x80\xc2\xaf"},         // overlong form: not UTF-8
        {"\xe2\x82", "\xc3\xa2\xc2\x82"},         // cut sequence: not UTF-8
        {"one\r\ntwo\r\n", "one\ntwo\n"},         // CR LF
        {"one\ntwo", "one\ntwo"},                 // LF alone
        {"a\r\nb\nc", "a\nb\nc"},                 // both
        {"lone\rcarriage", "lone\rcarriage"},     // a CR alone is no break
        {"\xe9t\xe9\r\n", "\xc3\xa9t\xc3\xa9\n"}, // Latin-1 with CR LF
    };
    for (const Case& c : cases)
        EXPECT_EQ(CDisplayText::FromFileBytes(c.bytes), c.shown) << c.bytes;
}

} // namespace
