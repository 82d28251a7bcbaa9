/*
 * Maps six colour indexes onto the palettes of a Qt calendar and its navigation bar, and limits
 * the dates it offers. Setting and reading go through matching switches: 2 and 3 address the bar,
 * or the calendar itself when no bar is found, and the rest address the calendar. The constructor
 * keeps the limits the widget starts with, which later stand in for invalid dates.
 */
#include "DateTimeMonthCal.h"

#include <QTextCharFormat>

CDateTimeMonthCal::CDateTimeMonthCal(QWidget* parent) : QCalendarWidget(parent) {
    setObjectName(QStringLiteral("DateTimeMonthCal"));
    setGridVisible(false);
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_ownMin = minimumDate();
    m_ownMax = maximumDate();
}

QWidget* CDateTimeMonthCal::TitleBar() const {
    // Found by the object name Qt gives the bar internally, so the result can be null and callers
    // need a fallback.
    return findChild<QWidget*>(QStringLiteral("qt_calendar_navigationbar"));
}

bool CDateTimeMonthCal::SetColor(int index, const QColor& color) {
    if (index < 0 || index > 5)
        return false;
    // An invalid colour changes nothing yet counts as success; false is kept for an index outside
    // 0 to 5.
    if (!color.isValid())
        return true;
    QWidget* target = (index == 2 || index == 3) && TitleBar() ? TitleBar() : this;
    QPalette pal = target->palette();
    switch (index) {
    case 0:
        pal.setColor(QPalette::Window, color);
        setAutoFillBackground(true);
        break;
    case 1: {
        // Weekday formats have their own foreground, by default red at the weekend, which wins
        // over the palette, so all seven are changed.
        for (int day = Qt::Monday; day <= Qt::Sunday; ++day) {
            QTextCharFormat format = weekdayTextFormat(static_cast<Qt::DayOfWeek>(day));
            format.setForeground(color);
            setWeekdayTextFormat(static_cast<Qt::DayOfWeek>(day), format);
        }
        pal.setColor(QPalette::Text, color);
        break;
    }
    case 2:
        pal.setColor(target->backgroundRole(), color);
        break;
    case 3:
        for (QPalette::ColorRole role :
             {QPalette::HighlightedText, QPalette::ButtonText, QPalette::WindowText})
            pal.setColor(role, color);
        break;
    case 4:
        pal.setColor(QPalette::Base, color);
        break;
    case 5:
        // Days outside the month shown are drawn in the disabled text colour.
        pal.setColor(QPalette::Disabled, QPalette::Text, color);
        break;
    }
    target->setPalette(pal);
    return true;
}

QColor CDateTimeMonthCal::Color(int index) const {
    const QWidget* title = TitleBar() ? TitleBar() : this;
    switch (index) {
    case 0:
        return palette().color(QPalette::Window);
    case 1:
        return palette().color(QPalette::Text);
    case 2:
        return title->palette().color(title->backgroundRole());
    case 3:
        return title->palette().color(QPalette::HighlightedText);
    case 4:
        return palette().color(QPalette::Base);
    case 5:
        return palette().color(QPalette::Disabled, QPalette::Text);
    default:
        return QColor();
    }
}

void CDateTimeMonthCal::SetLimits(const QDate& min, const QDate& max) {
    // Each end falls back separately: an invalid min with a valid max resets just the lower limit.
    setDateRange(min.isValid() ? min : m_ownMin, max.isValid() ? max : m_ownMax);
}
