#pragma once
// The month calendar of the date field's popup, with the six colours the field can set:
// background, text, title background, title text, month background and the days of the
// neighbouring months.

#include <QCalendarWidget>

class CDateTimeMonthCal : public QCalendarWidget {
    Q_OBJECT
public:
    explicit CDateTimeMonthCal(QWidget* parent = nullptr);

    // index 0 to 5 as the field's MCSC_ values; false for another index.
    bool SetColor(int index, const QColor& color);
    QColor Color(int index) const;

    // The range; an invalid date gives back the calendar's own limit.
    void SetLimits(const QDate& min, const QDate& max);

private:
    QWidget* TitleBar() const;

    QDate m_ownMin;
    QDate m_ownMax;
};
