/*
 * Appends tab-separated event lines to a file through a raw descriptor and parses such files back
 * into entries. Write stamps each line with the wall clock and flattens its text to one field,
 * which lets Read split on line breaks and tabs alone. If the file did not open, the descriptor
 * stays negative and Write does nothing.
 */
#include "LoadJournal.h"

#include "FileDescriptor.h"

#include <QDateTime>
#include <QFile>

#include <fcntl.h>
#include <unistd.h>

LoadJournal::LoadJournal(const QString& path) {
    m_fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC,
                  0644);
}

LoadJournal::~LoadJournal() {
    if (m_fd >= 0)
        ::close(m_fd);
}

qint64 LoadJournal::Now() {
    return QDateTime::currentMSecsSinceEpoch();
}

QString LoadJournal::OneField(const QString& text) {
    QString field = text;
    for (QChar& c : field)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            c = QLatin1Char(' ');
    return field;
}

// Only the text goes through OneField, so an event name must not contain a tab or line break
// itself.
void LoadJournal::Write(const QString& event, long tesNr, long value, const QString& text) {
    if (m_fd < 0)
        return;
    const QByteArray line =
        (QString::number(Now()) + QLatin1Char('\t') + event + QLatin1Char('\t') +
         QString::number(tesNr) + QLatin1Char('\t') + QString::number(value) + QLatin1Char('\t') +
         OneField(text).left(2000) + QLatin1Char('\n'))
            .toUtf8();
    // A line this short lands in one write in a file opened for appending.
    FileDescriptor::WriteAll(m_fd, line.constData(), size_t(line.size()));
}

QList<JournalEntry> LoadJournal::Read(const QString& path) {
    QList<JournalEntry> entries;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return entries;
    const QByteArray all = file.readAll();
    const QList<QByteArray> lines = all.split('\n');
    // The part behind the last line break is a line a kill cut short.
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        const QStringList fields = QString::fromUtf8(lines[i]).split(QLatin1Char('\t'));
        // A line with too few fields is skipped, while a number that does not parse is kept as 0.
        if (fields.size() < 5)
            continue;
        entries << JournalEntry{fields[0].toLongLong(), fields[1], fields[2].toLong(),
                                fields[3].toLong(), fields[4]};
    }
    return entries;
}
