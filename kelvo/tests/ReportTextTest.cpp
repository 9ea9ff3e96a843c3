// SPDX-License-Identifier: MIT
#include "kelvo/report/Base64.h"
#include "kelvo/report/CsvReport.h"
#include "kelvo/report/JsonText.h"
#include "kelvo/report/TerminalEscape.h"

#include <gtest/gtest.h>
#include <string>

namespace {

TEST(TerminalEscapeTest, ControlCharactersAndBrokenUtf8BecomeEscapes)
{
    const struct
    {
        std::string path;
        std::string shown;
    } cases[] = {
        {"plain/path name", "plain/path name"},
        {"a\nb\tc\rd", "a\\nb\\tc\\rd"},
        {"\a\b\v\f", "\\a\\b\\v\\f"},
        {"\033[2J", "\\033[2J"},
        {std::string("nul\0x", 5), "nul\\000x"},
        {"del\x7f", "del\\177"},
        {"back\\slash", "back\\\\slash"},
        {"caf\xc3\xa9 \xe6\x97\xa5", "caf\xc3\xa9 \xe6\x97\xa5"},
        {"c1\xc2\x9b", "c1\\302\\233"},
        {"bad\xff\xfe", "bad\\377\\376"},
        {"cut\xe6\x97", "cut\\346\\227"},
        {"overlong\xc0\xaf", "overlong\\300\\257"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CTerminalEscape::Escaped(c.path), c.shown) << c.shown;
}

TEST(JsonTextTest, StringsAreEscapedAndBrokenUtf8KeptInBase64)
{
    const struct
    {
        std::string text;
        std::string member;
    } cases[] = {
        {"/srv/www", R"("path":"/srv/www")"},
        {"q\"b\\s\n\t\x01", R"("path":"q\"b\\s\n\t\u0001")"},
        {"caf\xc3\xa9", "\"path\":\"caf\xc3\xa9\""},
        {"bad-\xff", "\"path\":\"bad-\xef\xbf\xbd\",\"path_bytes\":\"YmFkLf8=\""},
        {"\xed\xa0\x80",
         "\"path\":\"\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\",\"path_bytes\":\"7aCA\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CJsonText::Member("path", c.text), c.member) << c.member;
}

TEST(Base64Test, PaddingFollowsTheLastGroup)
{
    const struct
    {
        const char* bytes;
        const char* text;
    } cases[] = {{"", ""},        {"f", "Zg=="},        {"fo", "Zm8="},
                 {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"\xff\xfe\xfd", "//79"}};
    for (const auto& c : cases)
        EXPECT_EQ(CBase64::Encoded(c.bytes), c.text) << c.text;
}

TEST(CsvReportTest, FieldsAreQuotedOnlyWhereRfc4180NeedsIt)
{
    const struct
    {
        const char* text;
        const char* field;
    } cases[] = {{"/plain path", "/plain path"},
                 {"a,b", "\"a,b\""},
                 {"say \"hi\"", "\"say \"\"hi\"\"\""},
                 {"line\nbreak", "\"line\nbreak\""},
                 {"cr\r", "\"cr\r\""}};
    for (const auto& c : cases)
        EXPECT_EQ(CCsvReport::Field(c.text), c.field) << c.text;
}

} // namespace
