#pragma once
// Draws the report grid with any painter: the report view's cells on screen, and whole pages on
// a printer, a PDF file or the print preview. A page holds RowsPerPage rows of the grid in four
// equal columns across the printable width and the page number below them; a half whose second
// column is empty lets its first column's text run across both.

#include "BerichtGrid.h"

#include <QFont>
#include <QRectF>

class QPagedPaintDevice;
class QPaintDevice;
class QPainter;

class CBerichtRenderer {
public:
    explicit CBerichtRenderer(const QFont& font = QFont());

    const QFont& Font() const { return m_font; }
    void SetFont(const QFont& font) { m_font = font; }

    // The font as it is drawn on the device, and the height of a row there, in its pixels.
    QFont FontOn(const QPaintDevice* device) const;
    qreal RowHeight(QPaintDevice* device) const;
    // The rows that fit on one page of the device above the page number; at least 1.
    int RowsPerPage(QPagedPaintDevice& device) const;
    // The pages the grid takes on the device.
    int PageCount(const CBerichtGrid& grid, QPagedPaintDevice& device) const;

    // Prints every row of the grid on pages of the device; false when no painter could be
    // started on it.
    bool Print(const CBerichtGrid& grid, QPagedPaintDevice& device) const;
    // One page: `rows` rows from `firstRow` (from 1) in `area`, the page number below.
    void PaintPage(QPainter& painter, const CBerichtGrid& grid, int firstRow, int rows,
                   const QRectF& area, int page, int pages) const;

    // The text of one cell in its rectangle, a padding inside. On screen a text too long is cut
    // at the edge (the user widens the column); on paper, where nobody can, `fit` draws it
    // smaller until it fits, down to half the size. The report view's cells are drawn by this.
    static void PaintCellText(QPainter& painter, const QRectF& cell, const QString& text,
                              bool fit = false);
    // The separating border at the right edge of a cell.
    static void PaintBorder(QPainter& painter, const QRectF& cell);
    // The text of column c (from 1) runs across its half: it is a half's first column, holds a
    // text and the half's second column is empty.
    static bool Spans(const CBerichtGrid::Row& row, int column);

private:
    QFont m_font;
};
