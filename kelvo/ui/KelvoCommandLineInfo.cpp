// SPDX-License-Identifier: MIT
#include "kelvo/ui/KelvoCommandLineInfo.h"

#include "platform/gui/QtConvert.h"

#include <QUrl>

void CKelvoCommandLineInfo::ParseParam(LPCTSTR pszParam, BOOL, BOOL)
{
    m_strPath = pszParam;
    // A file manager hands over its directory as a URL.
    const QUrl url(ToQString(pszParam), QUrl::StrictMode);
    if (url.isValid() && url.isLocalFile())
        m_strPath = FromQString(url.toLocalFile());
}
