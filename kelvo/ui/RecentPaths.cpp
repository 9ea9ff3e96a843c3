// SPDX-License-Identifier: MIT
#include "kelvo/ui/RecentPaths.h"

#include "kelvo/res/SettingsSections.h"
#include "platform/settings/Settings.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace {

constexpr const char* kSection = SettingsSections::kHistory;
// A longer entry is no path the system can open, and showing it would cost
// the menu seconds and the whole screen's width.
constexpr int kMaxPathBytes = PATH_MAX;
// Paths in the menu keep their start and their last names.
constexpr int kMenuHeadChars = 30;
constexpr int kMenuTailChars = 29;
constexpr const char* kEllipsis = "\u2026";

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
    const int nStored =
        std::clamp(settings.GetProfileInt(kSection, "Size"), 0, static_cast<int>(kMaxRecent));
    m_nRecent = 0;
    for (int i = 0; i < kMaxRecent; ++i)
        m_strRecent[i] = CString();
    for (int i = 0; i < nStored; ++i) {
        const CString strPath = settings.GetProfileString(kSection, EntryName(i));
        if (!strPath.IsEmpty() && strPath.GetLength() <= kMaxPathBytes)
            m_strRecent[m_nRecent++] = strPath;
    }
}

void CRecentPaths::Save(CSettings& settings) const
{
    settings.WriteProfileInt(kSection, "Size", m_nRecent);
    for (int i = 0; i < m_nRecent; ++i)
        settings.WriteProfileString(kSection, EntryName(i), m_strRecent[i]);
}

// Counts UTF-8 characters by their first bytes, so a cut never splits one;
// any other byte counts as a character of its own.
CString CRecentPaths::ElideMiddle(const CString& strPath)
{
    std::vector<int> starts; // byte offset of each character
    for (int i = 0; i < strPath.GetLength(); ++i)
        if ((static_cast<unsigned char>(strPath[i]) & 0xC0) != 0x80 || starts.empty())
            starts.push_back(i);
    const int nChars = static_cast<int>(starts.size());
    if (nChars <= kMenuHeadChars + 1 + kMenuTailChars)
        return strPath;
    const int nTailStart = starts[static_cast<std::size_t>(nChars - kMenuTailChars)];
    return strPath.Left(starts[kMenuHeadChars]) + kEllipsis + strPath.Mid(nTailStart);
}

CString CRecentPaths::MenuText(const CString& strPath)
{
    const CString strShown = ElideMiddle(strPath);
    CString strText;
    for (int i = 0; i < strShown.GetLength(); ++i) {
        if (strShown[i] == '&')
            strText += '&';
        strText += strShown[i];
    }
    return strText;
}
