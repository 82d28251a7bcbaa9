#include "TesGroupBox.h"

#include <QPainter>
#include <QStyle>
#include <qdrawutil.h>

namespace {
constexpr int kTextFlags = Qt::TextShowMnemonic | Qt::TextSingleLine;
}

int CTesGroupBox::FrameTop() const {
    // The title's cell starts at the top of the box; the line runs through the middle of its
    // capitals.
    const QFontMetrics fm = fontMetrics();
    return qMax(0, fm.ascent() - (fm.capHeight() + 1) / 2);
}

QRect CTesGroupBox::TitleRect() const {
    if (title().isEmpty())
        return QRect();
    const QFontMetrics fm = fontMetrics();
    // The title starts about a character in from the frame, with half a space of air on each
    // side where the line is left out.
    const int indent = qMax(2, fm.averageCharWidth());
    const int pad = qMax(1, fm.horizontalAdvance(QLatin1Char(' ')) / 2);
    const int room = width() - 2 * indent;
    if (room <= 2 * pad)
        return QRect();
    const int textWidth = qMin(fm.size(kTextFlags, title()).width() + 2 * pad, room);
    int left = indent;
    const Qt::Alignment h = QStyle::visualAlignment(layoutDirection(), alignment());
    if (h & Qt::AlignHCenter)
        left = (width() - textWidth) / 2;
    else if (h & Qt::AlignRight)
        left = width() - indent - textWidth;
    return QRect(left, 0, textWidth, fm.height());
}

void CTesGroupBox::paintEvent(QPaintEvent* event) {
    if (isCheckable()) { // the templates have none; the style knows how to draw its box
        QGroupBox::paintEvent(event);
        return;
    }
    QPainter p(this);
    const int top = FrameTop();
    const QRect title = TitleRect();
    const QRect frame(0, top, width(), height() - top);
    if (title.isValid()) {
        p.save();
        p.setClipRegion(QRegion(rect()).subtracted(QRegion(title)));
    }
    // Etched, as the template's etched frames (QFrame::Box | QFrame::Sunken).
    qDrawShadeRect(&p, frame, palette(), true, 1, 0);
    if (title.isValid()) {
        p.restore();
        const int pad = qMax(1, fontMetrics().horizontalAdvance(QLatin1Char(' ')) / 2);
        style()->drawItemText(&p, title.adjusted(pad, 0, -pad, 0),
                              Qt::AlignLeft | Qt::AlignTop | kTextFlags, palette(), isEnabled(),
                              this->title(), QPalette::WindowText);
    }
}
