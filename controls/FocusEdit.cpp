#include "FocusEdit.h"

#include "FocusFrame.h"

#include <QFocusEvent>

CFocusEdit::CFocusEdit(QWidget* parent) : QLineEdit(parent) {}

QColor CFocusEdit::FrameColor() {
    return QColor(255, 0, 0);
}

void CFocusEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    update();
}

// The pointer is left where it is: the toolkit never hides it while typing, so there is
// nothing to bring back by nudging it.
void CFocusEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    update();
}

void CFocusEdit::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    if (hasFocus())
        FocusFrame::Draw(this, FrameColor());
}
