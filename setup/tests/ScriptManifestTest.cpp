// SPDX-License-Identifier: MIT
#include "setup/core/ScriptManifest.h"

#include "setup/core/ScriptFormat.h"

#include <gtest/gtest.h>

namespace {

// Checks that manifest text becomes a header and a list of entries, and that bad text is refused
// with an exact message. One sample is parsed, encoded to script bytes, decoded and printed again,
// so CScriptManifest and CScriptFormat are tested against each other as well as alone. The tables
// of bad manifests each start from fresh output objects, with a marker in the header that shows
// whether a failed parse wrote to it.
const char kManifest[] = "# A sample product\n"
                         "product = Viewer\n"
                         "version = 2.0\n"
                         "install-dir = /opt/viewer\n"
                         "required-space = 1048576\n"
                         "\n"
                         "notes-file = Notes.txt\r\n"
                         "config-command = ./configure --first\n"
                         "entry 0x01 viewer -> .\\viewer\n"
                         "entry 0x41 libview.so -> X\n"
                         "entry 48 sh -c 'echo  two  blanks'\n"
                         "   entry 0x00 \n";

} // namespace

TEST(CScriptManifestTest, ParsesSettingsAndEntries)
{
    TScriptHeader header;
    std::vector<TScriptEntry> entries;
    CString error;
    // An ASSERT, because the checks below index into entries, which a failed parse need not have
    // filled.
    ASSERT_TRUE(CScriptManifest::Parse(kManifest, header, entries, error)) << error.c_str();
    EXPECT_EQ(header.productName, "Viewer");
    EXPECT_EQ(header.version, "2.0");
    EXPECT_EQ(header.installDir, "/opt/viewer");
    EXPECT_EQ(header.requiredSpace, 1048576u);
    // The notes-file line ends in "\r\n"; the carriage return must not become part of the name.
    EXPECT_EQ(header.notesFile, "Notes.txt");
    EXPECT_EQ(header.configCommand, "./configure --first");
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].flags, 0x01u);
    EXPECT_EQ(entries[0].text, "viewer -> .\\viewer");
    EXPECT_EQ(entries[1].flags, 0x41u);
    // Written as decimal 48 in the manifest, which is 0x30: flags are accepted in either base.
    EXPECT_EQ(entries[2].flags, 0x30u);
    EXPECT_EQ(entries[2].text, "sh -c 'echo  two  blanks'");
    // The text has 25 characters, double blanks included, and textLength also counts the
    // terminating zero, which gives 26.
    EXPECT_EQ(entries[2].textLength, 26u) << "the text and its zero";
    // The line "   entry 0x00 " has blanks in front and nothing after its flags: it still counts
    // as an entry, with empty text.
    EXPECT_EQ(entries[3].text, "");
}

TEST(CScriptManifestTest, PrintingAScriptGivesAManifestOfTheSameScript)
{
    TScriptHeader header;
    std::vector<TScriptEntry> entries;
    CString error;
    ASSERT_TRUE(CScriptManifest::Parse(kManifest, header, entries, error));
    const std::string bytes = CScriptFormat::Encode(header, entries);

    TScriptHeader read;
    std::vector<TScriptEntry> readEntries;
    ASSERT_TRUE(CScriptFormat::Decode(bytes, read, readEntries, error));
    const std::string printed = CScriptManifest::Format(read, readEntries);
    // Printing normalises: the comment and the empty line are gone, required-space comes after
    // config-command whatever its place in the input, and the flags 48 come out as 0x30.
    EXPECT_EQ(printed, "product = Viewer\n"
                       "version = 2.0\n"
                       "install-dir = /opt/viewer\n"
                       "notes-file = Notes.txt\n"
                       "config-command = ./configure --first\n"
                       "required-space = 1048576\n"
                       "entry 0x01 viewer -> .\\viewer\n"
                       "entry 0x41 libview.so -> X\n"
                       "entry 0x30 sh -c 'echo  two  blanks'\n"
                       "entry 0x00 \n");

    TScriptHeader again;
    std::vector<TScriptEntry> againEntries;
    // Comparing encoded bytes covers every field the format stores, without naming each one here.
    ASSERT_TRUE(CScriptManifest::Parse(printed, again, againEntries, error));
    EXPECT_EQ(CScriptFormat::Encode(again, againEntries), bytes);
}

