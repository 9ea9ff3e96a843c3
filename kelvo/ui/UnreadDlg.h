// SPDX-License-Identifier: MIT
#pragma once

#include "kelvo/core/TUnread.h"

#include <QDialog>
#include <vector>

class QTreeWidget;

// The modeless list of the directories the last scan could not read, each
// with the system's reason ("Permission denied"). Show fills it anew.
class CUnreadDlg : public QDialog
{
public:
    explicit CUnreadDlg(QWidget* pParent);

    void Show(const std::vector<TUnread>& unread);
    // The rows as shown: path and reason.
    std::vector<std::pair<QString, QString>> Rows() const;

private:
    QTreeWidget* m_pList; // owned by Qt
};
