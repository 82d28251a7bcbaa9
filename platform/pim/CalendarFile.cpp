/*
 * Holds one iCalendar tree in memory through libical, and reads, changes and writes events in it.
 * m_pCalendar owns the tree and is set only through Reset, so it is never null between
 * construction and destruction. Load swaps the tree only after a successful parse, and a failed
 * load leaves the previous one in place. Remove and Add change just the tree, and nothing reaches
 * the disk before Save. To replace an event, remove its UID first, because Add does not look for
 * an existing one.
 */
#include "CalendarFile.h"

#include <QFile>
#include <QSaveFile>

#include <libical/ical.h>

namespace CalendarFileLocal {

// The argument list has to end with nullptr, which is how libical finds its end. The calendar
// takes over the properties.
icalcomponent* NewCalendar() {
    return icalcomponent_vanew(ICAL_VCALENDAR_COMPONENT, icalproperty_new_version("2.0"),
                               icalproperty_new_prodid("-//tes//Termine//DE"), nullptr);
}

// Copies the clock fields without conversion. A null zone makes the time floating: 9:00 is written
// as 090000 without a Z and means 9:00 wherever it is read.
icaltimetype Floating(const QDateTime& time) {
    icaltimetype t = icaltime_null_time();
    const QDate d = time.date();
    const QTime clock = time.time();
    t.year = d.year();
    t.month = d.month();
    t.day = d.day();
    t.hour = clock.hour();
    t.minute = clock.minute();
    t.second = clock.second();
    t.is_date = 0;
    t.zone = nullptr;
    return t;
}

// An event without a UID gives an empty string, so Remove with an empty UID matches all such
// events.
QString Uid(icalcomponent* event) {
    const char* uid = icalcomponent_get_uid(event);
    return uid ? QString::fromUtf8(uid) : QString();
}

} // namespace CalendarFileLocal

CCalendarFile::CCalendarFile() {
    Reset(CalendarFileLocal::NewCalendar());
}

CCalendarFile::~CCalendarFile() {
    Reset(nullptr);
}

// Takes ownership of the calendar passed in and frees the one held before, so that one must not be
// passed again.
void CCalendarFile::Reset(icalcomponent* calendar) {
    if (m_pCalendar)
        icalcomponent_free(m_pCalendar);
    m_pCalendar = calendar;
}

bool CCalendarFile::Load(const QString& path, QString* error) {
    QFile file(path);
    if (!file.exists()) {
        Reset(CalendarFileLocal::NewCalendar());
        return true;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return false;
    }
    const QByteArray text = file.readAll();
    // A file with nothing but white space counts as an empty calendar, not as a parse error.
    if (text.trimmed().isEmpty()) {
        Reset(CalendarFileLocal::NewCalendar());
        return true;
    }
    icalcomponent* root = icalparser_parse_string(text.constData());
    // A file of several calendars parses into a root around them: not ours to merge.
    if (!root || icalcomponent_isa(root) != ICAL_VCALENDAR_COMPONENT) {
        // The rejected tree still belongs to this method and would leak otherwise.
        if (root)
            icalcomponent_free(root);
        *error = QStringLiteral("no iCalendar file");
        return false;
    }
    Reset(root);
    return true;
}

