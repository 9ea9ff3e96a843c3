// SPDX-License-Identifier: MIT
#include "setup/core/ScriptFormat.h"

#include "setup/tests/ScriptEntries.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

// Fills in every text of the header, each with a different value, so a field read from the wrong
// place is noticed. Name and version must not be empty, or Decode refuses the script; tests that
// need that clear them afterwards.
TScriptHeader SampleHeader()
{
    TScriptHeader header;
    // Four different bytes show a wrong byte order, and the set top bit shows a value wrongly read
    // as signed.
    header.requiredSpace = 0xFEDCBA98;
    header.installDir = "/opt/viewer";
    header.productName = "Viewer";
    header.notesFile = "Notes.txt";
    header.version = "2.0";
    header.configCommand = "./configure --first";
    return header;
}

// Overwrites four bytes in place, lowest byte first: 3 becomes 03 00 00 00. The string must
// already reach to offset + 4, as it does not grow here.
void PutWord(std::string& bytes, std::size_t offset, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + std::size_t(i)] = char((value >> (8 * i)) & 0xFF);
}

} // namespace

// Pins the layout that existing script files rely on. The header takes 1128 bytes and the entry
// count another 4, which gives 1132 for a script without entries.
TEST(CScriptFormatTest, HeaderFieldsSitAtTheirOffsets)
{
    const std::string bytes = CScriptFormat::Encode(SampleHeader(), {});
    ASSERT_EQ(bytes.size(), 1132u);
    // Building a string from a plain pointer stops at the first zero, so this reads the text
    // without the rest of its field.
    EXPECT_EQ(std::string(bytes.data() + 264), "/opt/viewer");
    EXPECT_EQ(std::string(bytes.data() + 524), "Viewer");
    EXPECT_EQ(std::string(bytes.data() + 588), "Notes.txt");
    EXPECT_EQ(std::string(bytes.data() + 848), "2.0");
    EXPECT_EQ(std::string(bytes.data() + 868), "./configure --first");
    // The space figure lies just before the install directory and is stored lowest byte first.
    EXPECT_EQ(bytes.substr(260, 4), std::string("\x98\xBA\xDC\xFE", 4));
    EXPECT_EQ(bytes.substr(1128, 4), std::string(4, '\0'));
}

// The header alone is accepted and counts as no entries. The stale entry shows that a successful
// Decode replaces the list instead of adding to it.
TEST(CScriptFormatTest, AHeaderOnlyScriptHasNoEntries)
{
    std::string bytes = CScriptFormat::Encode(SampleHeader(), {});
    bytes.resize(TScriptHeader::kSize); // exactly 1128 bytes: the count is missing
    TScriptHeader header;
    std::vector<TScriptEntry> entries{Entry(0, "stale")};
    CString reason;
    ASSERT_TRUE(CScriptFormat::Decode(bytes, header, entries, reason)) << reason.c_str();
    EXPECT_TRUE(entries.empty());
    EXPECT_EQ(header.productName, "Viewer");
    EXPECT_EQ(header.requiredSpace, 0xFEDCBA98u);
    EXPECT_EQ(header.configCommand, "./configure --first");
}

// The name fills bytes 524 to 587 and the notes file starts at 588. Reading on to the next zero
// would therefore add the F's to the name.
TEST(CScriptFormatTest, FieldsWithoutAZeroAreReadAtTheirWidth)
{
    std::string bytes(TScriptHeader::kSize + 4, '\0');
    std::memset(bytes.data() + 524, 'N', 64); // product name, no zero
    std::memset(bytes.data() + 588, 'F', 5);
    std::memset(bytes.data() + 848, 'V', 20); // version, no zero
    TScriptHeader header;
    std::vector<TScriptEntry> entries;
    CString reason;
    ASSERT_TRUE(CScriptFormat::Decode(bytes, header, entries, reason));
    EXPECT_EQ(header.productName, std::string(64, 'N').c_str());
    EXPECT_EQ(header.notesFile, "FFFFF");
    EXPECT_EQ(header.version, std::string(20, 'V').c_str());
}

