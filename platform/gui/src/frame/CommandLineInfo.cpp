// SPDX-License-Identifier: MIT
#include "platform/gui/CommandLineInfo.h"

#include "platform/gui/QtConvert.h"

#include <QUrl>
#include <climits>
#include <cstring>
#include <unistd.h>

namespace {

// Host names that a file: URL may carry and still mean this machine.
bool IsThisMachine(const QString& host)
{
    if (host.isEmpty() || host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    // The spare zeroed byte keeps the name terminated even if gethostname fills the whole length
    // it is given.
    char szName[HOST_NAME_MAX + 1] = {};
    return gethostname(szName, sizeof szName - 1) == 0 &&
           host.compare(QString::fromLocal8Bit(szName), Qt::CaseInsensitive) == 0;
}

} // namespace

void CCommandLineInfo::ParseParam(LPCTSTR, BOOL, BOOL) {}

void CCommandLineInfo::ParseCommandLine(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const char* pszArg = argv[i];
        const BOOL bFlag = pszArg[0] == '-';
        // One dash is stripped, so "-x" arrives as "x" and "--x" as "-x", both flagged; the last
        // argument is marked too.
        ParseParam(bFlag ? pszArg + 1 : pszArg, bFlag, i == argc - 1);
    }
}

int CCommandLineInfo::HandleInfoOptions(int argc, char** argv, LPCTSTR pszHelp, LPCTSTR pszVersion,
                                        std::FILE* out)
{
    // The first match wins and gives 0; -1 means that nothing was printed. A null text counts as
    // no match, so the scan goes on.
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

CString CCommandLineInfo::LocalPath(const CString& strText)
{
    QUrl url(ToQString(strText), QUrl::StrictMode);
    // Plain paths and URLs of other hosts come back unchanged.
    if (!url.isValid() || url.scheme() != QStringLiteral("file") || !IsThisMachine(url.host()))
        return strText;
    url.setHost(QString());
    return FromQString(url.toLocalFile());
}
