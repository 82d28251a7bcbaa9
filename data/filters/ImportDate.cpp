/*
 * Turns date texts into fixed-width digit strings, which sort by time as plain text. Both public
 * functions leave it to Read to accept or refuse the text and differ only in printing the time.
 */
#include "filters/ImportDate.h"

#include <QDate>
#include <QRegularExpression>
#include <QTime>

namespace {

bool Read(const QString& text, QDate* date, QTime* time) {
    static const QRegularExpression form(
        QStringLiteral("^(?:(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4})|(\\d{4})-(\\d{2})-(\\d{2}))"
                       "(?: +(\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?$"));
    const QRegularExpressionMatch m = form.match(text.trimmed());
    // A group that took no part has length 0 and converts to 0: "3.4.2021 7:05" has no seconds and
    // gives 20210403070500.
    if (!m.hasMatch())
        return false;
    *date = m.capturedLength(3)
                ? QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt())
                : QDate(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    *time = m.capturedLength(7)
                ? QTime(m.captured(7).toInt(), m.captured(8).toInt(), m.captured(9).toInt())
                : QTime(0, 0);
    // The pattern limits only digit counts; this refuses 31.2.2024 or 25:00.
    return date->isValid() && time->isValid();
}

} // namespace

QString ImportDate::Date(const QString& text) {
    QDate date;
    QTime time;
    return Read(text, &date, &time) ? date.toString(QStringLiteral("yyyyMMdd")) : QString();
}

QString ImportDate::Stamp(const QString& text) {
    QDate date;
    QTime time;
    return Read(text, &date, &time)
               ? date.toString(QStringLiteral("yyyyMMdd")) + time.toString(QStringLiteral("HHmmss"))
               : QString();
}
