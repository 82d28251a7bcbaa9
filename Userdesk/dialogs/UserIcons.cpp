/*
 * Paints the icon in code on a transparent 16 by 16 pixmap: first the person, then the mark over
 * his lower right, where it covers part of the body. The order of drawing therefore matters.
 */
#include "UserIcons.h"

#include <QPainter>
#include <QPixmap>

QIcon UserListIcon(UserIconMark mark) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 110, 140));
    p.drawEllipse(QRectF(4, 1, 6, 6));
    p.drawRoundedRect(QRectF(2, 8, 10, 7), 3, 3);
    switch (mark) {
    case UserIconMark::None:
        break;
    case UserIconMark::Globe:
        p.setBrush(QColor(40, 130, 210));
        p.setPen(QPen(Qt::white, 0.8));
        p.drawEllipse(QRectF(8, 8, 8, 8));
        p.drawLine(QPointF(8, 12), QPointF(16, 12));
        p.drawEllipse(QRectF(10.5, 8, 3, 8));
        break;
    case UserIconMark::Portable:
        // A screen above a keyboard.
        p.setBrush(QColor(60, 60, 60));
        p.drawRect(QRectF(9, 7, 6, 5));
        // Inset by one unit on each side of the dark rectangle, which leaves a frame around the
        // lighter screen.
        p.setBrush(QColor(120, 190, 240));
        p.drawRect(QRectF(10, 8, 4, 3));
        p.setBrush(QColor(60, 60, 60));
        p.drawRect(QRectF(8, 12, 8, 2));
        break;
    }
    return QIcon(pixmap);
}
