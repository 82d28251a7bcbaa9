#pragma once
// The parameters of the address list grid: its row and column counts, the styles the document
// sets (widths, alignment, interior colours, the frame of the current row, font and text
// colour) and the red marks, which are the selection of whole rows. It stores no cell text:
// every cell is asked of its source when the view draws it. Grid coordinates count as the
// document does: row 0 is the header row, column 0 the row header, addresses are rows 1 to
// RowCount(), fields columns 1 to ColCount(); model index (r, c) is grid cell (r + 1, c + 1).

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <cstdint>
#include <map>

#include <functional>
#include <vector>

class CAddressListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using CellSource = std::function<QString(int row, int column)>;

    explicit CAddressListModel(CellSource source, QObject* parent = nullptr);
    ~CAddressListModel() override;

    // --- Counts and styles -------------------------------------------------------------------
    void SetRowCount(int rows);
    void SetColCount(int columns);
    int RowCount() const { return m_rows; }
    int ColCount() const { return m_columns; }
    // Removes grid column c (1-based) with its styles.
    void RemoveColumn(int column);
    void SetColumnWidth(int column, int width);
    int ColumnWidth(int column) const { return m_widths.value(column, 0); }
    void SetColumnAlignment(int column, Qt::Alignment alignment);
    Qt::Alignment ColumnAlignment(int column) const;
    // Interior colour of a whole column; an invalid colour is white.
    void SetColumnInterior(int column, const QColor& colour);
    QColor ColumnInterior(int column) const;
    void ClearInteriors();
    // The top and bottom border of one row (the current row's frame); row 0 takes it away.
    void SetFramedRow(int row, const QColor& colour);
    int FramedRow() const { return m_framedRow; }
    QColor FrameColour() const { return m_frameColour; }
    void SetStandardFont(const QFont& font);
    QFont StandardFont() const { return m_font; }
    void SetTextColour(const QColor& colour);
    QColor TextColour() const { return m_textColour; }
    // Resets font and text colour to the standard style.
    void ResetStandardStyle();

    // --- Lock and redraw ---------------------------------------------------------------------
    // While locked, changes are not shown; unlocking shows them with one redraw.
    void SetLocked(bool locked);
    bool IsLocked() const { return m_locked; }
    void Redraw();
    void RedrawRow(int row);
    // Asks the view to bring a row into sight.
    void ScrollToRow(int row);

    // --- Red marks ---------------------------------------------------------------------------
    // Marks are whole rows: a change of the columns keeps them, a new row count clears them.
    bool IsRowMarked(int row) const;
    // Marks or unmarks rows from..to (either order).
    void MarkRows(int from, int to, bool mark);
    void MarkAll();
    void ClearMarks();
    // The marked rows in ascending order.
    QList<int> MarkedRows() const;
    // The numbers of the marked rows' addresses, row r holding ids[r - 1]; and the marks set
    // again on the rows whose addresses they name, so that a list built anew keeps the marks
    // of the addresses it still shows.
    QList<uint32_t> MarkedIds(const QList<uint32_t>& ids) const;
    void MarkIds(const QList<uint32_t>& ids, const QList<uint32_t>& marked);
    // The top row of the first marked range (the range marked first); 0 when none.
    int FirstRangeTop() const;
    // Marks as a click on a row does. firstTop is FirstRangeTop() before the click: with no
    // mark yet only the row is marked; Shift marks or unmarks up to firstTop; toggle (Ctrl, or
    // a list that keeps its marks) flips the row; otherwise only the row stays marked.
    void MarkByClick(int row, int firstTop, bool shift, bool toggle);
    // Marks as Shift with a key that moves the current row does: the rows from anchor to end
    // are marked. alone: they are the only marked rows; otherwise the other marks stay, and
    // the rows from anchor to previousEnd (0: none), the span before this key, are unmarked
    // first, so that a span that shrinks back lets its rows go.
    void MarkSpan(int anchor, int previousEnd, int end, bool alone);

    // The text of grid cell (row, column) as its source gives it (row 0: the header row).
    QString CellText(int row, int column) const {
        return m_source ? m_source(row, column) : QString();
    }

    // --- QAbstractTableModel ---------------------------------------------------------------
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    // Widths or the column set changed: the view lays its columns out again.
    void ColumnsChanged();
    void ScrollRequested(int row);

private:
    struct Mark {
        int bottom;
        uint64_t order; // when the range was marked (a piece: when it was split off)
    };
    void Changed();
    // The rows whose marks changed are drawn again.
    void ShowMarks(int from, int to);
    void AddMark(int top, int bottom);
    void RemoveMark(std::map<int, Mark>::iterator range);
    void DropMarks();

    CellSource m_source;
    // The marked ranges by their top row: they never overlap, so a row's look-up, a mark and an
    // unmark cost the logarithm of their number. A range split by a later mark or unmark
    // leaves its pieces as ranges marked last; the range marked first anchors a Shift click.
    std::map<int, Mark> m_marks;
    std::map<uint64_t, int> m_markOrder; // order -> top
    uint64_t m_nextOrder = 0;
    int m_rows = 0;
    int m_columns = 0;
    QHash<int, int> m_widths;
    QHash<int, Qt::Alignment> m_alignments;
    QHash<int, QColor> m_interiors;
    int m_framedRow = 0;
    QColor m_frameColour;
    QFont m_font;
    QColor m_textColour = Qt::black;
    bool m_locked = false;
    bool m_pending = false;
};
