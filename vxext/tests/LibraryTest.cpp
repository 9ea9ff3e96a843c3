// SPDX-License-Identifier: MIT
#include "testsupport/ChildProgram.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <vector>

namespace {

struct Output
{
    std::vector<std::string> lines;
    int status = -1;
};

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t end = std::min(text.find('\n', from), text.size());
        lines.push_back(text.substr(from, end - from));
        from = end + 1;
    }
    return lines;
}

// Runs a program and collects its output lines and exit status; with
// bMarkErrors, the lines of its standard error follow, each after "err: ".
Output RunCommand(const CChildProgram& program, bool bMarkErrors = false)
{
    const TChildOutput run = program.run();
    Output out{Lines(run.out), run.status};
    if (bMarkErrors)
        for (const std::string& line : Lines(run.err))
            out.lines.push_back("err: " + line);
    return out;
}

std::vector<std::string> ExportedNames(const std::string& library)
{
    Output out = RunCommand(CChildProgram({"nm", "-D", "--defined-only", library}));
    EXPECT_EQ(out.status, 0) << library;
    std::vector<std::string> names;
    for (const std::string& line : out.lines)
        names.push_back(line.substr(line.rfind(' ') + 1));
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> CommittedNames()
{
    std::ifstream in(VXEXT_EXPORT_LIST);
    std::vector<std::string> names;
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            names.push_back(line);
    return names;
}

std::string FileName(const std::string& path)
{
    return path.substr(path.rfind('/') + 1);
}

int Count(const std::vector<std::string>& lines, const std::string& text)
{
    return static_cast<int>(std::count(lines.begin(), lines.end(), text));
}

struct Build
{
    const char* library;
    const char* client;
    const char* fileName;
    bool traces;
};
const Build kBuilds[] = {
    {VXEXT_RELEASE_LIB, VXEXT_RELEASE_CLIENT, "libVxExt.so.1", false},
    {VXEXT_DEBUG_LIB, VXEXT_DEBUG_CLIENT, "libVxExt_.so.1", true},
};

} // namespace

TEST(LibraryTest, BothBuildsExportExactlyTheCommittedNames)
{
    const std::vector<std::string> committed = CommittedNames();
    ASSERT_FALSE(committed.empty());
    for (const Build& build : kBuilds) {
        EXPECT_EQ(FileName(build.library), build.fileName);
        EXPECT_EQ(ExportedNames(build.library), committed) << build.library;
    }
}

TEST(LibraryTest, TheExportsAreTheClassesTheFunctionsAndTheFaceName)
{
    const std::vector<std::string> classes = {"CColorStatic", "CColorBtn", "CCheckBtn",
                                              "CMarquis",     "CDlgLine",  "CBitmapWindow",
                                              "CDirBrowser",  "CVxAbout"};
    const std::vector<std::string> functions = {"SelectFile(", "TodayToLong(", "DaysSince(",
                                                "DateToStr(",  "TimeToStr(",   "DifTime("};
    const Output demangled = RunCommand(CChildProgram({"c++filt"}).withInput(VXEXT_EXPORT_LIST));
    ASSERT_EQ(demangled.status, 0);
    std::vector<std::string> seen; // the classes and functions that turned up
    for (std::string name : demangled.lines) {
        for (const char* prefix : {"vtable for ", "typeinfo for ", "typeinfo name for "})
            if (name.rfind(prefix, 0) == 0)
                name = name.substr(std::string(prefix).size()) + "::";
        std::string owner;
        for (const std::string& c : classes)
            if (name.rfind(c + "::", 0) == 0)
                owner = c;
        for (const std::string& f : functions)
            if (name.rfind(f, 0) == 0)
                owner = f;
        if (name == "g_szVxDefaultFont")
            owner = name;
        EXPECT_FALSE(owner.empty()) << name;
        // Programs bind the interface with the framework's types only.
        EXPECT_FALSE(std::regex_search(name, std::regex("\\bQ[A-Z]"))) << name;
        if (!owner.empty() && Count(seen, owner) == 0)
            seen.push_back(owner);
    }
    // Every class, every function (TimeToStr twice over) and the face name.
    EXPECT_EQ(seen.size(), classes.size() + functions.size() + 1);
}

TEST(LibraryTest, AClientLinksTheLibraryAtLoadTimeAndTracesOnlyInDebug)
{
    for (const Build& build : kBuilds) {
        const Output needed = RunCommand(CChildProgram({"readelf", "-d", build.client}));
        const std::string entry = std::string("[") + build.fileName + "]";
        EXPECT_TRUE(std::any_of(needed.lines.begin(), needed.lines.end(),
                                [&](const std::string& l) {
                                    return l.find("(NEEDED)") != std::string::npos &&
                                           l.find(entry) != std::string::npos;
                                }))
            << build.client;

        // Standard output and standard error, told apart by a prefix.
        const Output out = RunCommand(CChildProgram({build.client}), true);
        EXPECT_EQ(Count(out.lines, "client ok"), 1) << build.client;
        std::vector<std::string> traces;
        for (const std::string& line : out.lines)
            if (line.find("VXEXT.DLL") != std::string::npos)
                traces.push_back(line);
        const std::vector<std::string> expected =
            build.traces ? std::vector<std::string>{"err: VXEXT.DLL Initializing!",
                                                    "err: VXEXT.DLL Terminating!"}
                         : std::vector<std::string>{};
        EXPECT_EQ(traces, expected) << build.client;
    }
}

// A program built on the library ends when its only window closes through
// its own Close button, also with a picture window still open whose objects
// live in the static application object; "timeout" ends it (status 124)
// when it would not. On the X server as on the offscreen platform.
TEST(LibraryTest, TheGalleryEndsWhenItsCloseButtonIsPressed)
{
    struct Case
    {
        std::vector<std::string> shows;
        bool bXServer;
    };
    const Case kCases[] = {
        {{"close"}, false},
        {{"popup-close", "close"}, false},
        {{"popup", "popup-close", "popup-titled", "close"}, false},
        {{"popup-close", "close"}, true},
    };
    for (const Case& c : kCases) {
        std::vector<std::string> argv{"timeout", "20", VXEXT_GALLERY};
        if (c.bXServer)
            argv.insert(argv.begin(), {"xvfb-run", "-a"});
        std::string label = c.bXServer ? "X server:" : "offscreen:";
        for (const std::string& show : c.shows) {
            argv.insert(argv.end(), {"--show", show});
            label += " " + show;
        }
        // No session bus: the X server is the test's own, and the D-Bus
        // library would keep an allocation that leak checkers report.
        const Output run =
            RunCommand(CChildProgram(argv)
                           .withEnv("QT_QPA_PLATFORM", c.bXServer ? "xcb" : "offscreen")
                           .withEnv("DBUS_SESSION_BUS_ADDRESS", "disabled:"),
                       true);
        EXPECT_EQ(run.status, 0) << label << ": " << (run.lines.empty() ? "" : run.lines.back());
    }
}
