#include "program/StatusPane.h"

CStatusPane::CStatusPane(int width, QWidget* parent) : QLabel(parent), m_width(width) {
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

CStatusPane::~CStatusPane() = default;

QSize CStatusPane::sizeHint() const {
    QSize size = QLabel::sizeHint();
    // The desktop's font may be wider than the one the widths were made for: the text wins.
    size.setWidth(qMax(size.width(), m_width));
    return size;
}

QSize CStatusPane::minimumSizeHint() const {
    QSize size = QLabel::minimumSizeHint();
    size.setWidth(0);
    return size;
}