TEST(CScriptManifestTest, FaultsNameTheirLine)
{
    struct Case
    {
        std::string text;
        const char* error;
    };
    std::string fiftyOne;
    for (int i = 0; i < 51; ++i)
        fiftyOne += "entry 0x20 step" + std::to_string(i) + "\n";
    // The length cases lie one byte over their limits: 64 for product, 20 for version, 80 for an
    // entry's text, and 260 for install-dir, where the slash adds one to the 259 letters.
    // 4294967296 is 2^32, the first value that 32 bits cannot hold. Most cases set no product or
    // version and still get the message about their line, so a faulty line is reported ahead of a
    // missing setting.
    const Case kCases[] = {
        {"colour = blue\n", "line 1: unknown setting \"colour\""},
        {"product Viewer\n", "line 1: expected \"NAME = VALUE\" or \"entry FLAGS TEXT\""},
        {"\nproduct = " + std::string(64, 'n') + "\n", "line 2: product is longer than 63 bytes"},
        {"version = 12345678901234567890\n", "line 1: version is longer than 19 bytes"},
        {"install-dir = /" + std::string(259, 'd') + "\n",
         "line 1: install-dir is longer than 259 bytes"},
        {"required-space = -1\n",
         "line 1: required-space must be a number of bytes below 4294967296"},
        {"required-space = 4294967296\n",
         "line 1: required-space must be a number of bytes below 4294967296"},
        {"entry x12 A -> B\n",
         "line 1: an entry begins with its flags, as in \"entry 0x01 FILE -> .\\FILE\""},
        {"entry\n", "line 1: an entry begins with its flags, as in \"entry 0x01 FILE -> .\\FILE\""},
        {"entry 0x01 APP ./APP\n", "line 1: a file entry needs \"SOURCE -> DESTINATION\""},
        {"entry 0x41 -> X\n", "line 1: a file entry needs \"SOURCE -> DESTINATION\""},
        {"entry 0x20 " + std::string(80, 'c') + "\n",
         "line 1: an entry's text is longer than 79 bytes"},
        {fiftyOne, "line 51: a script holds at most 50 entries"},
        // What a run would refuse is refused here already.
        {"entry 0x01 A -> ..\\..\\A\n", "line 1: Refused to install \"A -> ..\\..\\A\": its "
                                        "destination lies outside the install directory."},
        {"entry 0x20 ok\nentry 0x41 ../A -> X\n",
         "line 2: Refused to install \"../A -> X\": its destination lies outside the install "
         "directory."},
        {"entry 0x01 /etc/passwd -> x\n",
         "line 1: Refused to install \"/etc/passwd -> x\": its destination lies outside the "
         "install directory."},
    };
    for (const Case& c : kCases) {
        TScriptHeader header;
        header.productName = "kept";
        std::vector<TScriptEntry> entries;
        CString error;
        EXPECT_FALSE(CScriptManifest::Parse(c.text, header, entries, error)) << c.error;
        EXPECT_EQ(error, c.error);
        // Parse must leave the caller's header alone when it fails.
        EXPECT_EQ(header.productName, "kept");
    }
}

// The installer shows both and refuses a script without either.
TEST(CScriptManifestTest, AManifestNeedsAProductAndAVersion)
{
    struct Case
    {
        const char* text;
        const char* error;
    };
    // These messages carry no line number, since no single line is at fault. With both settings
    // absent the product is reported first, and a value of blanks alone counts as not set.
    const Case kCases[] = {
        {"", "the manifest sets no product: add a line \"product = ...\""},
        {"version = 2.0\nentry 0x20 run\n",
         "the manifest sets no product: add a line \"product = ...\""},
        {"product = Viewer\n", "the manifest sets no version: add a line \"version = ...\""},
        {"product = Viewer\nversion =   \n",
         "the manifest sets no version: add a line \"version = ...\""},
    };
    for (const Case& c : kCases) {
        TScriptHeader header;
        header.productName = "kept";
        std::vector<TScriptEntry> entries;
        CString error;
        EXPECT_FALSE(CScriptManifest::Parse(c.text, header, entries, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
        // The last two cases fail after a valid product line was read, so "kept" survives only if
        // Parse fills the caller's header once everything has been accepted.
        EXPECT_EQ(header.productName, "kept") << c.text;
    }
}
