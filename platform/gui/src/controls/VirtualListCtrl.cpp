// SPDX-License-Identifier: MIT
#include "platform/gui/VirtualListCtrl.h"

#include "platform/gui/ControlFactory.h"
#include "platform/gui/QtConvert.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>
#include <algorithm>
#include <utility>

namespace {

// Shows long lists without storing their rows: the model holds a row count, the columns and a text
// function, which it calls whenever a cell's text is wanted. CreateVirtualList joins table and
// model; the CVirtualListCtrl methods reach them through View and ModelOf and do nothing or return
// a neutral value if they are not there. Header clicks, selection changes and keys go to the
// parent as WM_NOTIFY. A new text source or row count resets the model, which also drops the
// selection and the current row.
constexpr int kRowPadding = 6; // pixels of a row beyond its text

// The rows the list shows: a count, the columns, and the owner's texts.
class CVirtualListModel : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Qt asks this for cells as well; a table's cells have no children, so a valid parent must
    // give 0.
    int rowCount(const QModelIndex& parent) const override
    {
        return parent.isValid() ? 0 : m_nRows;
    }
    int columnCount(const QModelIndex& parent) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(m_headings.size());
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_nRows)
            return {};
        if (role == Qt::DisplayRole)
            return m_source ? ToQString(m_source(index.row(), index.column())) : QString();
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(
                Qt::AlignVCenter |
                (m_formats[static_cast<std::size_t>(index.column())] == LVCFMT_RIGHT
                     ? Qt::AlignRight
                     : Qt::AlignLeft));
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        // GetColumnHeading passes its number on unchecked and relies on this test.
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
            section >= static_cast<int>(m_headings.size()))
            return {};
        return m_headings[static_cast<std::size_t>(section)];
    }

    // Appends, so the first column is 0 and the next 1. Both vectors must grow together, as data
    // looks up the format by column, and they must do so between the begin and end calls for the
    // view to keep in step.
    int AddColumn(const QString& heading, int nFormat)
    {
        const int nAt = static_cast<int>(m_headings.size());
        beginInsertColumns({}, nAt, nAt);
        m_headings.push_back(heading);
        m_formats.push_back(nFormat);
        endInsertColumns();
        return nAt;
    }
    // A negative count becomes 0. The reset happens even if the count is unchanged, and Qt clears
    // the selection with it without a selectionChanged signal, so the parent gets no
    // LVN_ITEMCHANGED.
    void SetRows(int nRows)
    {
        beginResetModel();
        m_nRows = std::max(0, nRows);
        endResetModel();
    }
    void SetSource(CVirtualListCtrl::TTextSource source)
    {
        m_source = std::move(source);
        // Same count, but the reset makes the view read all visible texts from the new source.
        SetRows(m_nRows);
    }
    int Rows() const { return m_nRows; }
    // Checks the ranges before calling the source, which therefore sees only existing rows and
    // columns.
    CString Text(int nItem, int nSubItem) const
    {
        if (!m_source || nItem < 0 || nItem >= m_nRows || nSubItem < 0 ||
            nSubItem >= static_cast<int>(m_headings.size()))
            return {};
        return m_source(nItem, nSubItem);
    }

private:
    std::vector<QString> m_headings;
    // Runs parallel to m_headings, one format per column.
    std::vector<int> m_formats;
    int m_nRows = 0;
    CVirtualListCtrl::TTextSource m_source;
};

// A table whose Home and End go to the first and the last row, as a list's
// do, rather than along the row.
class CListTable : public QTableView
{
public:
    using QTableView::QTableView;

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override
    {
        // In a Qt table Home and End change the row only with Ctrl held, so Ctrl is added for the
        // base class.
        if (action == MoveHome || action == MoveEnd)
            modifiers |= Qt::ControlModifier;
        return QTableView::moveCursor(action, modifiers);
    }
};

// The model has no Q_OBJECT macro, so qobject_cast would not do. A result other than null also
// proves that the view is there, and callers test only this.
CVirtualListModel* ModelOf(const QTableView* pView)
{
    return pView ? dynamic_cast<CVirtualListModel*>(pView->model()) : nullptr;
}

