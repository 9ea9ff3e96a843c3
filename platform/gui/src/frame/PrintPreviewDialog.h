// SPDX-License-Identifier: MIT
#pragma once

#include "platform/gui/PrintInfo.h"

#include <QDialog>

class CView;
class QLabel;
class QPushButton;
class PreviewPage;

// The print preview: one page at a time, drawn by the view when the page is
// painted (nothing is recorded in advance), with buttons to page through,
// print, and close.
class PrintPreviewDialog : public QDialog
{
    Q_OBJECT
public:
    PrintPreviewDialog(CView* pView, CPrintInfo& rInfo, QWidget* pParent);
    ~PrintPreviewDialog() override;

    void ShowPage(UINT nPage);
    UINT CurrentPage() const { return m_rInfo.m_nCurPage; }

private:
    void UpdateControls();

    CView* m_pView; // not owned
    CPrintInfo& m_rInfo;
    PreviewPage* m_pPage; // owned by Qt
    QLabel* m_pPageLabel;
    QPushButton* m_pPrev;
    QPushButton* m_pNext;
};
