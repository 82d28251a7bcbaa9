#pragma once
// Another program of the desktop calling the main program over the session bus: gdbus, or any
// client program, run to its end. While it runs, the test's own event loop goes on, so that a
// document inside the test can answer it.

#include "AutomationBus.h"
#include "TestWait.h"

#include <QEventLoop>
#include <QProcess>
#include <QStringList>
#include <QTimer>

struct BusClientRun {
    int exitCode = -1;
    QString out;
    QString err;
};

inline BusClientRun RunBusClient(const QString& program, const QStringList& arguments,
                                 int timeoutMs = 60000) {
    QProcess process;
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(TestWait::Limit(timeoutMs), &loop, &QEventLoop::quit);
    process.start(program, arguments);
    if (process.state() != QProcess::NotRunning)
        loop.exec();
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(TestWait::Limit(5000));
    }
    BusClientRun run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    run.err = QString::fromUtf8(process.readAllStandardError()).trimmed();
    return run;
}

// gdbus call on the document's object: the method of the document's interface (or one given
// with its interface) and its arguments as gdbus reads them. The answer as gdbus prints it, or
// "error: ..." when the call failed.
inline QString GdbusCall(const QString& method, const QStringList& arguments = {}) {
    const QString member = method.contains(QLatin1Char('.'))
                               ? method
                               : QStringLiteral(TES_AUTOMATION_INTERFACE ".") + method;
    QStringList command = {
        QStringLiteral("call"),          QStringLiteral("--session"),
        QStringLiteral("--dest"),        QStringLiteral(TES_AUTOMATION_SERVICE),
        QStringLiteral("--object-path"), QStringLiteral(TES_AUTOMATION_PATH),
        QStringLiteral("--timeout"),     QString::number(TestWait::Limit(60000) / 1000),
        QStringLiteral("--method"),      member};
    command << arguments;
    const BusClientRun run = RunBusClient(QStringLiteral("gdbus"), command);
    return run.exitCode == 0 ? run.out : QStringLiteral("error: ") + run.err;
}

// dbus-send on the document's object: the arguments typed as dbus-send writes them
// ("uint64:5", "variant:int32:5"), so that a value of any bus type reaches a method by name. The
// answer's values as dbus-send prints them, one a line, or "error: NAME: TEXT".
inline QString DbusSend(const QString& method, const QStringList& arguments = {}) {
    const QString member = method.contains(QLatin1Char('.'))
                               ? method
                               : QStringLiteral(TES_AUTOMATION_INTERFACE ".") + method;
    QStringList command = {QStringLiteral("--session"), QStringLiteral("--print-reply"),
                           QStringLiteral("--dest=" TES_AUTOMATION_SERVICE),
                           QStringLiteral(TES_AUTOMATION_PATH), member};
    command << arguments;
    const BusClientRun run = RunBusClient(QStringLiteral("dbus-send"), command);
    if (run.exitCode != 0)
        return QStringLiteral("error: ") + run.err.mid(run.err.indexOf(QLatin1Char(' ')) + 1);
    QStringList values = run.out.split(QLatin1Char('\n'));
    values.removeFirst(); // the "method return ..." line
    for (QString& value : values)
        value = value.trimmed();
    return values.join(QLatin1Char('\n'));
}

// Whether something holds the document's name on the bus.
inline bool DocumentOnBus() {
    const BusClientRun run =
        RunBusClient(QStringLiteral("gdbus"),
                     {QStringLiteral("call"), QStringLiteral("--session"), QStringLiteral("--dest"),
                      QStringLiteral("org.freedesktop.DBus"), QStringLiteral("--object-path"),
                      QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("--method"),
                      QStringLiteral("org.freedesktop.DBus.NameHasOwner"),
                      QStringLiteral(TES_AUTOMATION_SERVICE)});
    return run.out == QLatin1String("(true,)");
}
