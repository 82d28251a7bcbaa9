#include "AddressListModel.h"

#include <algorithm>

CAddressListModel::CAddressListModel(CellSource source, QObject* parent)
    : QAbstractTableModel(parent), m_source(std::move(source)) {}

CAddressListModel::~CAddressListModel() = default;

void CAddressListModel::SetRowCount(int rows) {
    rows = std::max(rows, 0);
    if (rows == m_rows)
        return;
    // A new count is a new list: the marks of the old one mean nothing there.
    beginResetModel();
    m_rows = rows;
    m_marks.clear();
    m_sortedValid = false;
    if (m_framedRow > m_rows)
        m_framedRow = 0;
    endResetModel();
}

void CAddressListModel::SetColCount(int columns) {
    columns = std::max(columns, 0);
    if (columns == m_columns)
        return;
    // Marks are whole rows and stay; a list without columns has none.
    beginResetModel();
    m_columns = columns;
    if (m_columns == 0) {
        m_marks.clear();
        m_sortedValid = false;
    }
    endResetModel();
    emit ColumnsChanged();
}

void CAddressListModel::RemoveColumn(int column) {
    if (column < 1 || column > m_columns)
        return;
    beginRemoveColumns(QModelIndex(), column - 1, column - 1);
    auto shift = [column](auto& map) {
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
    if (m_columns == 0) {
        m_marks.clear();
        m_sortedValid = false;
    }
    endRemoveColumns();
    emit ColumnsChanged();
}

void CAddressListModel::SetColumnWidth(int column, int width) {
    m_widths.insert(column, width);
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
    m_pending = false;
    if (m_rows > 0 && m_columns > 0)
        emit dataChanged(index(0, 0), index(m_rows - 1, m_columns - 1));
    if (m_columns > 0)
        emit headerDataChanged(Qt::Horizontal, 0, m_columns - 1);
    emit ColumnsChanged();
}

void CAddressListModel::RedrawRow(int row) {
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
    const std::vector<MarkRange>& sorted = SortedMarks();
    // The last range that starts at or above the row.
    auto after = std::upper_bound(sorted.begin(), sorted.end(), row,
                                  [](int r, const MarkRange& range) { return r < range.top; });
    return after != sorted.begin() && std::prev(after)->bottom >= row;
}

const std::vector<CAddressListModel::MarkRange>& CAddressListModel::SortedMarks() const {
    if (!m_sortedValid) {
        m_sortedMarks = m_marks;
        std::sort(m_sortedMarks.begin(), m_sortedMarks.end(),
                  [](const MarkRange& a, const MarkRange& b) { return a.top < b.top; });
        std::vector<MarkRange> merged;
        merged.reserve(m_sortedMarks.size());
        for (const MarkRange& range : m_sortedMarks) {
            if (!merged.empty() && range.top <= merged.back().bottom + 1)
                merged.back().bottom = std::max(merged.back().bottom, range.bottom);
            else
                merged.push_back(range);
        }
        m_sortedMarks.swap(merged);
        m_sortedValid = true;
    }
    return m_sortedMarks;
}

void CAddressListModel::MarkRows(int from, int to, bool mark) {
    if (from > to)
        std::swap(from, to);
    from = std::max(from, 1);
    to = std::min(to, m_rows);
    if (from > to || m_columns < 1)
        return;
    // The marked ranges that the new one overlaps give way to it: what lies outside it stays
    // marked as pieces at the end, in their order, and a mark adds the range last.
    std::vector<MarkRange> kept;
    std::vector<MarkRange> pieces;
    kept.reserve(m_marks.size() + 1);
    for (const MarkRange& range : m_marks) {
        if (range.bottom < from || range.top > to) {
            kept.push_back(range);
            continue;
        }
        if (range.top < from)
            pieces.push_back({range.top, from - 1});
        if (range.bottom > to)
            pieces.push_back({to + 1, range.bottom});
    }
    kept.insert(kept.end(), pieces.begin(), pieces.end());
    if (mark)
        kept.push_back({from, to});
    m_marks.swap(kept);
    m_sortedValid = false;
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
    const std::vector<MarkRange>& sorted = SortedMarks();
    const int from = sorted.front().top;
    const int to = sorted.back().bottom;
    m_marks.clear();
    m_sortedValid = false;
    ShowMarks(from, to);
}

void CAddressListModel::MarkByClick(int row, int firstTop, bool shift, bool toggle) {
    if (firstTop != 0 && shift) {
        MarkRows(row, firstTop, !IsRowMarked(row));
    } else if (firstTop != 0 && toggle) {
        MarkRows(row, row, !IsRowMarked(row));
    } else {
        ClearMarks();
        MarkRows(row, row, true);
    }
}

QList<int> CAddressListModel::MarkedRows() const {
    QList<int> rows;
    for (const MarkRange& range : SortedMarks()) {
        for (int r = range.top; r <= range.bottom; ++r)
            rows << r;
    }
    return rows;
}

int CAddressListModel::FirstRangeTop() const {
    return m_marks.empty() ? 0 : m_marks.front().top;
}

int CAddressListModel::rowCount(const QModelIndex& parent) const {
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
