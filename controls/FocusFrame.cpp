#include "FocusFrame.h"

#include <QPainter>
#include <QWidget>

namespace FocusFrame {

// Twice the thin one-pixel window border.
int Width(const QWidget*) {
    return 2;
}

void Draw(QWidget* widget, const QColor& color) {
    QPainter painter(widget);
    const int w = Width(widget);
    QPen pen(color, w);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // The pen is centred on the line: move it in by half its width to stay inside.
    painter.drawRect(QRectF(widget->rect()).adjusted(w / 2.0, w / 2.0, -w / 2.0, -w / 2.0));
}

} // namespace FocusFrame
