#pragma once
// A session bus of the tests' own: a dbus-daemon started beside the test, whose address goes
// into DBUS_SESSION_BUS_ADDRESS of this process (and so of every program it starts), so that
// nothing a test offers or asks for reaches the desktop's bus. It must be started before
// anything in the process has used the session bus: the bus library reads the address once.

#include "TestWait.h"

#include <QByteArray>
#include <QProcess>
#include <QString>

class PrivateSessionBus {
public:
    PrivateSessionBus() {
        m_daemon.setProgram(QStringLiteral("dbus-daemon"));
        m_daemon.setArguments({QStringLiteral("--session"), QStringLiteral("--nofork"),
                               QStringLiteral("--nopidfile"), QStringLiteral("--print-address=1")});
        m_daemon.setProcessChannelMode(QProcess::SeparateChannels);
        m_daemon.start();
        if (!m_daemon.waitForStarted(TestWait::Limit(10000)))
            return;
        // The daemon prints its address as its first line once it listens.
        while (!m_daemon.canReadLine() && m_daemon.waitForReadyRead(TestWait::Limit(10000))) {
        }
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
        if (!m_address.isEmpty())
            qputenv("DBUS_SESSION_BUS_ADDRESS", m_address.toUtf8());
    }
    ~PrivateSessionBus() {
        m_daemon.terminate();
        if (!m_daemon.waitForFinished(TestWait::Limit(5000)))
            m_daemon.kill();
        m_daemon.waitForFinished(TestWait::Limit(5000));
    }
    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

    bool IsRunning() const { return !m_address.isEmpty(); }
    const QString& Address() const { return m_address; }

private:
    QProcess m_daemon;
    QString m_address;
};
