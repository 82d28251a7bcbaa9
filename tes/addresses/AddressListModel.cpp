/*
 * Serves the address grid to a Qt view without holding cell text: data() and headerData() turn
 * zero-based model indexes into one-based grid coordinates and ask the source. Row marks live in
 * two maps that AddMark, RemoveMark and DropMarks keep in step, one by top row for look-ups and
 * one by order of marking. Style setters store their value and go through Changed, which redraws
 * at once or, while locked, leaves m_pending for SetLocked(false) to turn into one Redraw. New row
 * and column counts reach the view at once, locked or not.
 */
#include "AddressListModel.h"

#include <QSet>

#include <algorithm>

CAddressListModel::CAddressListModel(CellSource source, QObject* parent)
    : QAbstractTableModel(parent), m_source(std::move(source)) {}

CAddressListModel::~CAddressListModel() = default;

void CAddressListModel::SetRowCount(int rows) {
    rows = std::max(rows, 0);
    // An equal count returns without a reset, so marks and frame stay on their row numbers.
    if (rows == m_rows)
        return;
    // A new count is a new list: the marks of the old one mean nothing there.
    beginResetModel();
    m_rows = rows;
    DropMarks();
    // Unlike the marks, the frame survives a new count if its row still exists: a frame on row 80
    // stays with 90 rows and goes with 50.
    if (m_framedRow > m_rows)
        m_framedRow = 0;
    endResetModel();
}

void CAddressListModel::SetColCount(int columns) {
    columns = std::max(columns, 0);
    if (columns == m_columns)
        return;
    // Marks are whole rows and stay; a list without columns has none. The columns come and go
    // without a reset of the rows: a reset lays out every row of the view anew (100,000 on a
    // large stock).
    if (columns > m_columns) {
        // Both bounds are inclusive model columns: growing from 3 to 5 announces 3 to 4. The count
        // has to change between the begin and end calls.
        beginInsertColumns(QModelIndex(), m_columns, columns - 1);
        m_columns = columns;
        endInsertColumns();
    } else {
        // The styles of the columns taken away stay stored, so a column that comes back has its
        // old width, alignment and colour.
        beginRemoveColumns(QModelIndex(), columns, m_columns - 1);
        m_columns = columns;
        if (m_columns == 0)
            DropMarks();
        endRemoveColumns();
    }
    emit ColumnsChanged();
}

void CAddressListModel::RemoveColumn(int column) {
    if (column < 1 || column > m_columns)
        return;
    beginRemoveColumns(QModelIndex(), column - 1, column - 1);
    // Styles follow their columns: when column 3 goes, keys 1 and 2 stay, 3 is dropped and 4
    // becomes 3.
    auto shift = [column](auto& map) {
        // decltype gives a reference for the auto& parameter; without stripping it there would be
        // no separate hash to collect into.
        std::remove_reference_t<decltype(map)> moved;
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            if (it.key() < column)
                moved.insert(it.key(), it.value());
            else if (it.key() > column)
                moved.insert(it.key() - 1, it.value());
        }
        map = moved;
    };
    shift(m_widths);
    shift(m_alignments);
    shift(m_interiors);
    --m_columns;
    if (m_columns == 0)
        DropMarks();
    endRemoveColumns();
    emit ColumnsChanged();
}

void CAddressListModel::SetColumnWidth(int column, int width) {
    m_widths.insert(column, width);
    // A width alters no cell, so a new layout is enough; after a lock the full Redraw covers it,
    // as it also emits ColumnsChanged.
    if (!m_locked)
        emit ColumnsChanged();
    else
        m_pending = true;
}

void CAddressListModel::SetColumnAlignment(int column, Qt::Alignment alignment) {
    m_alignments.insert(column, alignment);
    Changed();
}

Qt::Alignment CAddressListModel::ColumnAlignment(int column) const {
    return m_alignments.value(column, Qt::AlignLeft);
}

void CAddressListModel::SetColumnInterior(int column, const QColor& colour) {
    m_interiors.insert(column, colour);
    Changed();
}

QColor CAddressListModel::ColumnInterior(int column) const {
    // A column without an entry yields an invalid QColor too, so unset and invalid colours both
    // end as white.
    const QColor colour = m_interiors.value(column);
    return colour.isValid() ? colour : QColor(Qt::white);
}

void CAddressListModel::ClearInteriors() {
    m_interiors.clear();
    Changed();
}

