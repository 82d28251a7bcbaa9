#include "RecordingCommand.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

RecordingCommand::RecordingCommand(const QString& folder)
    : m_report(folder + QStringLiteral("/arguments.txt")) {
    const QString path = folder + QStringLiteral("/record-arguments");
    QFile script(path);
    // Written to a side file and renamed, so that a run never sees half a report.
    const QByteArray text = "#!/bin/sh\n"
                            "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" +
                            QFile::encodeName(m_report) + ".part\"\n" + "mv \"" +
                            QFile::encodeName(m_report) + ".part\" \"" +
                            QFile::encodeName(m_report) + "\"\n";
    if (!script.open(QIODevice::WriteOnly) || script.write(text) != text.size())
        return;
    script.close();
    if (script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        m_path = path;
}

QStringList RecordingCommand::Arguments(int waitMs) const {
    const QDeadlineTimer deadline(waitMs);
    while (!QFile::exists(m_report) && !deadline.hasExpired())
        QThread::msleep(20);
    QFile report(m_report);
    if (!report.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(report.readAll()).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}
