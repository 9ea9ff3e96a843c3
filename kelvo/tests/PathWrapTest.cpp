// SPDX-License-Identifier: MIT
#include "kelvo/core/PathWrap.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Every byte one unit wide: a line of width n holds n bytes.
int Bytes(std::string_view text)
{
    return static_cast<int>(text.size());
}

std::vector<std::string> LinesOf(std::string_view shown, int nWidth)
{
    // The lines are copied into strings, so the result compares directly with a case's list and
    // does not depend on shown staying alive.
    std::vector<std::string> lines;
    for (std::string_view line : CPathWrap::Lines(shown, nWidth, Bytes))
        lines.emplace_back(line);
    return lines;
}

} // namespace

TEST(PathWrapTest, ALongPathBreaksAfterASlashElseWhereItIsFull)
{
    struct Case
    {
        const char* name;
        const char* shown;
        int nWidth;
        std::vector<std::string> lines;
    };
    // With width 12, "/srv/data/logs/2026" has room up to "/srv/data/lo"; the last slash in that
    // is byte 10, so the line is "/srv/data/" and the 9 bytes left fit the next. In "/wwwwwwww"
    // the one slash is the leading one, and breaking there would leave it alone, so the line is
    // filled to "/www". At width 0 a line still takes one character, which keeps the wrapping
    // moving.
    const Case kCases[] = {
        {"fits", "/srv/data", 9, {"/srv/data"}},
        {"fits with room", "/srv", 100, {"/srv"}},
        {"empty", "", 5, {}},
        {"after the last slash that fits", "/srv/data/logs/2026", 12, {"/srv/data/", "logs/2026"}},
        {"a slash as the last byte that fits", "/srv/data/x", 10, {"/srv/data/", "x"}},
        {"several lines", "/a/bb/ccc/dddd/eeeee", 6, {"/a/bb/", "ccc/", "dddd/", "eeeee"}},
        {"a name longer than a line", "/srv/wwwwwwwwwwww", 5, {"/srv/", "wwwww", "wwwww", "ww"}},
        {"no line of the leading slash alone", "/wwwwwwww", 4, {"/www", "wwww", "w"}},
        {"narrower than a character", "/ab", 0, {"/", "a", "b"}},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(LinesOf(c.shown, c.nWidth), c.lines) << c.name;
}

TEST(PathWrapTest, NoLineEndsInsideACharacterOrAnEscape)
{
    struct Case
    {
        const char* name;
        const char* shown;
        int nWidth;
        std::vector<std::string> lines;
    };
    const Case kCases[] = {
        {"a two-byte character", "/ab\xc3\xa9z", 4, {"/ab", "\xc3\xa9z"}},
        {"a four-byte character", "x\xf0\x9f\x98\x80y", 3, {"x", "\xf0\x9f\x98\x80", "y"}},
        {"a byte escape", "/ab\\x1bz", 5, {"/ab", "\\x1bz"}},
        {"a named escape", "/abc\\nz", 5, {"/abc", "\\nz"}},
        {"an escaped backslash", "/abc\\\\z", 5, {"/abc", "\\\\z"}},
        {"a code point escape", "/a\\u{202E}txt", 6, {"/a", "\\u{202E}", "txt"}},
        {"an escape that fits", "/\\u{202E}/b", 10, {"/\\u{202E}/", "b"}},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(LinesOf(c.shown, c.nWidth), c.lines) << c.name;
}

TEST(PathWrapTest, TheLinesPutTogetherAreThePath)
{
    // 129 bytes mixing two- and three-byte characters, escapes and a name of 90 bytes. The widths
    // run from less than one escape to 200, where all of it fits on one line.
    const std::string shown = "/home/\xc3\xa9t\xc3\xa9/\\x80\\u{200B}" + std::string(90, 'q') +
                              "/deep/er/\\t/\xe2\x82\xac";
    for (int nWidth : {1, 2, 3, 7, 10, 33, 200}) {
        std::string joined;
        for (const std::string& line : LinesOf(shown, nWidth)) {
            EXPECT_FALSE(line.empty()) << nWidth;
            joined += line;
        }
        EXPECT_EQ(joined, shown) << nWidth;
    }
}
