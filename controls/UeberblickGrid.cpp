/*
 * Shows the cell texts of a document in a read-only table and lets the user mark whole rows. The
 * model stores nothing: it asks the document on each request and is empty while there is no
 * logged-on document, so changes have to be reported through Refresh() or InvalidateCell(). The
 * document counts cells from 1 and keeps the headers in row 0, while the table counts from 0; the
 * model and the public row methods convert. A left press on a row first hands it to the document
 * and then marks rows either here or through QTableView.
 */
#include "UeberblickGrid.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>

namespace {

class ListModel : public QAbstractTableModel {
public:
    explicit ListModel(CUeberblickGrid* grid) : QAbstractTableModel(grid), m_grid(grid) {}

    void Reset() {
        beginResetModel();
        endResetModel();
    }
    // Takes the document's numbers: (0, 3) is section 2 of the upper header, (4, 0) is section 3
    // of the side header, and (4, 3) is the table cell (3, 2). (0, 0) would give section -1, so
    // InvalidateCell() holds it back.
    void CellChanged(int row, int column) {
        if (row == 0) {
            emit headerDataChanged(Qt::Horizontal, column - 1, column - 1);
        } else if (column == 0) {
            emit headerDataChanged(Qt::Vertical, row - 1, row - 1);
        } else {
            const QModelIndex i = index(row - 1, column - 1);
            emit dataChanged(i, i);
        }
    }

    int rowCount(const QModelIndex& parent) const override {
        // A valid parent is a cell, and cells of a table have no children. Negative counts from
        // the document become 0.
        return parent.isValid() || !Usable() ? 0 : qMax(0, Doc()->GetListRowCount());
    }
    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() || !Usable() ? 0 : qMax(0, Doc()->GetListColumnCount());
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || !Usable())
            return {};
        const int row = index.row() + 1;
        const int column = index.column() + 1;
        switch (role) {
        case Qt::DisplayRole:
            return Doc()->GetListCellText(row, column);
        // From column 3 on, a cell also gives the text of column 2 in its row; columns 1 and 2
        // give nothing.
        case CUeberblickGrid::ColumnTwoRole:
            if (column >= 3)
                return Doc()->GetListCellText(row, 2);
            return {};
        default:
            return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role != Qt::DisplayRole || !Usable())
            return QAbstractTableModel::headerData(section, orientation, role);
        if (orientation == Qt::Horizontal)
            return Doc()->GetListCellText(0, section + 1);
        return section + 1; // the row numbers, as the grid shows them by itself
    }

private:
    CUeberblickGrid::Document* Doc() const { return m_grid->GetDocument(); }
    bool Usable() const { return Doc() && Doc()->IsLoggedOn(); }

    CUeberblickGrid* m_grid;
};

// Marked rows are red on white; the grid never shows the usual inverted selection.
class MarkDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The white goes down first: the style tints the current row of its own accord.
        if (option.state & QStyle::State_Selected)
            painter->fillRect(option.rect, Qt::white);
        QStyleOptionViewItem opt(option);
        // Only the focus goes here. The selected state has to stay until the base's paint() calls
        // initStyleOption(), which tells marked rows by it.
        if (opt.state & QStyle::State_Selected)
            opt.state &= ~QStyle::State_HasFocus;
        QStyledItemDelegate::paint(painter, opt, index);
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        // The base comes first, since it fills the option from the index and could overwrite the
        // colours set below.
        QStyledItemDelegate::initStyleOption(option, index);
        if (!(option->state & QStyle::State_Selected))
            return;
        // Nor a hover tint over the white.
        option->state &= ~(QStyle::State_Selected | QStyle::State_MouseOver);
        option->backgroundBrush = QBrush(Qt::white);
        option->palette.setColor(QPalette::Text, QColor(255, 0, 0));
        option->palette.setColor(QPalette::Base, Qt::white);
    }
};

} // namespace

