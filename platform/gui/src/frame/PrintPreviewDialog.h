// SPDX-License-Identifier: MIT
#pragma once

#include "platform/gui/PrintInfo.h"

#include <QDialog>

class CView;
class QLabel;
class QPushButton;
class CPreviewPage;

// The print preview: one page at a time, drawn by the view when the page is
// painted (nothing is recorded in advance), with buttons to page through,
// print, and close.
class CPrintPreviewDialog : public QDialog
{
    Q_OBJECT
public:
    CPrintPreviewDialog(CView* pView, CPrintInfo& rInfo, QWidget* pParent);
    ~CPrintPreviewDialog() override;

    void ShowPage(UINT nPage);
    UINT CurrentPage() const { return m_rInfo.m_nCurPage; }

private:
    void UpdateControls();

    CView* m_pView; // not owned
    CPrintInfo& m_rInfo;
    CPreviewPage* m_pPage; // owned by Qt
    QLabel* m_pPageLabel;
    QPushButton* m_pPrev;
    QPushButton* m_pNext;
};