void CAddressListModel::SetFramedRow(int row, const QColor& colour) {
    const int old = m_framedRow;
    m_framedRow = row;
    m_frameColour = colour;
    // The old row has to lose its frame and the new one to gain it; RedrawRow ignores row 0, which
    // stands for no frame.
    RedrawRow(old);
    RedrawRow(row);
}

void CAddressListModel::SetStandardFont(const QFont& font) {
    m_font = font;
    Changed();
}

void CAddressListModel::SetTextColour(const QColor& colour) {
    m_textColour = colour.isValid() ? colour : QColor(Qt::black);
    Changed();
}

void CAddressListModel::ResetStandardStyle() {
    m_font = QFont();
    m_textColour = Qt::black;
    Changed();
}

void CAddressListModel::SetLocked(bool locked) {
    // The lock is a flag and not a count: one SetLocked(false) ends it, however often it was set.
    m_locked = locked;
    if (!locked && m_pending)
        Redraw();
}

void CAddressListModel::Changed() {
    if (m_locked)
        m_pending = true;
    else
        Redraw();
}

void CAddressListModel::Redraw() {
    // Redraw does not look at the lock: a direct call draws even while locked and settles what was
    // pending.
    m_pending = false;
    if (m_rows > 0 && m_columns > 0)
        emit dataChanged(index(0, 0), index(m_rows - 1, m_columns - 1));
    if (m_columns > 0)
        emit headerDataChanged(Qt::Horizontal, 0, m_columns - 1);
    emit ColumnsChanged();
}

void CAddressListModel::RedrawRow(int row) {
    // The row itself is not remembered; unlocking redraws the whole grid.
    if (m_locked) {
        m_pending = true;
        return;
    }
    if (row >= 1 && row <= m_rows && m_columns > 0)
        emit dataChanged(index(row - 1, 0), index(row - 1, m_columns - 1));
}

void CAddressListModel::ScrollToRow(int row) {
    if (row >= 1 && row <= m_rows)
        emit ScrollRequested(row);
}

bool CAddressListModel::IsRowMarked(int row) const {
    if (row < 1 || row > m_rows || m_columns < 1)
        return false;
    // The last range that starts at or above the row.
    auto after = m_marks.upper_bound(row);
    // Ranges never overlap, so only this one can hold the row. With 3-5 and 9-12 marked, row 10
    // finds 9-12 and is marked; row 7 finds 3-5, which ends too early.
    return after != m_marks.begin() && std::prev(after)->second.bottom >= row;
}

// The rows must be free of marks: emplace keeps an existing entry with the same top, and the two
// maps would then disagree.
void CAddressListModel::AddMark(int top, int bottom) {
    const uint64_t order = m_nextOrder++;
    m_marks.emplace(top, Mark{bottom, order});
    m_markOrder.emplace(order, top);
}

void CAddressListModel::RemoveMark(std::map<int, Mark>::iterator range) {
    // The order is read through the iterator, so this has to come before the erase that
    // invalidates it.
    m_markOrder.erase(range->second.order);
    m_marks.erase(range);
}

void CAddressListModel::DropMarks() {
    m_marks.clear();
    m_markOrder.clear();
}

void CAddressListModel::MarkRows(int from, int to, bool mark) {
    if (from > to)
        std::swap(from, to);
    // A span wholly outside the list ends up reversed and is dropped: with 100 rows, 120 to 130
    // becomes 120 to 100.
    from = std::max(from, 1);
    to = std::min(to, m_rows);
    if (from > to || m_columns < 1)
        return;
    // The marked ranges that the new one overlaps give way to it: what lies outside it stays
    // marked as pieces marked last, in the order of the ranges they came from, and a mark
    // adds the range after them.
    auto range = m_marks.upper_bound(from);
    // upper_bound skips a range that starts at or above the first row, so step back when that
    // range reaches into the span.
    if (range != m_marks.begin() && std::prev(range)->second.bottom >= from)
        --range;
    std::map<uint64_t, std::pair<int, int>> overlapped; // order -> top, bottom
    while (range != m_marks.end() && range->first <= to) {
        overlapped.emplace(range->second.order, std::make_pair(range->first, range->second.bottom));
        auto next = std::next(range);
        RemoveMark(range);
        range = next;
    }
    // Unmarking 4-6 in a marked 2-10 leaves 2-3 and 7-10 as new ranges; marking 4-6 instead adds
    // it as a third. Neighbouring ranges are not merged. The pieces are added after the walk, so
    // it cannot meet them.
    for (const auto& [order, rows] : overlapped) {
        if (rows.first < from)
            AddMark(rows.first, from - 1);
        if (rows.second > to)
            AddMark(to + 1, rows.second);
    }
    if (mark)
        AddMark(from, to);
    ShowMarks(from, to);
}

