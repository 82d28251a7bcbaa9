#pragma once
// The window that the date field drops down: a framed popup holding the month calendar. It
// closes by itself on a click outside; the field decides what closing means for the text.

#include <QFrame>

class CDateTimeMonthCal;

class CDateTimePopup : public QFrame {
    Q_OBJECT
public:
    explicit CDateTimePopup(QWidget* owner);

    CDateTimeMonthCal* Calendar() const { return m_calendar; }

signals:
    // Escape: close and put the old text back.
    void Cancelled();
    // Enter, F4, or a click outside: close keeping the text.
    void Finished();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    CDateTimeMonthCal* m_calendar;
};
