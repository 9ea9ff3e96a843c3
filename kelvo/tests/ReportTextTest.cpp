// SPDX-License-Identifier: MIT
#include "kelvo/core/NameEscape.h"
#include "kelvo/report/Base64.h"
#include "kelvo/report/CsvReport.h"
#include "kelvo/report/JsonText.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Checks the helpers that turn paths and bytes into report text: escaped names, JSON members,
// base64 and CSV fields. Each test walks a table of inputs with the exact text expected and shares
// no state with the others. A mismatch is reported with the expected text, and the loop goes on to
// the next case.
TEST(NameEscapeTest, MisleadingCharactersAndBrokenUtf8BecomeEscapes)
{
    const struct
    {
        // A std::string, since the nul case holds five bytes and a plain pointer would end at the
        // zero. The rtl literal is split because a hex escape takes in all hex digits after it,
        // and the e of exe is one.
        std::string path;
        std::string shown;
    } cases[] = {
        {"plain/path name", "plain/path name"},
        {"a\nb\tc\rd", "a\\nb\\tc\\rd"},
        {"\a\b\v\f", "\\a\\b\\v\\f"},
        {"\033[2J", "\\e[2J"},
        {std::string("nul\0x", 5), "nul\\x00x"},
        {"del\x7f \x01", "del\\x7f \\x01"},
        {"back\\slash", "back\\\\slash"},
        {"caf\xc3\xa9 \xe6\x97\xa5 \xf0\x9f\x98\x80", "caf\xc3\xa9 \xe6\x97\xa5 \xf0\x9f\x98\x80"},
        {"c1\xc2\x9b", "c1\\u{009B}"},
        {"bad\xff\xfe", "bad\\xff\\xfe"},
        {"cut\xe6\x97", "cut\\xe6\\x97"},
        {"overlong\xc0\xaf", "overlong\\xc0\\xaf"},
        {"rtl-\xe2\x80\xae"
         "exe.txt",
         "rtl-\\u{202E}exe.txt"},
        {"\xe2\x80\xaa\xe2\x80\xad\xe2\x81\xa6\xe2\x81\xa9",
         "\\u{202A}\\u{202D}\\u{2066}\\u{2069}"},
        {"zero\xe2\x80\x8bwidth\xe2\x80\x8d\xef\xbb\xbf", "zero\\u{200B}width\\u{200D}\\u{FEFF}"},
        {"near\xe2\x80\xa9\xe2\x81\xaa", "near\xe2\x80\xa9\xe2\x81\xaa"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CNameEscape::Escaped(c.path), c.shown) << c.shown;
}

// Each bad byte becomes one U+FFFD, so ed a0 80, an encoded surrogate, gives three; path_bytes
// then keeps the exact bytes.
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

// A last group of one byte gives two characters and two equals signs, one of two bytes three and
// one.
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
