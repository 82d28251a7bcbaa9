/*
 * Sends a mail by piping it into a mail program on the same machine. Connect merely checks that
 * the program can be found; Send looks it up again, so it needs no earlier Connect. Send composes
 * the message, starts the program, writes to its standard input and turns its exit into the
 * result. The calls block until the program ends or a time limit passes.
 */
#include "LocalMailTransport.h"

#include "MailComposer.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

// The program gives one exit code for the whole mail, so the recipients share one verdict. Call
// this after error and text are set, since both are copied from the result.
void MarkAllLocal(CMailResult* result) {
    for (CMailRecipientResult& r : result->recipients) {
        r.accepted = result->Ok();
        r.error = result->Ok() ? QString() : result->text;
    }
}

} // namespace

CLocalMailTransport::CLocalMailTransport(const QString& program, int timeoutSeconds)
    : m_program(program), m_timeoutSeconds(timeoutSeconds) {}

// An empty string means not found. A name with a slash is taken as a path and not searched for.
QString CLocalMailTransport::ProgramPath() const {
    if (m_program.contains('/')) {
        const QFileInfo file(m_program);
        return file.isFile() && file.isExecutable() ? file.absoluteFilePath() : QString();
    }
    if (m_program.isEmpty())
        return {};
    const QString found = QStandardPaths::findExecutable(m_program);
    if (!found.isEmpty())
        return found;
    // Mail programs often lie in directories that are not in an ordinary user's PATH.
    return QStandardPaths::findExecutable(
        m_program, {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/lib")});
}

bool CLocalMailTransport::Connect(CMailResult* result) {
    CMailResult local;
    CMailResult& r = result ? *result : local;
    r = CMailResult();
    if (!ProgramPath().isEmpty())
        return true;
    r.error = CMailResult::Connect;
    r.text = QStringLiteral("No local mail transport \"%1\" was found").arg(m_program);
    return false;
}

bool CLocalMailTransport::Send(const CMailMessage& message, CMailResult* result) {
    CMailResult local;
    CMailResult& r = result ? *result : local;
    QByteArray from;
    QList<QByteArray> recipients;
    if (!CMailComposer::Envelope(message, &from, &recipients, &r))
        return false;
    QByteArray data;
    QString error;
    // With -t the program takes the recipients from the headers, so Bcc must be in the data, or
    // the blind recipients would get nothing.
    if (!CMailComposer::Compose(message, &data, &error, CMailComposer::WithBcc)) {
        r.error = CMailResult::InvalidMessage;
        r.text = error;
        MarkAllLocal(&r);
        return false;
    }
    const QString program = ProgramPath();
    if (program.isEmpty()) {
        Connect(&r);
        MarkAllLocal(&r);
        return false;
    }

    // An argument list, no shell: nothing of the message reaches a command line.
    QProcess process;
    process.setProgram(program);
    // -i keeps a line with a single dot from ending the message early.
    process.setArguments({QStringLiteral("-t"), QStringLiteral("-i")});
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start();
    // The limit holds for each wait separately: with 30 seconds, start, run and the wait after a
    // kill may take 90 together.
    const int timeoutMs = m_timeoutSeconds * 1000;
    if (!process.waitForStarted(timeoutMs)) {
        r.error = CMailResult::Transport;
        r.text = QStringLiteral("The local mail transport %1 could not be started: %2")
                     .arg(program, process.errorString());
        MarkAllLocal(&r);
        return false;
    }
    const bool written = process.write(data) == data.size();
    // The program reads until the end of its input; without this it would wait until the time
    // limit.
    process.closeWriteChannel();
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(timeoutMs);
        r.error = CMailResult::Transport;
        r.text = QStringLiteral("The local mail transport %1 did not finish").arg(program);
        MarkAllLocal(&r);
        return false;
    }
    const QString complaint =
        CMailAddress::Clean(QString::fromLocal8Bit(process.readAllStandardError()).left(500));
    r.transportCode = process.exitCode();
    if (process.exitStatus() != QProcess::NormalExit) {
        r.error = CMailResult::Transport;
        r.text = QStringLiteral("The local mail transport %1 ended abnormally").arg(program);
    } else if (process.exitCode() != 0) {
        r.error = CMailResult::Transport;
        // The three-argument form fills all places in one pass, so a "%1" in the complaint stays
        // text.
        r.text = QStringLiteral("The local mail transport %1 ended with status %2%3")
                     .arg(program, QString::number(process.exitCode()),
                          complaint.isEmpty() ? QString() : QStringLiteral(": ") + complaint);
    } else if (!written) {
        // Even exit status 0 is a failure when the message was not accepted whole for writing.
        r.error = CMailResult::Transport;
        r.text = QStringLiteral("The message could not be handed to %1").arg(program);
    }
    MarkAllLocal(&r);
    return r.Ok();
}