CUeberblickGrid::CUeberblickGrid(QWidget* parent)
    : QTableView(parent), m_model(new ListModel(this)) {
    setModel(m_model);
    setItemDelegate(new MarkDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A clickable header would select whole rows or columns by itself, past mousePressEvent() and
    // its call to the document.
    verticalHeader()->setSectionsClickable(false);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setHighlightSections(false);
}

CUeberblickGrid::~CUeberblickGrid() = default;

void CUeberblickGrid::SetDocument(Document* pDoc) {
    m_pDoc = pDoc;
    Refresh();
}

// A model reset also resets the selection, so all marks and the current cell are lost.
void CUeberblickGrid::Refresh() {
    static_cast<ListModel*>(m_model)->Reset();
}

// A change reported while updates are off is dropped, not kept for later.
void CUeberblickGrid::InvalidateCell(int row, int column) {
    if (!updatesEnabled() || row < 0 || column < 0 || (row == 0 && column == 0))
        return;
    // The numbers count from 1, so the count itself is still valid: of 5 rows, row 5 is the last
    // and 6 is ignored.
    if (row > m_model->rowCount({}) || column > m_model->columnCount({}))
        return;
    static_cast<ListModel*>(m_model)->CellChanged(row, column);
}

QList<int> CUeberblickGrid::GetMarkedRows() const {
    QList<int> rows;
    for (const QModelIndex& i : selectionModel()->selectedRows())
        rows.append(i.row() + 1);
    // The selection lists rows in no promised order; callers get them ascending and counted from
    // 1.
    std::sort(rows.begin(), rows.end());
    return rows;
}

bool CUeberblickGrid::IsRowMarked(int row) const {
    return row >= 1 && selectionModel()->isRowSelected(row - 1, {});
}

// Takes table rows counted from 0, with first not above last. Marks outside the range stay as they
// are.
void CUeberblickGrid::SetRows(int first, int last, bool mark) {
    const int columns = m_model->columnCount({});
    if (columns == 0)
        return;
    const QItemSelection range(m_model->index(first, 0), m_model->index(last, columns - 1));
    selectionModel()->select(range,
                             (mark ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
                                 QItemSelectionModel::Rows);
}

void CUeberblickGrid::ToggleRow(int tableRow) {
    SetRows(tableRow, tableRow, !selectionModel()->isRowSelected(tableRow, {}));
}

void CUeberblickGrid::mousePressEvent(QMouseEvent* event) {
    // While this is set, the view has not seen the press, and the move and release handlers keep
    // the rest of the click from it too. It is cleared wherever the press is passed on.
    m_bOwnClick = true;
    if (!m_pDoc || !m_pDoc->IsLoggedOn() || event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    const QModelIndex hit = indexAt(event->position().toPoint());
    if (!hit.isValid()) {
        event->accept();
        return;
    }
    const int row = hit.row();
    const Qt::KeyboardModifiers mods = event->modifiers();
    const QItemSelection before = selectionModel()->selection();
    // This row is counted from 0, as in the table.
    m_pDoc->TakeAddress(row);
    // Taking the address may end the session (a lost connection logs the user off).
    if (!m_pDoc->IsLoggedOn()) {
        event->accept();
        return;
    }
    if (before.isEmpty()) {
        m_bOwnClick = false;
        QTableView::mousePressEvent(event);
        return;
    }
    if (mods & Qt::ShiftModifier) {
        // From the clicked row to the top of the first marked range, marked or unmarked
        // as the clicked row was not or was.
        const int top = before.first().top();
        const bool mark = !selectionModel()->isRowSelected(row, {});
        SetRows(qMin(row, top), qMax(row, top), mark);
    } else if ((mods & Qt::ControlModifier) || m_pDoc->ListBehaviour() == 0) {
        ToggleRow(row);
    } else {
        m_bOwnClick = false;
        QTableView::mousePressEvent(event);
        return;
    }
    // NoUpdate moves only the current cell; the marks just set must not change with it.
    selectionModel()->setCurrentIndex(hit, QItemSelectionModel::NoUpdate);
    event->accept();
}

void CUeberblickGrid::mouseMoveEvent(QMouseEvent* event) {
    // The view would take this movement for a drag and change the selection, starting from a press
    // it never got.
    if (m_bOwnClick && (event->buttons() & Qt::LeftButton))
        return;
    QTableView::mouseMoveEvent(event);
}

void CUeberblickGrid::mouseReleaseEvent(QMouseEvent* event) {
    if (m_bOwnClick && event->button() == Qt::LeftButton) {
        m_bOwnClick = false;
        return;
    }
    QTableView::mouseReleaseEvent(event);
}
