// The call monitor's line: what a monitor's lines become, what is ignored, and the folder of
// its socket, which must be the user's alone.

#include "SocketLine.h"
#include "LineInterface.h"
#include "ScopedTestServices.h"
#include "Services.h"
#include "TestWait.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace SocketLineTestLocal {

// The runtime folder of the test, and the backend setting left unset, for the test's time.
struct RuntimeFolder {
    RuntimeFolder()
        : savedRuntime(qgetenv("XDG_RUNTIME_DIR")), savedBackend(qgetenv("TES_CALL_BACKEND")) {
        qputenv("XDG_RUNTIME_DIR", dir.path().toLocal8Bit());
        qunsetenv("TES_CALL_BACKEND");
    }
    ~RuntimeFolder() {
        qputenv("XDG_RUNTIME_DIR", savedRuntime);
        if (!savedBackend.isEmpty())
            qputenv("TES_CALL_BACKEND", savedBackend);
    }
    QString Tes() const { return QDir(dir.path()).filePath("tes"); }
    QTemporaryDir dir;
    QByteArray savedRuntime;
    QByteArray savedBackend;
};

QString Describe(const CLineEvent& e) {
    if (e.kind == CLineEvent::CallInfo)
        return QStringLiteral("info ") + e.callerNumber;
    return e.state == CLineEvent::Connected ? QStringLiteral("connected")
           : e.state == CLineEvent::Idle    ? QStringLiteral("idle")
                                            : QStringLiteral("accepted");
}

} // namespace SocketLineTestLocal

using namespace SocketLineTestLocal;

TEST(SocketLineTest, MonitorLinesBecomeEventsAndEverythingElseIsIgnored) {
    const std::string longNumber(300, '1');
    const struct {
        std::string line;
        const char* event; // null: ignored
    } cases[] = {
        {"RING callmonitor 089123456", "info 089123456"},
        {"RING callmonitor 08912345 6", "info 089123456"},
        {"RING callmonitor +49 (89) 12-34 56", "info +4989123456"},
        {"RING callmonitor *31#0171", "info *31#0171"},
        {"RING callmonitor 0171; rm -rf ~", "info 0171"},
        {"RING callmonitor", "info "},
        {"RING callmonitor Unbekannt", "info "},
        {"CONNECTED callmonitor", "connected"},
        {"IDLE callmonitor\r", "idle"},
        {"  IDLE   callmonitor  ", "idle"},
        {"IDLE callmonitor now", nullptr},
        {"RING other 089123456", nullptr},
        {"RINGcallmonitor", nullptr},
        {"ring callmonitor 089", nullptr},
        {"HANGUP callmonitor", nullptr},
        {"", nullptr},
        {"RING callmonitor " + longNumber, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line.substr(0, 40));
        CLineEvent event;
        const bool parsed = CSocketLine::ParseLine(QByteArray::fromStdString(c.line), &event);
        ASSERT_EQ(parsed, c.event != nullptr);
        if (parsed) {
            EXPECT_EQ(Describe(event), QString::fromLatin1(c.event));
        }
    }
}

TEST(SocketLineTest, AMonitorOfTheUserDeliversItsEventsInOrder) {
    RuntimeFolder runtime;
    CSocketLine line;
    EXPECT_EQ(line.LineName(0), QString()); // nothing before the start
    ASSERT_EQ(line.Initialize(), 1);
    EXPECT_EQ(line.LineName(0), CSocketLine::Name());
    EXPECT_EQ(line.LineName(1), QString());
    EXPECT_FALSE(line.Open(1));
    ASSERT_TRUE(line.Open(0));
    // A second program of the user finds the line taken.
    {
        CSocketLine second;
        second.Initialize();
        EXPECT_FALSE(second.Open(0));
    }

    QStringList events;
    QObject::connect(&line, &ILineInterface::LineEvent,
                     [&](const CLineEvent& e) { events << Describe(e); });
    QLocalSocket monitor;
    monitor.connectToServer(QDir(runtime.Tes()).filePath(CSocketLine::Name()));
    ASSERT_TRUE(monitor.waitForConnected(TestWait::Limit(2000)));
    const auto send = [&](const QByteArray& bytes) {
        monitor.write(bytes);
        monitor.flush();
        // Let the line read it before the next piece comes.
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
    };
    // An over-long line in two pieces is dropped up to its end, and only it.
    send("RING callmonitor " + QByteArray(200, '7'));
    send(QByteArray(200, '8') + "\nJUNK\x01\xff\n");
    send("RING callmonitor 0891234\nCONN");
    send("ECTED callmonitor\nIDLE callmonitor\n");
    TestWait::Until([&] { return events.size() >= 3; }, 3000, 20, true);
    EXPECT_EQ(events, QStringList({"info 0891234", "connected", "idle"}));

    // A closed line tells nothing more.
    line.Close();
    EXPECT_FALSE(line.IsOpen());
    send("RING callmonitor 0891234\n");
    EXPECT_EQ(events.size(), 3);
}

TEST(SocketLineTest, TheFolderMustBeTheUsersAlone) {
    RuntimeFolder runtime;
    // Made when missing, for the user only.
    ASSERT_EQ(CSocketLine::SocketFolder(), runtime.Tes());
    struct stat info {};
    ASSERT_EQ(stat(runtime.Tes().toLocal8Bit().constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    // Open to the group or to others: refused, and no line.
    for (const mode_t mode : {0750, 0705, 0777}) {
        SCOPED_TRACE(mode);
        ASSERT_EQ(chmod(runtime.Tes().toLocal8Bit().constData(), mode), 0);
        EXPECT_EQ(CSocketLine::SocketFolder(), QString());
        CSocketLine line;
        EXPECT_EQ(line.Initialize(), 0);
        EXPECT_FALSE(line.Open(0));
    }

    // A link in its place is no folder of the user's, even to one that is.
    QTemporaryDir other;
    ASSERT_TRUE(QDir(runtime.Tes()).removeRecursively());
    ASSERT_EQ(chmod(other.path().toLocal8Bit().constData(), 0700), 0);
    ASSERT_TRUE(QFile::link(other.path(), runtime.Tes()));
    EXPECT_EQ(CSocketLine::SocketFolder(), QString());

    // Without a runtime folder, or with a relative one, there is no place for the socket.
    qunsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(CSocketLine::SocketFolder(), QString());
    qputenv("XDG_RUNTIME_DIR", "relative/run");
    EXPECT_EQ(CSocketLine::SocketFolder(), QString());
}

TEST(SocketLineTest, TheDeploymentChoosesTheBackend) {
    RuntimeFolder runtime;
    ScopedTestServices services;
    // Without a setting there is no line.
    EXPECT_EQ(ILineInterface::Backend(), "none");
    EXPECT_EQ(ILineInterface::ForDeployment()->Initialize(), 0);
    services.profile.WriteProfileString("Telephony", "Backend", "Socket");
    EXPECT_EQ(ILineInterface::ForDeployment()->Initialize(), 1);
    // The environment comes before the profile; an unknown backend is none.
    qputenv("TES_CALL_BACKEND", "pbx");
    EXPECT_EQ(ILineInterface::ForDeployment()->Initialize(), 0);
    qunsetenv("TES_CALL_BACKEND");
}
