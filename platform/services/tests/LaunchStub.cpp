// A stand-in for a program of the system, started by the launcher test: it writes what it
// received (arguments, the password line on standard input, its pid) to the file named by
// TES_STUB_REPORT, then waits as a running instance to be brought forward.

#include "InstanceServer.h"
#include "StdinReader.h"
#include "TestWait.h"

#include <QCoreApplication>
#include <QFile>
#include <QTimer>

#include <unistd.h>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QFile report(qEnvironmentVariable("TES_STUB_REPORT"));
    if (!report.open(QIODevice::Append | QIODevice::Text))
        return 2;
    auto line = [&](const QString& text) {
        report.write(text.toUtf8() + '\n');
        report.flush();
    };

    const QString password = CStdinReader().ReadLine(2000);
    for (const QString& argument : app.arguments().mid(1))
        line("arg:" + argument);
    line("password:" + password);
    line(QStringLiteral("pid:%1").arg(getpid()));

    CInstanceServer server([&] { line("raised"); });
    line(server.Listen() ? "listening" : "not listening");
    // Ends by itself should the test not end it.
    QTimer::singleShot(TestWait::Limit(30000), &app, &QCoreApplication::quit);
    return app.exec();
}
