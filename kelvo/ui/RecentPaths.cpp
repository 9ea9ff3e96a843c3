// SPDX-License-Identifier: MIT
#include "kelvo/ui/RecentPaths.h"

#include "platform/settings/Settings.h"

#include <algorithm>

namespace {

constexpr const char* kSection = "History";

CString EntryName(int nIndex)
{
    CString str;
    str.Format("Path %d", nIndex + 1);
    return str;
}

} // namespace

int CRecentPaths::AddPath(const CString& strPath)
{
    for (int i = 0; i < m_nRecent; ++i) {
        if (m_strRecent[i] == strPath) {
            MoveToTop(i);
            return i;
        }
    }
    for (int i = kMaxRecent - 1; i > 0; --i)
        m_strRecent[i] = m_strRecent[i - 1];
    m_strRecent[0] = strPath;
    m_nRecent = std::min(m_nRecent + 1, static_cast<int>(kMaxRecent));
    return -1;
}

void CRecentPaths::MoveToTop(int nIndex)
{
    const CString strTop = m_strRecent[nIndex];
    for (int j = nIndex; j > 0; --j)
        m_strRecent[j] = m_strRecent[j - 1];
    m_strRecent[0] = strTop;
}

void CRecentPaths::Load(const CSettings& settings)
{
    m_nRecent =
        std::clamp(settings.GetProfileInt(kSection, "Size"), 0, static_cast<int>(kMaxRecent));
    for (int i = 0; i < kMaxRecent; ++i)
        m_strRecent[i] = settings.GetProfileString(kSection, EntryName(i));
}

void CRecentPaths::Save(CSettings& settings) const
{
    settings.WriteProfileInt(kSection, "Size", m_nRecent);
    for (int i = 0; i < kMaxRecent; ++i)
        settings.WriteProfileString(kSection, EntryName(i), m_strRecent[i]);
}

CString CRecentPaths::MenuText(const CString& strPath)
{
    CString strText;
    for (int i = 0; i < strPath.GetLength(); ++i) {
        if (strPath[i] == '&')
            strText += '&';
        strText += strPath[i];
    }
    return strText;
}
