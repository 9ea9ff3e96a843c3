// SPDX-License-Identifier: MIT
#include "kelvo/ui/KelvoCommandLineInfo.h"

void CKelvoCommandLineInfo::ParseParam(LPCTSTR pszParam, BOOL, BOOL)
{
    if (m_bGiven)
        m_strIgnored.push_back(m_strPath);
    m_bGiven = true;
    m_strPath = LocalPath(pszParam);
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
