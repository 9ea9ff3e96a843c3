// SPDX-License-Identifier: MIT
#pragma once

#include "kelvo/ui/TViewCommand.h"
#include "kelvo/ui/TreemapWnd.h"

#include <memory>
#include <vector>

// The report's link to its treemap pane: View > Treemap makes the pane the
// first time and shows or hides it after, the settings remember which, and
// the pane hears of the report's table and selection.
class CTreemapLink
{
public:
    // report: what the pane reads and calls back.
    explicit CTreemapLink(CTreemapWnd::TReport report) : m_report(std::move(report)) {}

    std::vector<TViewCommand> Commands();
    // As the view starts: the pane, when the last session left it shown.
    void ShowAsLastTime();
    void Toggle();
    bool IsShown() const { return m_pTreemap && m_pTreemap->IsWindowVisible(); }
    // The pane, once it was made; else null.
    CTreemapWnd* Window() const { return m_pTreemap.get(); }
    void TableChanged();
    void SelectionChanged();

private:
    CTreemapWnd::TReport m_report;
    std::unique_ptr<CTreemapWnd> m_pTreemap;
};
