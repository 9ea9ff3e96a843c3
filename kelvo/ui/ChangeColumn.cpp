// SPDX-License-Identifier: MIT
#include "kelvo/ui/ChangeColumn.h"

#include "kelvo/core/DirTable.h"
#include "kelvo/ui/ViewHistory.h"
#include "platform/gui/DC.h"

namespace {

// Works out what the report prints about changes, asking the history for figures and keeping none
// itself. Display positions go through IndexAt first, because the history is asked by record
// index. LineCount and Line follow one layout and must change together, since an i below the count
// has to land on a line.
constexpr COLORREF kGrowth = RGB(192, 0, 0);
constexpr COLORREF kShrink = RGB(0, 128, 0);

} // namespace

bool CChangeColumn::IsShown() const
{
    return m_history.ShowsChanges();
}

std::string CChangeColumn::Widest() const
{
    return m_history.WidestChange(m_table, m_style);
}

int CChangeColumn::IndexAt(int nPos) const
{
    return m_table.GetOrder()[static_cast<std::size_t>(nPos)];
}

// On paper too.
void CChangeColumn::Draw(CDC* pDC, int nPos, int nX, int y, COLORREF crText) const
{
    const int nIndex = IndexAt(nPos);
    const CReportChange::TInt128 growth = m_history.Growth(m_table, nIndex);
    pDC->SetTextColor(growth > 0 ? kGrowth : growth < 0 ? kShrink : crText);
    pDC->TextOut(nX, y, CString(m_history.ChangeText(m_table, nIndex, m_style)));
    // Puts the report's colour back, so that text drawn next on this DC does not stay red or
    // green.
    pDC->SetTextColor(crText);
}

CString CChangeColumn::ReadPath(int nPos, const CString& strPath) const
{
    if (!IsShown())
        return strPath;
    return CString(m_history.ChangeText(m_table, IndexAt(nPos), m_style) + " " + strPath.str());
}

int CChangeColumn::LineCount(const std::vector<CString>& plain) const
{
    const auto nPlain = static_cast<int>(plain.size());
    if (!IsShown())
        return nPlain;
    // 2 gone directories and 3 plain lines make 2 + 3 + 1 = 6, the extra one being the total's
    // change.
    return static_cast<int>(m_history.GoneLines(m_table, m_style).size()) + nPlain + 1;
}

// The gone directories come first, as rows after the rows, and the change
// of the total after the total.
CString CChangeColumn::Line(const std::vector<CString>& plain, int i) const
{
    if (!IsShown())
        return plain[static_cast<std::size_t>(i)];
    const std::vector<CString>& gone = m_history.GoneLines(m_table, m_style);
    const auto nGone = static_cast<int>(gone.size());
    if (i < nGone)
        return gone[static_cast<std::size_t>(i)];
    // Needs at least one plain line, the total.
    if (i == nGone)
        return plain.front();
    if (i == nGone + 1)
        return m_history.ChangeLine(m_table, m_style);
    // With 2 gone and 3 plain lines, i = 4 gives plain[1] and i = 5, the last, gives plain[2].
    return plain[static_cast<std::size_t>(i - nGone - 1)];
}
