#pragma once
// One of the built programs started as a shortcut or another program starts it: beside the
// test, headless, in a home of its own, with the start string as its arguments and the
// password on its standard input. It is ended when the object goes, or by a signal.

#include "TestWait.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>

#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <signal.h>

class RealProgram {
public:
    RealProgram(const QString& program, const QStringList& arguments, const QString& password) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        m_process.setProcessEnvironment(environment);
        m_process.start(QDir(QCoreApplication::applicationDirPath()).filePath(program), arguments);
        m_started = m_process.waitForStarted(TestWait::Limit(10000));
        if (!m_started)
            return;
        m_process.write((password + '\n').toUtf8());
        // Without an event loop the data leaves only while we wait for it.
        m_started = m_process.waitForBytesWritten(TestWait::Limit(5000));
        m_process.closeWriteChannel();
    }
    ~RealProgram() {
        m_process.terminate();
        if (!m_process.waitForFinished(TestWait::Limit(5000)))
            m_process.kill();
        m_process.waitForFinished(TestWait::Limit(5000));
    }
    RealProgram(const RealProgram&) = delete;
    RealProgram& operator=(const RealProgram&) = delete;

    bool Started() const { return m_started; }
    // The command line as every user of the machine reads it, arguments ended by NUL bytes.
    QByteArray CommandLine() const {
        QFile file(QStringLiteral("/proc/%1/cmdline").arg(m_process.processId()));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Asks until the condition holds, the program ends or the time is up; whether it holds.
    // The program runs on its own: there is nothing to wait on but its effect.
    bool WaitFor(const std::function<bool()>& done, int timeoutMs = 30000) {
        bool ended = false;
        const bool held = TestWait::Until(
            [&] {
                ended = m_process.state() != QProcess::Running;
                return ended || done();
            },
            timeoutMs, 100);
        return held && (!ended || done());
    }
    QString Errors() { return QString::fromLocal8Bit(m_process.readAllStandardError()); }
    // The home its profile lives in ($XDG_CONFIG_HOME).
    QString Home() const { return m_home.path(); }
    // Sends the signal, as the desktop session or kill does, and waits for the program's end:
    // whether it ended by itself (not killed by the signal) within the time.
    bool EndsBySignal(int signal, int timeoutMs = 30000) {
        if (m_process.state() != QProcess::Running ||
            ::kill(pid_t(m_process.processId()), signal) != 0)
            return false;
        return m_process.waitForFinished(TestWait::Limit(timeoutMs)) &&
               m_process.exitStatus() == QProcess::NormalExit;
    }

private:
    QTemporaryDir m_home;
    QProcess m_process;
    bool m_started = false;
};

// The program started with "dsn Standard user/password" and nothing on standard input logs on
// with the start string's password (`loggedOn` comes to hold), while its command line keeps
// data source, profile and user but no longer the password.
inline void ExpectPasswordLeavesTheCommandLine(const QString& program, const QString& dsn,
                                               const QString& user, const QString& password,
                                               const std::function<bool()>& loggedOn) {
    RealProgram started(program, {dsn, QStringLiteral("Standard"), user + '/' + password},
                        QString());
    ASSERT_TRUE(started.Started());
    EXPECT_TRUE(started.WaitFor(loggedOn)) << started.Errors().toStdString();
    const QByteArray commandLine = started.CommandLine();
    EXPECT_FALSE(commandLine.contains(password.toUtf8()));
    const QByteArray rest =
        QStringList{dsn, QStringLiteral("Standard"), user + '/'}.join(QChar(0)).toUtf8();
    EXPECT_TRUE(commandLine.contains('\0' + rest + '\0')) << commandLine.toStdString();
}

// The program ended by each signal of a session's end (SIGTERM: the desktop session, kill;
// SIGHUP: a closed terminal) ends as closing its window ends it: once it runs (`running`
// holds: logged on, with what it holds), it ends by itself, not killed, its window placement is
// written into its profile `profile` anew, and what `ended` expects of the database holds.
inline void ExpectASignalEndsItAsClosingItsWindow(const QString& program,
                                                  const QStringList& arguments,
                                                  const QString& password, const QString& profile,
                                                  const std::function<bool()>& running,
                                                  const std::function<void()>& ended) {
    for (const int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        RealProgram started(program, arguments, password);
        ASSERT_TRUE(started.Started());
        ASSERT_TRUE(started.WaitFor(running)) << started.Errors().toStdString();
        // The logon may have written the placement already: only the end writes it again.
        const QString file = started.Home() + QStringLiteral("/Pell GmbH/") + profile + ".conf";
        {
            QSettings settings(file, QSettings::IniFormat);
            settings.remove(QStringLiteral("Window"));
        }
        EXPECT_TRUE(started.EndsBySignal(signal)) << started.Errors().toStdString();
        ended();
        QSettings written(file, QSettings::IniFormat);
        for (const char* value : {"show", "left", "top", "right", "bottom"})
            EXPECT_TRUE(written.contains(QStringLiteral("Window/") + value)) << value;
    }
}
