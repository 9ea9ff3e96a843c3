// SPDX-License-Identifier: MIT
#include "kelvo/ui/TreemapLink.h"

#include "kelvo/res/SettingsSections.h"
#include "kelvo/res/resource.h"
#include "platform/gui/CmdUI.h"
#include "platform/gui/WinApp.h"

namespace {

// Makes the treemap pane at the first Toggle, then only hides and shows it, storing 1 or 0 for the
// next start. News of the table and selection is dropped until the pane exists.
constexpr const char* kTreemap = "Treemap";

} // namespace

std::vector<TViewCommand> CTreemapLink::Commands()
{
    return {{ID_TREEMAP, [this] { Toggle(); },
             [this](CCmdUI* pCmdUI) { pCmdUI->SetCheck(IsShown()); }}};
}

void CTreemapLink::ShowAsLastTime()
{
    const CWinApp* pApp = AfxGetApp();
    // Meant for a start without a pane, since Toggle would hide one already shown.
    if (pApp && pApp->GetProfileInt(SettingsSections::kSettings, kTreemap, 0) != 0)
        Toggle();
}

void CTreemapLink::Toggle()
{
    if (!m_pTreemap) {
        m_pTreemap = std::make_unique<CTreemapWnd>(m_report);
        if (!m_pTreemap->Create()) {
            // Back to null, so the next Toggle tries again; the stored setting stays as it was.
            m_pTreemap.reset();
            return;
        }
    } else {
        m_pTreemap->ShowWindow(m_pTreemap->IsWindowVisible() ? SW_HIDE : SW_SHOW);
    }
    if (CWinApp* pApp = AfxGetApp())
        pApp->WriteProfileInt(SettingsSections::kSettings, kTreemap, IsShown() ? 1 : 0);
}

void CTreemapLink::TableChanged()
{
    if (m_pTreemap)
        m_pTreemap->TableChanged();
}

void CTreemapLink::SelectionChanged()
{
    if (m_pTreemap)
        m_pTreemap->SelectionChanged();
}
