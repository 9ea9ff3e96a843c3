// SPDX-License-Identifier: MIT
#include "platform/settings/Settings.h"

#include "testsupport/ChildProcess.h"
#include "testsupport/IsolatedHome.h"
#include "testsupport/NamesIn.h"

#include <QLockFile>
#include <QString>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using Names = std::vector<std::string>;

} // namespace

TEST(CSettingsTest, EncodesEveryByteThatCouldSteerThePath)
{
    struct Case
    {
        CString name;
        const char* encoded;
    };
    // Letters, digits, space, hyphen and underscore pass through; the other bytes here become a
    // percent sign and two uppercase hex digits, so a dot gives %2E. The empty name gives a lone
    // %, which cannot clash with a real percent sign, as that becomes %25. The last two names pass
    // their length, since a zero byte would end a plain C string early.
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
    CIsolatedHome home;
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
    // Three names leave exactly three entries: each has its own file, and no lock or temporary
    // file stays behind after a save.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home.configDir() + "/Quillan"),
                            std::filesystem::directory_iterator()),
              3);
}

TEST(CSettingsTest, ReadingCreatesNothingAndMissingValuesAreZeroOrEmpty)
{
    CIsolatedHome home;
    {
        CSettings settings("Kelvo");
        EXPECT_FALSE(settings.HasSection("History"));
        EXPECT_EQ(settings.GetProfileString("History", "Path 1"), "");
        EXPECT_EQ(settings.GetProfileInt("History", "Size"), 0);
    }
    // The settings object is gone by now, so a write put off to its destructor would show here
    // too. Not even the configuration directory may appear.
    EXPECT_FALSE(std::filesystem::exists(home.configDir()));
}

TEST(CSettingsTest, ValuesRoundTripPerSection)
{
    CIsolatedHome home;
    const CString kOdd("/opt/\xe9t\xe9", 9); // Latin-1 bytes, not UTF-8
    {
        CSettings settings("Kelvo");
        ASSERT_TRUE(settings.WriteProfileInt("History", "Size", 4));
        ASSERT_TRUE(settings.WriteProfileString("History", "Path 1", "/home/user/Ünïcode"));
        ASSERT_TRUE(settings.WriteProfileString("History", "Path 2", kOdd));
        ASSERT_TRUE(settings.WriteProfileInt("Settings", "Case", -1));
        ASSERT_TRUE(settings.WriteProfileString("Settings", "Empty", ""));
    }
    // A second object, opened after the first is gone, has to take its values from the file.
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

    // The raw text is checked as well, because a round trip alone would also pass if writing and
    // reading shared the same mistake.
    std::ifstream in(settings.GetFileName().c_str());
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("Size=4"), std::string::npos) << text.str();
}

TEST(CSettingsTest, AnUnwritableHomeReportsFailure)
{
    CIsolatedHome home;
    // A regular file in the directory's place makes creating the directory fail even for root,
    // which permission bits would not do. The temporary stream closes at the end of the statement,
    // so the file is there before the settings open.
    std::ofstream(home.configDir()) << "a file where the directory belongs";
    CSettings settings("Viewer");
    EXPECT_FALSE(settings.WriteProfileString("Settings", "Install", "/opt/x"));
}

namespace {

// The settings file of "Kelvo" in the isolated home, with its directory made.
std::string KelvoFile(const CIsolatedHome& home)
{
    // The directory has to exist before a test can place a FIFO or a link in it; one that is
    // already there is left as it is. The file itself is not created.
    std::filesystem::create_directories(home.configDir() + "/Quillan");
    return home.configDir() + "/Quillan/Kelvo.conf";
}

} // namespace

