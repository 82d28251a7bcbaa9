#include "DateTimePopup.h"

#include "DateTimeMonthCal.h"

#include <QKeyEvent>
#include <QVBoxLayout>

CDateTimePopup::CDateTimePopup(QWidget* owner)
    : QFrame(owner, Qt::Popup), m_calendar(new CDateTimeMonthCal(this)) {
    setObjectName(QStringLiteral("DateTimePopup"));
    setFrameStyle(QFrame::Box | QFrame::Plain);
    // A click on the drop button while open only closes the calendar.
    setAttribute(Qt::WA_NoMouseReplay);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(m_calendar);
    m_calendar->setFocus();
    adjustSize();
}

void CDateTimePopup::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape:
        emit Cancelled();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F4:
        emit Finished();
        return;
    default:
        QFrame::keyPressEvent(event);
    }
}

void CDateTimePopup::closeEvent(QCloseEvent* event) {
    // A click outside closes a popup without asking it; the owner keeps the text then.
    QFrame::closeEvent(event);
    emit Finished();
}
