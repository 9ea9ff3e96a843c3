// SPDX-License-Identifier: MIT
#include "platform/gui/CommandLineInfo.h"

#include <cstring>

void CCommandLineInfo::ParseParam(LPCTSTR, BOOL, BOOL) {}

void CCommandLineInfo::ParseCommandLine(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const char* pszArg = argv[i];
        const BOOL bFlag = pszArg[0] == '-';
        ParseParam(bFlag ? pszArg + 1 : pszArg, bFlag, i == argc - 1);
    }
}

int CCommandLineInfo::HandleInfoOptions(int argc, char** argv, LPCTSTR pszHelp, LPCTSTR pszVersion,
                                        std::FILE* out)
{
    for (int i = 1; i < argc; ++i) {
        const char* pszText = nullptr;
        if (std::strcmp(argv[i], "--help") == 0)
            pszText = pszHelp;
        else if (std::strcmp(argv[i], "--version") == 0)
            pszText = pszVersion;
        if (pszText) {
            std::fputs(pszText, out);
            std::fflush(out);
            return 0;
        }
    }
    return -1;
}
