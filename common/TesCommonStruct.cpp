#include "TesCommonStruct.h"

#include <QDateTime>

QString& StripBlank(QString& text) {
    if (text.size() == 1 && text.at(0) == QLatin1Char(' '))
        text.clear();
    return text;
}

QString StripBlanked(const QString& text) {
    QString copy = text;
    return StripBlank(copy);
}

QString CleanText(const QString& text) {
    QString clean = text;
    if (const qsizetype zero = clean.indexOf(QChar(0)); zero >= 0)
        clean.truncate(zero);
    return StripBlank(clean);
}

QString SQLQuote(const QString& text, bool escapeBackslash) {
    QString quoted = CleanText(text);
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    if (escapeBackslash)
        quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return quoted;
}

namespace TimeStamp {

namespace {

// The local time costs a look at the time zone at every call (glibc reads the zone file
// again); a stamp changes once a second, so each form is made once a second and thread.
struct Second {
    qint64 second = -1;
    QString text;
};

QString Formatted(Second& cache, QLatin1String format) {
    const qint64 second = QDateTime::currentSecsSinceEpoch();
    if (second != cache.second) {
        cache.text = QDateTime::fromSecsSinceEpoch(second).toString(format);
        cache.second = second;
    }
    return cache.text;
}

} // namespace

QString Now() {
    thread_local Second cache;
    return Formatted(cache, QLatin1String("dd.MM.yyyy HH:mm:ss"));
}

QString Compact() {
    thread_local Second cache;
    return Formatted(cache, QLatin1String("yyyyMMddHHmmss"));
}

QString UserLog() {
    thread_local Second cache;
    return Formatted(cache, QLatin1String("yyyyMMdd HH:mm:ss"));
}

QString Shown(const QString& stamp) {
    // The user log's "yyyyMMdd HH:mm:ss" is the compact stamp with a blank and colons.
    QString compact = stamp;
    if (stamp.size() == 17 && stamp.at(8) == QLatin1Char(' ') && stamp.at(11) == QLatin1Char(':') &&
        stamp.at(14) == QLatin1Char(':'))
        compact = stamp.left(8) + stamp.mid(9, 2) + stamp.mid(12, 2) + stamp.mid(15, 2);
    if (compact.size() != 14)
        return stamp;
    return QStringLiteral("%1.%2.%3 %4:%5:%6")
        .arg(compact.mid(6, 2), compact.mid(4, 2), compact.left(4), compact.mid(8, 2),
             compact.mid(10, 2), compact.mid(12, 2));
}

} // namespace TimeStamp