bool CCalendarFile::Save(const QString& path, QString* error) const {
    // The _r variant returns a buffer that belongs to the caller, hence the copy into bytes and
    // the explicit release.
    char* text = icalcomponent_as_ical_string_r(m_pCalendar);
    if (!text) {
        *error = QString::fromUtf8(icalerror_strerror(icalerrno));
        return false;
    }
    const QByteArray bytes(text);
    icalmemory_free_buffer(text);
    // Writes to a temporary file that takes the place of the old one at commit. When a step before
    // that fails, the existing calendar stays untouched.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

QList<CCalendarFile::Event> CCalendarFile::Events() const {
    QList<Event> events;
    // The position of the walk is kept inside the calendar component itself, so a second walk over
    // m_pCalendar started within this loop would disturb it.
    for (icalcomponent* c = icalcomponent_get_first_component(m_pCalendar, ICAL_VEVENT_COMPONENT);
         c; c = icalcomponent_get_next_component(m_pCalendar, ICAL_VEVENT_COMPONENT)) {
        // Only the day is kept, as written in the file and without zone conversion; an event
        // without a start gets an invalid date.
        const icaltimetype start = icalcomponent_get_dtstart(c);
        events.append({CalendarFileLocal::Uid(c), icaltime_is_null_time(start)
                                                      ? QDate()
                                                      : QDate(start.year, start.month, start.day)});
    }
    return events;
}

int CCalendarFile::Remove(const QString& uid) {
    // Collected first: removing a component while walking them skips the next one.
    QList<icalcomponent*> doomed;
    for (icalcomponent* c = icalcomponent_get_first_component(m_pCalendar, ICAL_VEVENT_COMPONENT);
         c; c = icalcomponent_get_next_component(m_pCalendar, ICAL_VEVENT_COMPONENT))
        if (CalendarFileLocal::Uid(c) == uid)
            doomed << c;
    for (icalcomponent* c : doomed) {
        // Removing only detaches the event and hands it back, so it has to be freed separately.
        icalcomponent_remove_component(m_pCalendar, c);
        icalcomponent_free(c);
    }
    return int(doomed.size());
}

void CCalendarFile::Add(const CAppointment& a) {
    using namespace CalendarFileLocal;
    // Named variables keep the UTF-8 bytes alive while their constData pointers are in use below.
    const QByteArray uid = a.uid.toUtf8();
    const QByteArray summary = a.summary.toUtf8();
    const QByteArray description = a.description.toUtf8();
    icalcomponent* event = icalcomponent_new(ICAL_VEVENT_COMPONENT);
    icalcomponent_add_property(event, icalproperty_new_uid(uid.constData()));
    icaltimetype stamp = icaltime_current_time_with_zone(icaltimezone_get_utc_timezone());
    if (a.stamp.isValid()) {
        // Floating leaves the zone empty, so UTC has to be set afterwards; otherwise the stamp
        // would be written without its Z, as a local time.
        stamp = Floating(a.stamp.toUTC());
        stamp.zone = icaltimezone_get_utc_timezone();
    }
    icalcomponent_add_property(event, icalproperty_new_dtstamp(stamp));
    icalcomponent_add_property(event, icalproperty_new_dtstart(Floating(a.start)));
    // With 30 minutes this adds 1800 seconds, so a start at 23:45 ends at 0:15 on the next day.
    // The cast comes first so that the product is computed in 64 bits.
    icalcomponent_add_property(
        event, icalproperty_new_dtend(Floating(a.start.addSecs(qint64(a.durationMinutes) * 60))));
    icalcomponent_add_property(event, icalproperty_new_summary(summary.constData()));
    if (!a.description.isEmpty())
        icalcomponent_add_property(event, icalproperty_new_description(description.constData()));

    icaltriggertype trigger;
    // A null time tells libical that the trigger is a duration relative to the start, not a fixed
    // moment.
    trigger.time = icaltime_null_time();
    // Negative means before the start: one minute gives -60 seconds.
    trigger.duration = icaldurationtype_from_int(-a.reminderMinutes * 60);
    icalcomponent* alarm =
        icalcomponent_vanew(ICAL_VALARM_COMPONENT, icalproperty_new_action(ICAL_ACTION_DISPLAY),
                            icalproperty_new_trigger(trigger),
                            icalproperty_new_description(summary.constData()), nullptr);
    // From here the event owns the alarm, and with the next line the calendar owns the event, so
    // neither is freed here.
    icalcomponent_add_component(event, alarm);
    icalcomponent_add_component(m_pCalendar, event);
}
