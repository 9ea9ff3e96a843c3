// SPDX-License-Identifier: MIT
#pragma once

#include "kelvo/core/ReportTexts.h"
#include "kelvo/history/THistoryScan.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/ListCtrl.h"

#include <cstdint>
#include <vector>

// Compare With: the saved scans of the scanned directory, newest first, each
// with its date, its total and the change since it; OK takes the chosen one.
class CCompareDlg : public CDialog
{
public:
    // scans: newest first; qwTotal: the total of the scan shown now.
    CCompareDlg(std::vector<THistoryScan> scans, std::uint64_t qwTotal,
                CReportTexts::ESizeStyle style, CWnd* pParent = nullptr);

    // The rows as shown: date, total and change.
    std::vector<std::vector<CString>> Rows() const;
    CListCtrl& List() { return m_list; }

    // After OK: the id of the scan chosen, 0 for none.
    std::int64_t m_nChosen = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    std::vector<THistoryScan> m_scans;
    std::uint64_t m_qwTotal;
    CReportTexts::ESizeStyle m_style;
    CListCtrl m_list;
};
