// SPDX-License-Identifier: MIT
#include "kelvo/ui/UnreadDlg.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 560;
constexpr int kHeight = 300;

} // namespace

CUnreadDlg::CUnreadDlg(QWidget* pParent) : QDialog(pParent), m_pList(new QTreeWidget(this))
{
    setWindowTitle("Unread Directories");
    setModal(false);
    m_pList->setHeaderLabels({"Directory", "Reason"});
    m_pList->setRootIsDecorated(false);
    m_pList->header()->setStretchLastSection(false);
    m_pList->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_pList->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(pButtons, &QDialogButtonBox::rejected, this, &QDialog::close);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(m_pList);
    pLayout->addWidget(pButtons);
    resize(kWidth, kHeight);
}

void CUnreadDlg::Show(const std::vector<TUnread>& unread)
{
    m_pList->clear();
    for (const TUnread& dir : unread)
        m_pList->addTopLevelItem(new QTreeWidgetItem(
            {QString::fromUtf8(dir.strPath.c_str()), QString::fromUtf8(dir.Reason())}));
    show();
    raise();
    activateWindow();
}

std::vector<std::pair<QString, QString>> CUnreadDlg::Rows() const
{
    std::vector<std::pair<QString, QString>> rows;
    rows.reserve(static_cast<std::size_t>(m_pList->topLevelItemCount()));
    for (int i = 0; i < m_pList->topLevelItemCount(); ++i)
        rows.emplace_back(m_pList->topLevelItem(i)->text(0), m_pList->topLevelItem(i)->text(1));
    return rows;
}
