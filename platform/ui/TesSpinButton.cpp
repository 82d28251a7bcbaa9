#include "TesSpinButton.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

CTesSpinButton::CTesSpinButton(bool horizontal, bool wrap, QWidget* parent)
    : QWidget(parent), m_horizontal(horizontal), m_wrap(wrap), m_up(new QToolButton(this)),
      m_down(new QToolButton(this)) {
    m_up->setArrowType(horizontal ? Qt::RightArrow : Qt::UpArrow);
    m_down->setArrowType(horizontal ? Qt::LeftArrow : Qt::DownArrow);
    for (QToolButton* b : {m_up, m_down}) {
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
    }
    connect(m_up, &QToolButton::clicked, this, [this] { Step(1); });
    connect(m_down, &QToolButton::clicked, this, [this] { Step(-1); });
}

void CTesSpinButton::SetRange(int lower, int upper) {
    m_lower = lower;
    m_upper = upper;
    SetPos(m_pos);
}

int CTesSpinButton::GetPos() const {
    // A buddy that shows a number is the position's truth: the user may have typed into it.
    if (m_buddy && m_setBuddyInt) {
        bool ok = false;
        const int v = m_buddy->text().trimmed().toInt(&ok);
        if (ok)
            return v;
    }
    return m_pos;
}

int CTesSpinButton::SetPos(int pos) {
    const int previous = m_pos;
    const int lo = qMin(m_lower, m_upper);
    const int hi = qMax(m_lower, m_upper);
    m_pos = qBound(lo, pos, hi);
    UpdateBuddy();
    return previous;
}

void CTesSpinButton::SetBuddy(QLineEdit* buddy, bool setBuddyInt, bool arrowKeys) {
    if (m_buddy)
        m_buddy->removeEventFilter(this);
    m_buddy = buddy;
    m_buddyObject = buddy;
    m_setBuddyInt = setBuddyInt;
    if (m_buddy && arrowKeys)
        m_buddy->installEventFilter(this);
    UpdateBuddy();
}

void CTesSpinButton::Step(int delta) {
    // The range may run downwards (lower > upper); "up" then counts down.
    const int dir = m_upper >= m_lower ? delta : -delta;
    const int lo = qMin(m_lower, m_upper);
    const int hi = qMax(m_lower, m_upper);
    int next = GetPos() + dir;
    if (next > hi)
        next = m_wrap ? lo : hi;
    if (next < lo)
        next = m_wrap ? hi : lo;
    if (next == m_pos && next == GetPos())
        return;
    m_pos = next;
    UpdateBuddy();
    emit positionChanged(m_pos);
}

bool CTesSpinButton::eventFilter(QObject* watched, QEvent* event) {
    // Compared as objects: the buddy may be in the middle of its destruction.
    if (watched == m_buddyObject && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            Step(key == Qt::Key_Up ? 1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CTesSpinButton::resizeEvent(QResizeEvent*) {
    const int w = width();
    const int h = height();
    if (m_horizontal) {
        m_down->setGeometry(0, 0, w / 2, h);
        m_up->setGeometry(w / 2, 0, w - w / 2, h);
    } else {
        m_up->setGeometry(0, 0, w, h / 2);
        m_down->setGeometry(0, h / 2, w, h - h / 2);
    }
}

void CTesSpinButton::UpdateBuddy() {
    if (m_buddy && m_setBuddyInt)
        m_buddy->setText(QString::number(m_pos));
}
