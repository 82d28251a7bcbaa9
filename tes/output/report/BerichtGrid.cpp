/*
 * Keeps the report's texts in a list counted from 0 while callers count rows and columns from 1,
 * so each access checks the range and subtracts one. FillHalf writes only into rows that exist, so
 * SetRowCount has to come first.
 */
#include "BerichtGrid.h"

#include <QStringList>

void CBerichtGrid::SetRowCount(int count) {
    m_rows.resize(qMax(0, count));
}

QString CBerichtGrid::Cell(int row, int column) const {
    if (row < 1 || row > RowCount() || column < 1 || column > Columns)
        return QString();
    return m_rows.at(row - 1)[column - 1];
}

void CBerichtGrid::FillHalf(int half, const QString& text, int start) {
    if (half != 1 && half != 2)
        return;
    const QStringList pieces = text.split(QLatin1Char('\n'));
    // The last piece follows the last line break (or is the whole text): never shown.
    for (int i = 0; i + 1 < pieces.size(); ++i) {
        const int row = start + i + 1;
        if (row < 1 || row > RowCount())
            continue;
        const QString& piece = pieces.at(i);
        Row& cells = m_rows[row - 1];
        // Half 1 starts at index 0, half 2 at 2 * 2 - 2 = 2.
        const int first = 2 * half - 2;
        const qsizetype tab = piece.indexOf(QLatin1Char('\t'));
        if (tab < 0) {
            cells[first] = piece;
            // A refilled row must not keep its old second text.
            cells[first + 1].clear();
        } else {
            cells[first] = piece.left(tab);
            // Later tabs stay in the text: "a\tb\tc" gives "a" and "b\tc".
            cells[first + 1] = piece.mid(tab + 1);
        }
    }
}
