// SPDX-License-Identifier: MIT
#include "kelvo/ui/KelvoCommandLineInfo.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Checks how command-line arguments become a path to scan, an export to open, a list of ignored
// paths and a warning, with no window involved. The tables of cases go through Parse, which puts a
// program name ahead of the arguments as main would receive them; only the file URL table calls
// its static converter directly. Results are turned into standard strings first, so that a failed
// comparison prints readable text.
CKelvoCommandLineInfo Parse(const std::vector<std::string>& args)
{
    std::vector<char*> argv{const_cast<char*>("Kelvo")};
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    CKelvoCommandLineInfo info;
    info.ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    return info;
}

std::vector<std::string> Texts(const std::vector<CString>& strings)
{
    std::vector<std::string> texts;
    texts.reserve(strings.size());
    for (const CString& s : strings)
        texts.push_back(s.str());
    return texts;
}

// What WarnIgnored writes.
std::string Warning(const CKelvoCommandLineInfo& info)
{
    // open_memstream allocates the buffer and sets both variables, but they can be relied on only
    // after a flush or close. So the stream is closed before the text is copied, and the buffer is
    // freed by the caller after that.
    char* pText = nullptr;
    std::size_t nSize = 0;
    std::FILE* stream = open_memstream(&pText, &nSize);
    info.WarnIgnored(stream);
    std::fclose(stream);
    std::string text(pText, nSize);
    std::free(pText);
    return text;
}

std::string HostName()
{
    // The array is zeroed and the call is given one byte less than its size, so the name ends in a
    // null even if gethostname cuts it short without writing one. A failed call gives an empty
    // string.
    char szName[HOST_NAME_MAX + 1] = {};
    return gethostname(szName, sizeof szName - 1) == 0 ? szName : "";
}

} // namespace

TEST(KelvoCommandLineInfoTest, TheLastParameterIsThePathAndTheOthersAreIgnored)
{
    struct Case
    {
        std::vector<std::string> args;
        const char* path;
        std::vector<std::string> ignored;
    };
    // One leading dash is dropped from a parameter that is no known flag, so "-x" gives "x", while
    // a slash starts a path and stays. An empty argument counts as a path too and is listed among
    // the ignored.
    const Case kCases[] = {
        {{}, "", {}},
        {{"/srv"}, "/srv", {}},
        {{"a", "b"}, "b", {"a"}},
        {{"-x"}, "x", {}},
        {{"/x"}, "/x", {}},
        {{"/first", "-second"}, "second", {"/first"}},
        {{"relative/dir", "."}, ".", {"relative/dir"}},
        {{"/usr/share/doc", "", "/etc"}, "/etc", {"/usr/share/doc", ""}},
        {{"file:///a", "file://localhost/b"}, "/b", {"/a"}},
    };
    for (const Case& c : kCases) {
        const CKelvoCommandLineInfo info = Parse(c.args);
        EXPECT_EQ(info.m_strPath, c.path) << c.path;
        EXPECT_EQ(Texts(info.m_strIgnored), c.ignored) << c.path;
        // A path does not switch the shell command to opening a file, as the stock MFC parser
        // would do.
        EXPECT_EQ(info.m_nShellCommand, CCommandLineInfo::FileNew);
    }
}

TEST(KelvoCommandLineInfoTest, AFileUrlOfThisMachineStandsForItsPath)
{
    struct Case
    {
        std::string text;
        std::string path;
    };
    const std::string host = HostName();
    ASSERT_FALSE(host.empty());
    const Case kCases[] = {
        {"file:///srv/my%20dir", "/srv/my dir"},
        {"file:/srv", "/srv"},
        {"file://localhost/srv/my%20dir", "/srv/my dir"},
        {"file://LocalHost/", "/"},
        {"file://" + host + "/srv", "/srv"},
        // Another machine's file is not a path here: it stays as given, to
        // be refused by name.
        {"file://elsewhere.example/srv", "file://elsewhere.example/srv"},
        {"filer:x", "filer:x"},
        {"/srv/file:///x", "/srv/file:///x"},
        {"", ""},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(CKelvoCommandLineInfo::LocalPath(c.text.c_str()), c.path) << c.text;
}

TEST(KelvoCommandLineInfoTest, TheWarningNamesTheIgnoredPathsAndTheOneScanned)
{
    struct Case
    {
        std::vector<std::string> args;
        std::string warning;
    };
    const Case kCases[] = {
        {{}, ""},
        {{"/etc"}, ""},
        {{"/usr/share/doc", "/etc"},
         "Kelvo: scanning only the last path given, \"/etc\"; ignored: \"/usr/share/doc\"\n"},
        {{"a", "b c", "d"},
         "Kelvo: scanning only the last path given, \"d\"; ignored: \"a\" \"b c\"\n"},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(Warning(Parse(c.args)), c.warning) << c.warning;
}

TEST(KelvoCommandLineInfoTest, ImportNamesAnExportToOpenInsteadOfAnyPath)
{
    struct Case
    {
        std::vector<std::string> args;
        const char* import;
        std::string warning;
    };
    // The word after --import is taken as the file even when it starts with a dash, and a file URL
    // is converted as a path is. Paths on both sides of the option are then ignored, the last one
    // included.
    const Case kCases[] = {
        {{"--import", "/tmp/scan.json"}, "/tmp/scan.json", ""},
        {{"--import=/tmp/scan.json"}, "/tmp/scan.json", ""},
        {{"--import", "-odd"}, "-odd", ""},
        {{"--import", "file:///tmp/my%20scan"}, "/tmp/my scan", ""},
        {{"/srv", "--import", "x.json", "/etc"},
         "x.json",
         "Kelvo: opening only the scan \"x.json\"; ignored: \"/srv\" \"/etc\"\n"},
        {{"--import"}, "", "Kelvo: --import needs a FILE, a scan exported by ncdu or gdu\n"},
        {{"--import="}, "", "Kelvo: --import needs a FILE, a scan exported by ncdu or gdu\n"},
        {{"--imports"}, "", ""},
    };
    for (const Case& c : kCases) {
        const CKelvoCommandLineInfo info = Parse(c.args);
        // The message uses the last argument, so a case added here needs at least one: back() on
        // an empty vector is undefined.
        EXPECT_EQ(info.m_strImport, c.import) << c.args.back();
        EXPECT_EQ(Warning(info), c.warning) << c.args.back();
    }
    // Only one dash goes, hence "-imports" and not "imports".
    EXPECT_EQ(Parse({"--imports"}).m_strPath, "-imports") << "any other flag is a path still";
}
