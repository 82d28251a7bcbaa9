#include "BerichtRenderer.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

namespace BerichtRendererLocal {

// Space between a cell's edge and its text, as a share of the row height.
constexpr qreal kPaddingShare = 0.25;
// Rows as tall as the font's line spacing and a little more.
constexpr qreal kRowSpacing = 1.25;
// A printed text too long for its cell is drawn at no less than this share of its size.
constexpr qreal kSmallestFit = 0.5;
// The stored fonts count their pixels at this resolution, as the screen does.
constexpr qreal kScreenDpi = 96.0;

// Printers, PDF files and the print preview are paged; the screen is not.
bool IsPaper(const QPaintDevice* device) {
    return dynamic_cast<const QPagedPaintDevice*>(device) != nullptr;
}

} // namespace BerichtRendererLocal

using namespace BerichtRendererLocal;

CBerichtRenderer::CBerichtRenderer(const QFont& font) : m_font(font) {}

QFont CBerichtRenderer::FontOn(const QPaintDevice* device) const {
    QFont font(m_font);
    // On paper a font given in screen pixels keeps its size in inches, not in the device's
    // far smaller pixels.
    if (IsPaper(device) && font.pixelSize() > 0)
        font.setPixelSize(qMax(1, qRound(font.pixelSize() * device->logicalDpiY() / kScreenDpi)));
    return font;
}

qreal CBerichtRenderer::RowHeight(QPaintDevice* device) const {
    return QFontMetricsF(FontOn(device), device).lineSpacing() * kRowSpacing;
}

int CBerichtRenderer::RowsPerPage(QPagedPaintDevice& device) const {
    const qreal row = RowHeight(&device);
    // One row's height stays free for the page number.
    const int rows = int((device.height() - row) / row);
    return qMax(1, rows);
}

int CBerichtRenderer::PageCount(const CBerichtGrid& grid, QPagedPaintDevice& device) const {
    const int perPage = RowsPerPage(device);
    return qMax(1, (grid.RowCount() + perPage - 1) / perPage);
}

bool CBerichtRenderer::Print(const CBerichtGrid& grid, QPagedPaintDevice& device) const {
    const int perPage = RowsPerPage(device);
    const int pages = PageCount(grid, device);
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const QRectF area(0, 0, device.width(), device.height());
    for (int page = 1; page <= pages; ++page) {
        if (page > 1)
            device.newPage();
        PaintPage(painter, grid, (page - 1) * perPage + 1, perPage, area, page, pages);
    }
    return painter.end();
}

void CBerichtRenderer::PaintPage(QPainter& painter, const CBerichtGrid& grid, int firstRow,
                                 int rows, const QRectF& area, int page, int pages) const {
    painter.save();
    painter.setFont(FontOn(painter.device()));
    painter.setPen(Qt::black);
    const qreal rowHeight = RowHeight(painter.device());
    const qreal columnWidth = area.width() / qreal(CBerichtGrid::Columns);
    const int lastRow = qMin(grid.RowCount(), firstRow + rows - 1);
    for (int r = firstRow; r <= lastRow; ++r) {
        const CBerichtGrid::Row& row = grid.RowAt(r);
        const qreal top = area.top() + (r - firstRow) * rowHeight;
        for (int c = 1; c <= CBerichtGrid::Columns; ++c) {
            const QRectF cell(area.left() + (c - 1) * columnWidth, top, columnWidth, rowHeight);
            if (c == grid.BorderColumn())
                PaintBorder(painter, cell);
            if (row[c - 1].isEmpty())
                continue;
            PaintCellText(painter, Spans(row, c) ? cell.adjusted(0, 0, columnWidth, 0) : cell,
                          row[c - 1], true);
        }
    }
    const QRectF footer(area.left(), area.bottom() - rowHeight, area.width(), rowHeight);
    painter.drawText(footer, Qt::AlignCenter | Qt::TextSingleLine,
                     QStringLiteral("%1 / %2").arg(QString::number(page), QString::number(pages)));
    painter.restore();
}

void CBerichtRenderer::PaintCellText(QPainter& painter, const QRectF& cell, const QString& text,
                                     bool fit) {
    const qreal padding = cell.height() * kPaddingShare;
    const QRectF inner = cell.adjusted(padding, 0, -padding, 0);
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextExpandTabs;
    const qreal needed = QFontMetricsF(painter.font(), painter.device()).horizontalAdvance(text);
    if (!fit || needed <= inner.width() || inner.width() <= 0) {
        painter.drawText(inner, flags, text);
        return;
    }
    painter.save();
    QFont smaller = painter.font();
    const qreal factor = qMax(kSmallestFit, inner.width() / needed);
    if (smaller.pointSizeF() > 0)
        smaller.setPointSizeF(smaller.pointSizeF() * factor);
    else
        smaller.setPixelSize(qMax(1, int(smaller.pixelSize() * factor)));
    painter.setFont(smaller);
    painter.drawText(inner, flags, text);
    painter.restore();
}

void CBerichtRenderer::PaintBorder(QPainter& painter, const QRectF& cell) {
    painter.save();
    painter.setPen(QPen(Qt::darkGray, 0));
    painter.drawLine(cell.topRight(), cell.bottomRight());
    painter.restore();
}

bool CBerichtRenderer::Spans(const CBerichtGrid::Row& row, int column) {
    return column % 2 == 1 && column < CBerichtGrid::Columns && !row[column - 1].isEmpty() &&
           row[column].isEmpty();
}
