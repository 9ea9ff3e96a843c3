// SPDX-License-Identifier: MIT
#pragma once

#include "kelvo/core/ReportTexts.h"
#include "kelvo/ui/TViewCommand.h"

#include <functional>
#include <vector>

class CDirTable;
class CViewHistory;
class CWnd;

// The report's scan history commands: Keep Scan History, Show Changes, Sort
// by Growth, Compare With... and Clear History, and the growth order kept
// while the table makes its own orders again.
class CHistoryCommands
{
public:
    // The report the commands act on.
    struct THost
    {
        CWnd* pView = nullptr; // the parent of the dialogs
        CDirTable* pTable = nullptr;
        CViewHistory* pHistory = nullptr;
        // Whether the table may change: no scan is rebuilding it.
        std::function<bool()> canChangeTable;
        std::function<CReportTexts::ESizeStyle()> sizeStyle;
        // After the rows were put in another order.
        std::function<void()> reordered;
        // After a comparison or a change of its baseline: the rows and lines again.
        std::function<void()> compared;
    };

    explicit CHistoryCommands(THost host) : m_host(std::move(host)) {}

    std::vector<TViewCommand> Commands();
    // After a scan or an edit, or with Totals changed: the growth order
    // again, when it is the table's order.
    void KeepGrowthOrder();

private:
    void OnShowChanges();
    void OnSortByGrowth();
    // Equal changes keep the order the other sorts gave.
    void SortByGrowth();
    void OnCompareWith();
    void OnClearHistory();

    THost m_host;
};
