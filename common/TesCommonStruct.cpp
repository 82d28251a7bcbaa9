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

QString Now() {
    return QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}

QString Compact() {
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
}

QString UserLog() {
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd HH:mm:ss"));
}

QString Shown(const QString& stamp) {
    if (stamp.size() != 14)
        return stamp;
    return QStringLiteral("%1.%2.%3 %4:%5:%6")
        .arg(stamp.mid(6, 2), stamp.mid(4, 2), stamp.left(4), stamp.mid(8, 2), stamp.mid(10, 2),
             stamp.mid(12, 2));
}

} // namespace TimeStamp
