// SPDX-License-Identifier: MIT
#include "kelvo/ui/KelvoCommandLineInfo.h"

#include "platform/gui/QtConvert.h"

#include <QUrl>
#include <climits>
#include <unistd.h>

namespace {

// Host names that a file: URL may carry and still mean this machine.
bool IsThisMachine(const QString& host)
{
    if (host.isEmpty() || host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    char szName[HOST_NAME_MAX + 1] = {};
    return gethostname(szName, sizeof szName - 1) == 0 &&
           host.compare(QString::fromLocal8Bit(szName), Qt::CaseInsensitive) == 0;
}

} // namespace

void CKelvoCommandLineInfo::ParseParam(LPCTSTR pszParam, BOOL, BOOL)
{
    if (m_bGiven)
        m_strIgnored.push_back(m_strPath);
    m_bGiven = true;
    m_strPath = LocalPath(pszParam);
}

// A file manager hands over its directory as a URL, some with the host
// named.
CString CKelvoCommandLineInfo::LocalPath(const CString& strText)
{
    QUrl url(ToQString(strText), QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QStringLiteral("file") || !IsThisMachine(url.host()))
        return strText;
    url.setHost(QString());
    return FromQString(url.toLocalFile());
}

void CKelvoCommandLineInfo::WarnIgnored(std::FILE* err) const
{
    if (m_strIgnored.empty())
        return;
    std::fputs("Kelvo: scanning only the last path given, ", err);
    std::fprintf(err, "\"%s\"; ignored:", m_strPath.c_str());
    for (const CString& strPath : m_strIgnored)
        std::fprintf(err, " \"%s\"", strPath.c_str());
    std::fputs("\n", err);
    std::fflush(err);
}