// A table without a grid or row headers, its rows all of one height, so
// that it finds a row by arithmetic and keeps no record per row.
QWidget* CreateVirtualList(const TDialogItemTemplate& item, QWidget* pParent)
{
    auto* pView = new CListTable(pParent);
    // A view does not own its model; the parent argument is what deletes the model along with the
    // view.
    pView->setModel(new CVirtualListModel(pView));
    pView->setShowGrid(false);
    pView->setWordWrap(false);
    pView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    pView->setSelectionBehavior(QAbstractItemView::SelectRows);
    pView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    pView->setFrameShape((item.style & WS_BORDER) ? QFrame::StyledPanel : QFrame::NoFrame);
    QHeaderView* pRows = pView->verticalHeader();
    pRows->hide();
    pRows->setSectionResizeMode(QHeaderView::Fixed);
    pRows->setMinimumSectionSize(1);
    // Text 16 pixels high gives rows of 22. GetCountPerPage divides by this size.
    pRows->setDefaultSectionSize(pView->fontMetrics().height() + kRowPadding);
    QHeaderView* pHeader = pView->horizontalHeader();
    pHeader->setStretchLastSection(false);
    // Without this the header emits no sectionClicked, and the parent would get no
    // LVN_COLUMNCLICK.
    pHeader->setSectionsClickable(true);
    pHeader->setHighlightSections(false);
    pHeader->setSortIndicatorShown(false);
    pView->setAccessibleName(QString::fromStdString(item.text));
    return pView;
}

__attribute__((constructor)) void RegisterVirtualList()
{
    CControlFactory::Register("VirtualListView", CreateVirtualList);
}

} // namespace

// The widget may outlive the control, and the source may refer to data of its owner. Dropping it
// keeps a later repaint from calling into something already gone.
CVirtualListCtrl::~CVirtualListCtrl()
{
    if (CVirtualListModel* pModel = ModelOf(View())) {
        pModel->SetSource({});
        pModel->SetRows(0);
    }
}

QTableView* CVirtualListCtrl::View() const
{
    return qobject_cast<QTableView*>(m_hWnd);
}

void CVirtualListCtrl::PreSubclassWindow()
{
    QTableView* pView = View();
    if (!ModelOf(pView))
        return;
    QObject::connect(pView->horizontalHeader(), &QHeaderView::sectionClicked, GetHookObject(),
                     [this](int nSection) { Notify(LVN_COLUMNCLICK, nSection); });
    // The selection model comes with the model, so this works only after setModel; a model set
    // later would bring a new one without this connection.
    QObject::connect(pView->selectionModel(), &QItemSelectionModel::selectionChanged,
                     GetHookObject(), [this] { Notify(LVN_ITEMCHANGED, 0); });
}

void CVirtualListCtrl::OnKeyDown(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/)
{
    // The parent hears of the key before the table acts on it, so it still sees the old selection
    // and focus.
    NotifyKey(nChar);
    Default();
}

void CVirtualListCtrl::Notify(UINT nCode, int nSubItem)
{
    CWnd* pParent = GetParent();
    if (!pParent)
        return;
    // Row -1 names no row in particular: after LVN_ITEMCHANGED the parent has to ask for the
    // selection itself. The structure lasts only for the call.
    NMLISTVIEW list{{m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID()), nCode}, -1, nSubItem};
    pParent->SendMessage(WM_NOTIFY, list.hdr.idFrom, reinterpret_cast<LPARAM>(&list));
}

void CVirtualListCtrl::NotifyKey(UINT nKey)
{
    CWnd* pParent = GetParent();
    if (!pParent)
        return;
    NMLVKEYDOWN key{{m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID()), LVN_KEYDOWN}, nKey, 0};
    pParent->SendMessage(WM_NOTIFY, key.hdr.idFrom, reinterpret_cast<LPARAM>(&key));
}

// A negative width makes the column share the space left over; any other is a width in pixels that
// the user can change.
int CVirtualListCtrl::InsertColumn(LPCTSTR lpszHeading, int nFormat, int nWidth)
{
    QTableView* pView = View();
    CVirtualListModel* pModel = ModelOf(pView);
    if (!pModel)
        return -1;
    // First the model, then the header: the section must exist before it can be given a mode or
    // size.
    const int nCol = pModel->AddColumn(ToQString(lpszHeading), nFormat);
    QHeaderView* pHeader = pView->horizontalHeader();
    if (nWidth < 0) {
        pHeader->setSectionResizeMode(nCol, QHeaderView::Stretch);
    } else {
        pHeader->setSectionResizeMode(nCol, QHeaderView::Interactive);
        pHeader->resizeSection(nCol, nWidth);
    }
    return nCol;
}