// Sends entries through Encode and Decode and compares all three members. Flag bits outside the
// known ones survive, as 0xFFFFFF01 shows.
TEST(CScriptFormatTest, EntriesKeepFlagsAndTextAsWritten)
{
    struct Case
    {
        TScriptEntry written;
        const char* text;
    };
    // 79 bytes is the longest text: a stored text may take 80 bytes, and one that long must end in
    // a zero.
    const std::string k79(79, 'x');
    // The length is kept as stored even where the text ends earlier: "cut" has three characters,
    // but its textLength stays 9.
    const Case kCases[] = {
        {Entry(0x11, "APP -> ./APP"), "APP -> ./APP"},
        {Entry(0x30, "./both"), "./both"},
        {Entry(0x00, "./never"), "./never"},
        {Entry(0x41, "LIB.so -> X"), "LIB.so -> X"},
        {Entry(0x00, "", 0), ""},
        {Entry(0x00, k79, 79), k79.c_str()},                   // no zero in the file
        {Entry(0x00, k79 + '\0', 80), k79.c_str()},            // 80 bytes ending in zero
        {Entry(0x00, std::string("cut\0after", 9), 9), "cut"}, // text ends at a zero
        {Entry(0xFFFFFF01, "A -> B"), "A -> B"},
    };
    std::vector<TScriptEntry> written;
    for (const Case& c : kCases)
        written.push_back(c.written);
    TScriptHeader header;
    std::vector<TScriptEntry> entries;
    CString reason;
    ASSERT_TRUE(CScriptFormat::Decode(CScriptFormat::Encode(SampleHeader(), written), header,
                                      entries, reason))
        << reason.c_str();
    // Must hold before the loop, which uses the same index for both lists.
    ASSERT_EQ(entries.size(), std::size(kCases));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].flags, kCases[i].written.flags) << i;
        EXPECT_EQ(entries[i].textLength, kCases[i].written.textLength) << i;
        EXPECT_EQ(entries[i].text, kCases[i].text) << i;
    }
}

