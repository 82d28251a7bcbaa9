#pragma once
// An iCalendar file as its calendar object: events read with their UID and start, removed by
// UID, added as appointments with a reminder; every other component and property stays as
// read. A missing file reads as an empty calendar; the file is replaced as a whole.

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

struct icalcomponent_impl;

struct CAppointment {
    QString uid;
    QString summary;
    QString description;
    QDateTime start; // local time, written as floating time
    int durationMinutes = 30;
    int reminderMinutes = 1; // a display alarm this long before the start
    QDateTime stamp;         // when it was made (DTSTAMP, UTC); none: now
};

class CCalendarFile {
public:
    CCalendarFile();
    ~CCalendarFile();
    CCalendarFile(const CCalendarFile&) = delete;
    CCalendarFile& operator=(const CCalendarFile&) = delete;

    // False, with the reason in *error, when the file exists but is no calendar.
    bool Load(const QString& path, QString* error);
    bool Save(const QString& path, QString* error) const;

    struct Event {
        QString uid;
        QDate start;
    };
    QList<Event> Events() const;
    // Removes every event of the UID; answers how many.
    int Remove(const QString& uid);
    void Add(const CAppointment& appointment);

private:
    void Reset(icalcomponent_impl* calendar);
    icalcomponent_impl* m_pCalendar = nullptr;
};
