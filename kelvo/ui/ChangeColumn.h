// SPDX-License-Identifier: MIT
#pragma once

#include "kelvo/core/ReportTexts.h"
#include "platform/base/String.h"
#include "platform/gui/Colors.h"

#include <string>
#include <vector>

class CDC;
class CDirTable;
class CViewHistory;

// What the report shows of the changes with Show Changes on: the column
// between each row's figure and its path, growth and shrink each in its
// colour, and the closing lines with the gone directories before the total
// and the total's change after it. With changes off, the report as it is.
class CChangeColumn
{
public:
    // style: the report's, followed as it changes.
    CChangeColumn(const CDirTable& table, const CViewHistory& history,
                  const CReportTexts::ESizeStyle& style)
        : m_table(table), m_history(history), m_style(style)
    {
    }

    bool IsShown() const;
    // The widest change a row can show, for the column's width.
    std::string Widest() const;
    // Draws the change of the record at display position nPos at nX, y;
    // crText: the report's text colour, for no change and after it.
    void Draw(CDC* pDC, int nPos, int nX, int y, COLORREF crText) const;
    // The path of the row at nPos as a screen reader reads it: the change
    // where it stands, before the path.
    CString ReadPath(int nPos, const CString& strPath) const;
    // plain: the report's own closing lines, the total first.
    int LineCount(const std::vector<CString>& plain) const;
    CString Line(const std::vector<CString>& plain, int i) const;

private:
    int IndexAt(int nPos) const;

    const CDirTable& m_table;
    const CViewHistory& m_history;
    const CReportTexts::ESizeStyle& m_style;
};