// Only the header alone may stop early; a script that ends inside its
// header, its count or the entries it counts is refused.
TEST(CScriptFormatTest, AScriptCutShortIsRefused)
{
    // An entry takes 12 bytes plus its stored text. The two texts take 7 and 4 bytes with their
    // zeros, so the script has 1132 + 19 + 16 = 1167 bytes.
    const std::string whole =
        CScriptFormat::Encode(SampleHeader(), {Entry(0x01, "A -> B"), Entry(0x20, "run")});
    std::string claimsMore = CScriptFormat::Encode(SampleHeader(), {Entry(0x01, "A -> B")});
    PutWord(claimsMore, TScriptHeader::kSize, 3); // claims three entries, holds one
    struct Case
    {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    // The number of entries in a message is what could be read of the count. A file cut after two
    // of its four bytes still holds the low byte, so it reports 2.
    const Case kCases[] = {
        {"empty", "", "the file ends after 0 bytes, before the header and its 0 entries do"},
        {"inside the header", whole.substr(0, 1000),
         "the file ends after 1000 bytes, before the header and its 0 entries do"},
        {"inside the count", whole.substr(0, TScriptHeader::kSize + 2),
         "the file ends after 1130 bytes, before the header and its 2 entries do"},
        {"fewer entries than counted", claimsMore,
         "the file ends after 1151 bytes, before the header and its 3 entries do"},
        {"inside the last text", whole.substr(0, whole.size() - 1),
         "the file ends after 1166 bytes, before the header and its 2 entries do"},
    };
    for (const Case& c : kCases) {
        TScriptHeader header;
        std::vector<TScriptEntry> entries{Entry(0, "stale")};
        CString reason;
        EXPECT_FALSE(CScriptFormat::Decode(c.bytes, header, entries, reason)) << c.what;
        EXPECT_EQ(reason, c.reason) << c.what;
        EXPECT_EQ(entries.size(), 1u) << c.what << ": the outputs stay as they were";
    }
    TScriptHeader header;
    std::vector<TScriptEntry> entries;
    CString reason;
    // The extra 8 bytes make 1175, which is still below the 1316 that two entries could fill, so
    // they are ignored.
    EXPECT_TRUE(CScriptFormat::Decode(whole + "trailing", header, entries, reason))
        << "bytes beyond the last entry are not read";
    EXPECT_EQ(entries.size(), 2u);
}

// The first three cases have a count outside 0 to 50, the next two a text too long for the format,
// and the last three a file entry without a source before an arrow. In the final case the text
// ends at the zero, so the arrow behind it does not count.
TEST(CScriptFormatTest, RefusesScriptsOutsideTheFormat)
{
    struct Case
    {
        const char* what;
        std::int32_t count; // written over the real count when not 0
        std::vector<TScriptEntry> entries;
    };
    const Case kCases[] = {
        {"negative count", -1, {}},
        {"51 entries", 51, {}},
        {"huge count", 0x7FFFFFFF, {}},
        {"text length 81", 0, {Entry(0, std::string(81, 'x'), 81)}},
        {"80 bytes without a zero", 0, {Entry(0, std::string(80, 'x'), 80)}},
        {"file entry without arrow", 0, {Entry(0x01, "APP ./APP")}},
        {"file entry with arrow first", 0, {Entry(0x41, "-> ./APP")}},
        {"arrow only after a zero", 0, {Entry(0x01, std::string("A\0 -> B", 7), 7)}},
    };
    for (const Case& c : kCases) {
        std::string bytes = CScriptFormat::Encode(SampleHeader(), c.entries);
        // A count of 0 leaves the one Encode wrote. The conversion to unsigned keeps the bits, so
        // -1 is stored as four FF bytes.
        if (c.count != 0)
            PutWord(bytes, TScriptHeader::kSize, std::uint32_t(c.count));
        // The outputs start with recognizable values, so a Decode that changed them before
        // refusing would be caught.
        TScriptHeader header = SampleHeader();
        header.productName = "untouched";
        std::vector<TScriptEntry> entries{Entry(0, "untouched")};
        CString reason;
        EXPECT_FALSE(CScriptFormat::Decode(bytes, header, entries, reason)) << c.what;
        EXPECT_FALSE(reason.IsEmpty()) << c.what;
        EXPECT_EQ(header.productName, "untouched") << c.what;
        ASSERT_EQ(entries.size(), 1u) << c.what;
    }
}

// A file of zeros reads as a header of empty texts and no entries; bytes
// beyond what the counted entries can fill at their longest are not a
// script either.
TEST(CScriptFormatTest, RefusesEmptyNamesAndBytesNoCountExplains)
{
    TScriptHeader noVersion = SampleHeader();
    noVersion.version = "";
    TScriptHeader noName = SampleHeader();
    noName.productName = "";
    const std::string two =
        CScriptFormat::Encode(SampleHeader(), {Entry(0x01, "A -> B"), Entry(0x20, "run")});
    // The most that two entries can fill: 1132 + 2 * (12 + 80) = 1316 bytes.
    const std::size_t twoAtMost = CScriptFormat::MaxBytes(2);
    struct Case
    {
        const char* what;
        std::string bytes;
        const char* reason; // nullptr: accepted
    };
    // The size is judged before the name: the 5732 zeros have an empty name as well, but the
    // reason given is their length. With 1316 bytes the script is accepted, and with 1317 it is
    // refused.
    const Case kCases[] = {
        {"zeros", std::string(CScriptFormat::MaxBytes(50), '\0'),
         "the file holds 5732 bytes, more than the header and 0 entries can fill (1132)"},
        {"header of zeros", std::string(TScriptHeader::kSize, '\0'), "the product name is empty"},
        {"count of zeros", std::string(TScriptHeader::kSize + 4, '\0'),
         "the product name is empty"},
        {"no version", CScriptFormat::Encode(noVersion, {}), "the version is empty"},
        {"no name, header only", CScriptFormat::Encode(noName, {}).substr(0, TScriptHeader::kSize),
         "the product name is empty"},
        {"filled to the longest two entries", two + std::string(twoAtMost - two.size(), '\0'),
         nullptr},
        {"a byte beyond", two + std::string(twoAtMost - two.size() + 1, '\0'),
         "the file holds 1317 bytes, more than the header and 2 entries can fill (1316)"},
    };
    for (const Case& c : kCases) {
        TScriptHeader header;
        header.productName = "untouched";
        std::vector<TScriptEntry> entries;
        CString reason;
        // No reason in the table means success is expected. The cast turns the result into a plain
        // true or false for the comparison.
        EXPECT_EQ(bool(CScriptFormat::Decode(c.bytes, header, entries, reason)), !c.reason)
            << c.what;
        EXPECT_EQ(reason, c.reason ? c.reason : "") << c.what;
        EXPECT_EQ(header.productName, c.reason ? "untouched" : "Viewer") << c.what;
    }
}

// The counterpart of the refused case with 51 entries: exactly 50 must still be read.
TEST(CScriptFormatTest, FiftyEntriesAreTheLimit)
{
    std::vector<TScriptEntry> written;
    written.reserve(50);
    for (int i = 0; i < 50; ++i)
        written.push_back(Entry(i % 3 ? 0x01 : 0x20, "F" + std::to_string(i) + " -> ./x"));
    TScriptHeader header;
    std::vector<TScriptEntry> entries;
    CString reason;
    ASSERT_TRUE(CScriptFormat::Decode(CScriptFormat::Encode(SampleHeader(), written), header,
                                      entries, reason));
    ASSERT_EQ(entries.size(), 50u);
    EXPECT_EQ(entries[49].text, "F49 -> ./x");
}

// Replaces backslashes throughout the text, the source part included, and leaves slashes that are
// already there alone.
TEST(CScriptFormatTest, BackslashesBecomeSlashes)
{
    EXPECT_EQ(CScriptFormat::WithSlashes("DOC.HLP -> .\\HELP\\DOC.HLP"),
              "DOC.HLP -> ./HELP/DOC.HLP");
    EXPECT_EQ(CScriptFormat::WithSlashes("a/b"), "a/b");
}
