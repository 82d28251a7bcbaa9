/*
 * Turns a label definition's kind, owner, size and layout into the picture number and texts a list
 * row shows. KindIcons draws the pictures once for a list, and ImageOf gives the index into them.
 */
#include "LabelRows.h"

#include <QColor>
#include <QPainter>
#include <QPixmap>

namespace {

// A sheet with labels in a grid, or a continuous strip with feed holes; shared definitions
// blue, the user's own green.
QIcon KindIcon(bool continuous, bool own) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    const QColor ink = own ? QColor(0x2e, 0x7d, 0x32) : QColor(0x1f, 0x5f, 0xa8);
    p.setPen(ink);
    p.setBrush(Qt::white);
    if (continuous) {
        p.drawRect(2, 0, 11, 15);
        // Feed holes down both edges, at y = 2, 6, 10 and 14.
        for (int y = 2; y < 16; y += 4) {
            p.drawPoint(3, y);
            p.drawPoint(12, y);
        }
        p.fillRect(5, 2, 6, 4, ink);
        p.fillRect(5, 9, 6, 4, ink);
    } else {
        p.drawRect(1, 0, 13, 15);
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 2; ++column)
                p.fillRect(3 + column * 5, 2 + row * 4, 4, 3, ink);
    }
    return QIcon(pixmap);
}

} // namespace

namespace LabelRows {

QList<QIcon> KindIcons() {
    // The order must match ImageOf: the user's own continuous label is 1 + 2 = 3, the last entry.
    return {KindIcon(false, false), KindIcon(true, false), KindIcon(false, true),
            KindIcon(true, true)};
}

int ImageOf(bool continuous, bool own) {
    return (continuous ? Continuous : 0) + (own ? Own : 0);
}

QString SizeText(int width, int height) {
    // QString::number ignores the locale, so the decimal separator is a point everywhere: 7050
    // becomes "70.50".
    return QStringLiteral("%1 x %2").arg(QString::number(width * 0.01, 'f', 2),
                                         QString::number(height * 0.01, 'f', 2));
}

QString LayoutText(bool continuous, int columns, int rows) {
    // The row count is ignored for a continuous label.
    return continuous
               ? QStringLiteral("%1/-").arg(columns)
               : QStringLiteral("%1x%2").arg(QString::number(columns), QString::number(rows));
}

} // namespace LabelRows
