/*
 * Checks how settings are kept as files below the configuration directory: a name is encoded into
 * a file name, values are grouped by section, and missing ones read as zero or empty. Each test
 * that uses a CSettings object creates an IsolatedHome first, since the settings file is expected
 * under that home's configDir(). The round trip writes through one object and reads through a
 * second, made after the first is destroyed.
 */
#include "platform/base/Settings.h"

#include "testsupport/IsolatedHome.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

TEST(CSettingsTest, EncodesEveryByteThatCouldSteerThePath)
{
    struct Case
    {
        CString name;
        const char* encoded;
    };
    // Each byte outside the plain set becomes "%" and two upper-case hex digits: "." is 0x2E, so
    // "v1.0" gives "v1%2E0". The empty name becomes a lone "%", which cannot clash with the name
    // "%", encoded as "%25". The explicit lengths keep the zero byte inside the name.
    const Case kCases[] = {
        {"Viewer", "Viewer"},
        {"My Product-2_x", "My Product-2_x"},
        {"", "%"},
        {"%", "%25"},
        {"v1.0", "v1%2E0"},
        {"../../etc", "%2E%2E%2F%2E%2E%2Fetc"},
        {"a\\b", "a%5Cb"},
        {CString("\xff\x01", 2), "%FF%01"},
        {CString("nul\0byte", 8), "nul%00byte"},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(CSettings::EncodeName(c.name), c.encoded) << c.encoded;
}

TEST(CSettingsTest, StoresUnderTheOrganisationInTheConfigurationHome)
{
    IsolatedHome home;
    struct Case
    {
        const char* name;
        const char* file;
    };
    const Case kCases[] = {
        {"Viewer", "Quillan/Viewer.conf"},
        {"../evil", "Quillan/%2E%2E%2Fevil.conf"},
        {"", "Quillan/%.conf"},
    };
    for (const Case& c : kCases) {
        CSettings settings(c.name);
        ASSERT_TRUE(settings.WriteProfileString("Settings", "Install", "/opt/x")) << c.name;
        const std::string expected = home.configDir() + "/" + c.file;
        EXPECT_EQ(settings.GetFileName(), expected.c_str());
        EXPECT_TRUE(std::filesystem::is_regular_file(expected)) << expected;
    }
    // One entry for each case: the encoded "../evil" stayed inside the directory, and no extra
    // file was left beside the three.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home.configDir() + "/Quillan"),
                            std::filesystem::directory_iterator()),
              3);
}

TEST(CSettingsTest, ReadingCreatesNothingAndMissingValuesAreZeroOrEmpty)
{
    IsolatedHome home;
    {
        CSettings settings("Kelvo");
        EXPECT_FALSE(settings.HasSection("History"));
        EXPECT_EQ(settings.GetProfileString("History", "Path 1"), "");
        EXPECT_EQ(settings.GetProfileInt("History", "Size"), 0);
    }
    // Checked after the settings object is destroyed, so a file written by its destructor would be
    // noticed too.
    EXPECT_FALSE(std::filesystem::exists(home.configDir()));
}

TEST(CSettingsTest, ValuesRoundTripPerSection)
{
    IsolatedHome home;
    const CString kOdd("/opt/\xe9t\xe9", 9); // Latin-1 bytes, not UTF-8
    {
        CSettings settings("Kelvo");
        ASSERT_TRUE(settings.WriteProfileInt("History", "Size", 4));
        ASSERT_TRUE(settings.WriteProfileString("History", "Path 1", "/home/user/Ünïcode"));
        ASSERT_TRUE(settings.WriteProfileString("History", "Path 2", kOdd));
        ASSERT_TRUE(settings.WriteProfileInt("Settings", "Case", -1));
        ASSERT_TRUE(settings.WriteProfileString("Settings", "Empty", ""));
    }
    CSettings settings("Kelvo");
    EXPECT_TRUE(settings.HasSection("History"));
    EXPECT_TRUE(settings.HasSection("Settings"));
    EXPECT_FALSE(settings.HasSection("Other"));
    EXPECT_EQ(settings.GetProfileInt("History", "Size"), 4);
    EXPECT_EQ(settings.GetProfileString("History", "Path 1"), "/home/user/Ünïcode");
    EXPECT_EQ(settings.GetProfileString("History", "Path 2"), kOdd);
    EXPECT_EQ(settings.GetProfileInt("Settings", "Case"), -1);
    EXPECT_EQ(settings.GetProfileString("Settings", "Empty"), "");
    EXPECT_EQ(settings.GetProfileInt("Settings", "Size"), 0) << "values belong to their section";

    // Reads the raw file, because a round trip alone would not notice a change from the plain
    // "Size=4" text form.
    std::ifstream in(settings.GetFileName().c_str());
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("Size=4"), std::string::npos) << text.str();
}

TEST(CSettingsTest, AnUnwritableHomeReportsFailure)
{
    IsolatedHome home;
    // A regular file takes the directory's place, so creating the directory fails even for root,
    // whom permission bits would not stop.
    std::ofstream(home.configDir()) << "a file where the directory belongs";
    CSettings settings("Viewer");
    EXPECT_FALSE(settings.WriteProfileString("Settings", "Install", "/opt/x"));
}
