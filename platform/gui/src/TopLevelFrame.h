// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

// The outer widget of a top-level window made by CWnd::CreateEx. The
// client widget fills it; without a caption the frame is frameless and,
// when bordered, draws the window's 1-pixel black border itself.
class CTopLevelFrame : public QWidget
{
    Q_OBJECT
public:
    CTopLevelFrame(QWidget* pOwner, bool bCaption, bool bBorder);

    QWidget* Client() const { return m_pClient; }

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;

private:
    QWidget* m_pClient; // owned by Qt (child)
    int m_nBorder;
};