void CAddressListModel::ShowMarks(int from, int to) {
    if (m_locked) {
        m_pending = true;
        return;
    }
    if (from <= to && m_columns > 0)
        emit dataChanged(index(from - 1, 0), index(to - 1, m_columns - 1), {Qt::ForegroundRole});
}

void CAddressListModel::MarkAll() {
    MarkRows(1, m_rows, true);
}

void CAddressListModel::ClearMarks() {
    if (m_marks.empty())
        return;
    // The outer bounds must be read before the marks go; unmarked rows between the ranges are
    // simply drawn again.
    const int from = m_marks.begin()->first;
    const int to = m_marks.rbegin()->second.bottom;
    DropMarks();
    ShowMarks(from, to);
}

void CAddressListModel::MarkByClick(int row, int firstTop, bool shift, bool toggle) {
    // Shift wins over toggle, and the clicked row's state decides for the whole span: with
    // firstTop 5, a click on unmarked row 9 marks 5-9, and on marked row 9 unmarks 5-9.
    if (firstTop != 0 && shift) {
        MarkRows(row, firstTop, !IsRowMarked(row));
    } else if (firstTop != 0 && toggle) {
        MarkRows(row, row, !IsRowMarked(row));
    } else {
        ClearMarks();
        MarkRows(row, row, true);
    }
}

void CAddressListModel::MarkSpan(int anchor, int previousEnd, int end, bool alone) {
    if (alone)
        ClearMarks();
    else if (previousEnd != 0)
        MarkRows(anchor, previousEnd, false);
    // With anchor 5, a previous end of 9 and a new end of 8, 5-9 is unmarked and 5-8 marked, so
    // row 9 goes.
    MarkRows(anchor, end, true);
}

QList<int> CAddressListModel::MarkedRows() const {
    QList<int> rows;
    for (const auto& [top, range] : m_marks) {
        for (int r = top; r <= range.bottom; ++r)
            rows << r;
    }
    return rows;
}

QList<uint32_t> CAddressListModel::MarkedIds(const QList<uint32_t>& ids) const {
    QList<uint32_t> marked;
    for (int row : MarkedRows()) {
        if (row >= 1 && row <= ids.size())
            marked << ids.at(row - 1);
    }
    return marked;
}

// Adds to the marks already there; an id that stands in several rows marks each of them.
void CAddressListModel::MarkIds(const QList<uint32_t>& ids, const QList<uint32_t>& marked) {
    if (marked.isEmpty())
        return;
    const QSet<uint32_t> wanted(marked.begin(), marked.end());
    const int rows = int(std::min<qsizetype>(ids.size(), m_rows));
    // One range for each run of marked rows.
    for (int row = 1; row <= rows; ++row) {
        if (!wanted.contains(ids.at(row - 1)))
            continue;
        // ids.at(last) is the row after last. For ids 7, 8, 9, 4 with 8 and 9 wanted, row 2
        // extends to 3, and the search goes on at row 4.
        int last = row;
        while (last < rows && wanted.contains(ids.at(last)))
            ++last;
        MarkRows(row, last, true);
        row = last;
    }
}

int CAddressListModel::FirstRangeTop() const {
    return m_markOrder.empty() ? 0 : m_markOrder.begin()->second;
}

int CAddressListModel::rowCount(const QModelIndex& parent) const {
    // A table is flat: Qt also asks for the children of a cell, and there are none.
    return parent.isValid() ? 0 : m_rows;
}

int CAddressListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_columns;
}

QVariant CAddressListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const int row = index.row() + 1;
    const int column = index.column() + 1;
    switch (role) {
    case Qt::DisplayRole:
        return m_source ? m_source(row, column) : QString();
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(ColumnAlignment(column) | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        return ColumnInterior(column);
    case Qt::ForegroundRole:
        // Marked rows are red on white; the grid's own inverted colours never show.
        return IsRowMarked(row) ? QColor(255, 0, 0) : m_textColour;
    case Qt::FontRole:
        return m_font;
    default:
        return {};
    }
}

QVariant CAddressListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Horizontal)
        return m_source ? m_source(0, section + 1) : QString();
    return QString::number(section + 1);
}
