#pragma once
// The report as the report view holds it: rows of four texts, a left half (columns 1 and 2)
// and a right half (columns 3 and 4), and the column that carries the separating border.
// Rows and columns count from 1, as the report's text is laid out.

#include <QList>
#include <QString>
#include <array>

class CBerichtGrid {
public:
    enum { Columns = 4 };
    using Row = std::array<QString, Columns>;

    int RowCount() const { return int(m_rows.size()); }
    // Keeps the rows up to `count` and adds empty ones.
    void SetRowCount(int count);
    void Clear() {
        m_rows.clear();
        m_borderColumn = 0;
    }
    // "" outside the grid.
    QString Cell(int row, int column) const;
    const Row& RowAt(int row) const { return m_rows.at(row - 1); }

    // Cuts the text at its line breaks and puts piece i (from 0) into row start + i + 1 of the
    // half (1 left, 2 right): the part before the first tab into the half's first column, the
    // rest into its second; a piece without a tab stands whole in the first column. The piece
    // after the last line break is not shown. Rows beyond the row count are not filled.
    void FillHalf(int half, const QString& text, int start);

    // The column with the separating border at its right edge; 0 for none.
    int BorderColumn() const { return m_borderColumn; }
    void SetBorderColumn(int column) { m_borderColumn = column; }

    // The number of line breaks of a text: the rows it fills.
    static int LineBreaks(const QString& text) { return int(text.count(QLatin1Char('\n'))); }

private:
    QList<Row> m_rows;
    int m_borderColumn = 0;
};