// A FIFO would block the first read for good: the child gives up after a
// few seconds, so a hang shows as a child ended by its alarm.
TEST(CSettingsTest, AFileThatIsNotRegularIsNeitherReadNorReplaced)
{
    CIsolatedHome home;
    const std::string file = KelvoFile(home);
    const std::string target = home.path() + "/target";
    struct Case
    {
        const char* what;
        bool fifo; // else a link to a directory
    };
    for (const Case& c : {Case{"fifo", true}, Case{"link to a directory", false}}) {
        // remove_all deletes a link itself, not what it points to, and accepts a missing path, so
        // both cases start from nothing.
        std::filesystem::remove_all(file);
        std::filesystem::remove_all(target);
        if (c.fifo) {
            ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
        } else {
            std::filesystem::create_directory(target);
            std::filesystem::create_directory_symlink(target, file);
        }
        const TChildOutput child = RunForked([](int out, int /*err*/) {
            alarm(5);
            CSettings settings("Kelvo");
            const bool bWritten = settings.WriteProfileInt("History", "Size", 3);
            const std::string seen = std::to_string(bWritten) + " " +
                                     std::to_string(settings.GetProfileInt("History", "Size"));
            // _exit ends the child without running the exit handlers it shares with the test
            // program, and a short write turns into status 1.
            _exit(write(out, seen.data(), seen.size()) == ssize_t(seen.size()) ? 0 : 1);
        });
        ASSERT_EQ(child.status, 0) << c.what;
        EXPECT_EQ(child.out, "0 3") << c.what << ": refused, kept in memory";
        if (c.fifo) {
            EXPECT_TRUE(std::filesystem::is_fifo(file));
        } else {
            EXPECT_TRUE(std::filesystem::is_symlink(file));
            // An empty target shows that nothing, not even a lock or temporary file, was written
            // through the link.
            EXPECT_TRUE(std::filesystem::is_empty(target));
        }
    }
}

TEST(CSettingsTest, AnUpdateReachesTheFileInOneWrite)
{
    CIsolatedHome home;
    const std::string file = KelvoFile(home);
    CSettings settings("Kelvo");
    // From here to EndUpdate a write changes only the values in memory, and its true result does
    // not yet mean that the file was saved.
    settings.BeginUpdate();
    EXPECT_TRUE(settings.WriteProfileInt("History", "Size", 2));
    EXPECT_TRUE(settings.WriteProfileString("History", "Path 1", "/a"));
    EXPECT_FALSE(std::filesystem::exists(file)) << "nothing written before the end";
    EXPECT_EQ(settings.GetProfileString("History", "Path 1"), "/a");
    EXPECT_TRUE(settings.EndUpdate());
    const CSettings again("Kelvo");
    EXPECT_EQ(again.GetProfileInt("History", "Size"), 2);
    EXPECT_EQ(again.GetProfileString("History", "Path 1"), "/a");
}

// Two savers of the same settings, the second saving its whole list while
// the first is half-way through its own: the file ends with one whole list,
// never a mix of both.
TEST(CSettingsTest, TwoSaversInterleavedLeaveOneWholeList)
{
    CIsolatedHome home;
    KelvoFile(home);
    const auto writePath = [](CSettings& settings, const char* tag, int i) {
        settings.WriteProfileString("History", ("Path " + std::to_string(i)).c_str(),
                                    (tag + std::to_string(i)).c_str());
    };
    CSettings first("Kelvo");
    first.BeginUpdate();
    writePath(first, "a", 1);
    writePath(first, "a", 2);
    {
        CSettings second("Kelvo");
        second.BeginUpdate();
        for (int i = 1; i <= 4; ++i)
            writePath(second, "b", i);
        // This save must go through while the first update is still open, so an open update may
        // not keep other savers out.
        ASSERT_TRUE(second.EndUpdate());
    }
    // Were each value written at once, the file would now go from b1 b2 b3 b4 to b1 b2 a3 a4. Held
    // back until EndUpdate, all four values of the first saver land together and the last save
    // wins.
    writePath(first, "a", 3);
    writePath(first, "a", 4);
    ASSERT_TRUE(first.EndUpdate());
    const CSettings result("Kelvo");
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(result.GetProfileString("History", ("Path " + std::to_string(i)).c_str()),
                  ("a" + std::to_string(i)).c_str());
}

