// SPDX-License-Identifier: MIT
#include "kelvo/ui/KelvoCommandLineInfo.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

TEST(KelvoCommandLineInfoTest, TheLastParameterIsThePath)
{
    struct Case
    {
        std::vector<std::string> args;
        const char* path;
    };
    const Case kCases[] = {
        {{}, ""},
        {{"/srv"}, "/srv"},
        {{"a", "b"}, "b"},
        {{"-x"}, "x"},
        {{"/x"}, "/x"},
        {{"/first", "-second"}, "second"},
        {{"relative/dir", "."}, "."},
        {{"file:///srv/my%20dir"}, "/srv/my dir"},
        {{"file:/srv"}, "/srv"},
        {{"filer:x"}, "filer:x"},
    };
    for (const Case& c : kCases) {
        std::vector<char*> argv{const_cast<char*>("Kelvo")};
        for (const std::string& arg : c.args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        CKelvoCommandLineInfo info;
        info.ParseCommandLine(static_cast<int>(argv.size()), argv.data());
        EXPECT_EQ(info.m_strPath, c.path) << c.path;
        EXPECT_EQ(info.m_nShellCommand, CCommandLineInfo::FileNew);
    }
}