int CVirtualListCtrl::GetColumnCount() const
{
    const CVirtualListModel* pModel = ModelOf(View());
    return pModel ? pModel->columnCount({}) : 0;
}

CString CVirtualListCtrl::GetColumnHeading(int nCol) const
{
    const CVirtualListModel* pModel = ModelOf(View());
    return pModel
               ? FromQString(pModel->headerData(nCol, Qt::Horizontal, Qt::DisplayRole).toString())
               : CString();
}

void CVirtualListCtrl::SetTextSource(TTextSource source)
{
    if (CVirtualListModel* pModel = ModelOf(View()))
        pModel->SetSource(std::move(source));
}

// Calling this again with the same count is a way to show changed data, at the price of the
// selection.
void CVirtualListCtrl::SetItemCount(int nItems)
{
    if (CVirtualListModel* pModel = ModelOf(View()))
        pModel->SetRows(nItems);
}

int CVirtualListCtrl::GetItemCount() const
{
    const CVirtualListModel* pModel = ModelOf(View());
    return pModel ? pModel->Rows() : 0;
}

CString CVirtualListCtrl::GetItemText(int nItem, int nSubItem) const
{
    const CVirtualListModel* pModel = ModelOf(View());
    return pModel ? pModel->Text(nItem, nSubItem) : CString();
}

// From the selection's ranges, not its indexes: Ctrl+A on a million rows is
// one range.
std::vector<int> CVirtualListCtrl::GetSelectedItems() const
{
    std::vector<int> items;
    const QTableView* pView = View();
    if (!ModelOf(pView))
        return items;
    for (const QItemSelectionRange& range : pView->selectionModel()->selection())
        for (int nRow = range.top(); nRow <= range.bottom(); ++nRow)
            items.push_back(nRow);
    // Ranges come in no fixed order and may share rows: 5 to 6 and 2 to 5 give 5, 6, 2, 3, 4, 5,
    // which ends as 2, 3, 4, 5, 6.
    std::sort(items.begin(), items.end());
    items.erase(std::unique(items.begin(), items.end()), items.end());
    return items;
}

BOOL CVirtualListCtrl::HasSelection() const
{
    const QTableView* pView = View();
    return ModelOf(pView) && pView->selectionModel()->hasSelection();
}

BOOL CVirtualListCtrl::SelectItem(int nItem)
{
    QTableView* pView = View();
    const CVirtualListModel* pModel = ModelOf(pView);
    if (!pModel || nItem < 0 || nItem >= pModel->Rows())
        return FALSE;
    const QModelIndex index = pModel->index(nItem, 0);
    // Replaces the old selection by the whole row and makes it current, so GetFocusedItem then
    // returns nItem.
    pView->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                        QItemSelectionModel::Rows);
    pView->scrollTo(index);
    return TRUE;
}

// The current row need not be selected, for instance after Ctrl+click has deselected it.
int CVirtualListCtrl::GetFocusedItem() const
{
    const QTableView* pView = View();
    if (!ModelOf(pView))
        return -1;
    const QModelIndex current = pView->selectionModel()->currentIndex();
    return current.isValid() ? current.row() : -1;
}

int CVirtualListCtrl::GetTopIndex() const
{
    const QTableView* pView = View();
    if (!ModelOf(pView))
        return -1;
    // If no row lies at the top, as in an empty list, the index is invalid and its row is -1.
    return pView->indexAt(QPoint(0, 0)).row();
}

int CVirtualListCtrl::GetCountPerPage() const
{
    const QTableView* pView = View();
    if (!ModelOf(pView))
        return 0;
    const int nRowHeight = pView->verticalHeader()->defaultSectionSize();
    // Counts whole rows that fit, not rows present: a height of 230 with rows of 22 gives 10.
    return nRowHeight > 0 ? pView->viewport()->height() / nRowHeight : 0;
}

// Only draws the arrow, and a negative column hides it. The order of the rows is up to the text
// source.
void CVirtualListCtrl::SetSortIndicator(int nCol, BOOL bAscending)
{
    QTableView* pView = View();
    if (!ModelOf(pView))
        return;
    pView->horizontalHeader()->setSortIndicatorShown(nCol >= 0);
    pView->horizontalHeader()->setSortIndicator(nCol, bAscending ? Qt::AscendingOrder
                                                                 : Qt::DescendingOrder);
}