// A save killed with the lock held, or before the lock held its owner's id,
// leaves the lock and the temporary file beside the settings; the next run
// clears both (an empty lock would hold up its save until it is old), while
// names of other patterns stay.
TEST(CSettingsTest, TheNextRunClearsWhatAKilledSaveLeft)
{
    struct Case
    {
        const char* what;
        bool bKilledHolder; // else an empty lock two seconds old
    };
    const Case kCases[] = {
        {"killed holding the lock", true},
        {"killed before the lock held its id", false},
    };
    for (const Case& c : kCases) {
        CIsolatedHome home;
        const std::string dir = home.configDir() + "/Quillan";
        {
            CSettings first("Viewer");
            ASSERT_TRUE(first.WriteProfileString("Settings", "Install", "/opt/viewer"));
        }
        const std::string lock = dir + "/Viewer.conf.lock";
        if (c.bKilledHolder) {
            const TChildOutput child = RunForked([&](int /*out*/, int /*err*/) {
                QLockFile held(QString::fromStdString(lock));
                // If the lock cannot be taken, no temporary file is made either, and the count of
                // five names below stops the test.
                if (held.tryLock(0))
                    std::ofstream(dir + "/Viewer.conf.QkZrTb") << "[Settings]\nInstall=/half";
                // SIGKILL cannot be caught, so no destructor removes the lock and it stays behind
                // with the id of a dead process.
                raise(SIGKILL);
            });
            ASSERT_EQ(child.status, -1) << c.what;
        } else {
            std::ofstream(lock).flush();
            std::ofstream(dir + "/Viewer.conf.AbCdEf") << "[Settings]\n";
            // The pair is access time, then modification time: UTIME_OMIT leaves the first alone
            // and the second goes back two seconds, which spares the test the wait.
            const timespec old[2] = {{0, UTIME_OMIT}, {time(nullptr) - 2, 0}};
            ASSERT_EQ(utimensat(AT_FDCWD, lock.c_str(), old, 0), 0);
        }
        // Both names come close to a leftover without being one: the first ends in seven
        // characters where the temporary files have six, the second belongs to other settings.
        std::ofstream(dir + "/Viewer.conf.backup1") << "kept";
        std::ofstream(dir + "/Other.conf.AbCdEf") << "kept";
        ASSERT_EQ(NamesIn(dir).size(), 5u) << c.what << ": what the kill left";

        CSettings next("Viewer");
        EXPECT_EQ(next.GetProfileString("Settings", "Install"), "/opt/viewer") << c.what;
        EXPECT_TRUE(next.WriteProfileString("Settings", "Version", "2.0")) << c.what;
        EXPECT_EQ(NamesIn(dir), (Names{"Other.conf.AbCdEf", "Viewer.conf", "Viewer.conf.backup1"}))
            << c.what;
    }
}

TEST(CSettingsTest, ALeftoverIsKeptWhileALiveProcessHoldsTheLock)
{
    CIsolatedHome home;
    const std::string dir = home.configDir() + "/Quillan";
    std::filesystem::create_directories(dir);
    // The test process itself is the live owner here, so the id in the lock names a process that
    // still runs.
    QLockFile held(QString::fromStdString(dir + "/Viewer.conf.lock"));
    ASSERT_TRUE(held.tryLock(0));
    std::ofstream(dir + "/Viewer.conf.QkZrTb") << "[Settings]\n";
    const CSettings reader("Viewer");
    // No settings file is expected, as nothing was saved; opening alone must leave both names in
    // place.
    EXPECT_EQ(NamesIn(dir), (Names{"Viewer.conf.QkZrTb", "Viewer.conf.lock"}));
}
