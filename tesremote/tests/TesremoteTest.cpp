// The library as an outside program uses it: the C caller tesremote_demo runs against a stub
// document on a session bus of the tests' own.

#include "StubDocument.h"
#include "StubNotifications.h"

#include "PrivateSessionBus.h"
#include "TestWait.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The tests compare whole outputs, so these texts must match the constants in tesremote.cpp letter
// for letter; a change there needs the same change here.
const QString kStartMessage =
    QStringLiteral("Sie müssen Tessaro zuerst starten und einen Adressenstamm öffnen!");
const QString kNothingMarked = QStringLiteral("Sie haben keine Adressen rot markiert!");

// The initial values stand for a run that had to be killed: Demo returns them unchanged then, and
// ExpectText stops at `finished`.
struct DemoRun {
    bool finished = false;
    int exitCode = -1;
    QString out;
    QString err;
};

// Processes events while waiting, so that the stubs in this process can answer.
bool WaitUntil(const std::function<bool()>& done, int timeoutMs) {
    QEventLoop loop;
    QTimer tick;
    QTimer deadline;
    deadline.setSingleShot(true);
    // The condition is polled every 10 ms from inside the event loop, so it may depend on state
    // that the stubs change while the loop runs.
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    tick.start(10);
    deadline.start(TestWait::Limit(timeoutMs));
    // A condition that already holds skips the loop.
    if (!done())
        loop.exec();
    // Asked again because the loop also ends at the deadline, where the condition may still be
    // false.
    return done();
}

// One bus serves the whole suite, while each test gets a connection of its own. The stubs are
// created only when a test asks for them, so a test that never calls Document() runs with the
// document's name unowned.
class TesremoteTest : public ::testing::Test {
protected:
    // The bus comes up once, before anything in the process uses a session bus, with a
    // service folder that would start a marker program for the document's name and for the
    // notification service.
    static void SetUpTestSuite() {
        s_home = new QTemporaryDir;
        // A session bus looks for service files in dbus-1/services below XDG_DATA_HOME, which is
        // pointed at this folder further down.
        const QString services = s_home->filePath(QStringLiteral("dbus-1/services"));
        QDir().mkpath(services);
        const QString touch = QStandardPaths::findExecutable(QStringLiteral("touch"));
        for (const QString& name :
             {QStringLiteral("Tes.Document"), QStringLiteral("org.freedesktop.Notifications")}) {
            QFile file(services + '/' + name + QStringLiteral(".service"));
            // For Tes.Document the entry runs touch on Tes.Document.started in the same temporary
            // folder, so a start by the bus leaves a file that a test can look for.
            if (file.open(QIODevice::WriteOnly))
                file.write(QStringLiteral("[D-BUS Service]\nName=%1\nExec=%2 %3\n")
                               .arg(name, touch, Marker(name))
                               .toUtf8());
        }
        const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
        // Kept apart from the value, because qgetenv gives the same empty result for a variable
        // that is unset and one that is set to nothing.
        const bool hadDataHome = qEnvironmentVariableIsSet("XDG_DATA_HOME");
        // The variable points to the folder only while the bus object is constructed. Programs
        // started later, such as the demo, inherit the earlier environment.
        qputenv("XDG_DATA_HOME", s_home->path().toUtf8());
        s_bus = new PrivateSessionBus;
        if (hadDataHome)
            qputenv("XDG_DATA_HOME", dataHome);
        else
            qunsetenv("XDG_DATA_HOME");
    }
    static void TearDownTestSuite() {
        // The bus goes first, as its service files lie in the folder that deleting s_home removes.
        delete s_bus;
        delete s_home;
    }
    static QString Marker(const QString& name) {
        return s_home->filePath(name + QStringLiteral(".started"));
    }

    void SetUp() override {
        ASSERT_TRUE(s_bus->IsRunning());
        OpenConnection();
    }
    void TearDown() override { CloseConnection(); }

    // The stubs' own connection, so that a stub can leave the bus as a program that ends.
    void OpenConnection() {
        static int serial = 0;
        // Qt hands back the existing connection when a name is used twice, so each one gets a new
        // name: stub1, stub2 and so on.
        m_connection = QStringLiteral("stub%1").arg(++serial);
        ASSERT_TRUE(
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, m_connection).isConnected());
    }
    void CloseConnection() {
        // The stubs are destroyed while the connection they are registered on is still open.
        m_document.reset();
        m_notifications.reset();
        QDBusConnection::disconnectFromBus(m_connection);
    }

    // The first call claims the document's name on the bus, and later calls in the same test
    // return the same stub. Cases in a loop therefore share its model and have to set each field
    // they rely on.
    StubDocument& Document() {
        if (!m_document) {
            m_document = std::make_unique<StubDocument>(m_connection);
            EXPECT_TRUE(m_document->IsRegistered());
        }
        return *m_document;
    }
    StubNotifications& Notifications() {
        if (!m_notifications) {
            m_notifications = std::make_unique<StubNotifications>(m_connection);
            EXPECT_TRUE(m_notifications->IsRegistered());
        }
        return *m_notifications;
    }

    // Runs the demo as a process of its own and waits in an event loop. The stubs live in this
    // process, so a blocking wait would keep them from answering and the demo would hang.
    static DemoRun
    Demo(const QString& which,
         const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
        DemoRun run;
        QProcess demo;
        demo.setProcessEnvironment(environment);
        QEventLoop loop;
        QObject::connect(&demo, &QProcess::finished, &loop, &QEventLoop::quit);
        // A program that cannot be started never emits finished, so without this the loop would
        // run until the time limit.
        QObject::connect(&demo, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
        // The loop is the timer's context object, so a timer still pending when Demo returns has
        // no effect.
        QTimer::singleShot(TestWait::Limit(60000), &loop, &QEventLoop::quit);
        demo.start(
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("tesremote_demo")),
            {which});
        loop.exec();
        // Still running here means that the limit was reached, for instance because a call was
        // never answered. The process is ended before its QProcess is destroyed.
        if (demo.state() != QProcess::NotRunning) {
            demo.kill();
            demo.waitForFinished(TestWait::Limit(5000));
            return run;
        }
        // A crash reports CrashExit and so leaves `finished` false, even though a process did run
        // and end.
        run.finished = demo.exitStatus() == QProcess::NormalExit;
        run.exitCode = demo.exitCode();
        run.out = QString::fromUtf8(demo.readAllStandardOutput());
        run.err = QString::fromUtf8(demo.readAllStandardError());
        return run;
    }

    static inline PrivateSessionBus* s_bus = nullptr;
    static inline QTemporaryDir* s_home = nullptr;
    QString m_connection;
    std::unique_ptr<StubDocument> m_document;
    std::unique_ptr<StubNotifications> m_notifications;
};

// The text comes back on a line of its own and nothing else: what a caller would get.
void ExpectText(const DemoRun& run, const QString& text) {
    // A failed ASSERT leaves only this function; the checks that follow in the calling test still
    // run.
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // An empty text still has to produce its newline, so a demo that printed nothing at all fails
    // here.
    EXPECT_EQ(run.out, text + '\n');
}

TEST_F(TesremoteTest, CopyJoinsTheEmailsOfTheMarkedAddresses) {
    struct Case {
        const char* name;
        bool loggedOn;
        QList<int> marked;
        QString expected;
        QString message; // on standard error; "" for none
    };
    // 102 is readable but has an empty e-mail, and 999 is missing from the model, so entry 7
    // answers false for it; both drop out without ending the loop. With nobody logged on entry 6
    // answers -1 instead of 0, so the list is not walked and the message about nothing being
    // marked does not appear.
    const QList<Case> cases = {
        {"second without e-mail", true, {101, 102, 103}, "a@x.de;müller@x.de;", ""},
        {"unreadable address skipped", true, {101, 999, 103}, "a@x.de;müller@x.de;", ""},
        {"one marked", true, {103}, "müller@x.de;", ""},
        {"nothing marked", true, {}, "", kNothingMarked},
        {"nobody logged on", false, {101}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StubDocument& document = Document();
        document.loggedOn = c.loggedOn;
        document.marked = c.marked;
        document.emails = {{101, "a@x.de"}, {102, ""}, {103, "müller@x.de"}};
        const DemoRun run = Demo(QStringLiteral("copy"));
        ExpectText(run, c.expected);
        // The whole of standard error is compared, so an unexpected diagnostic fails the case too.
        EXPECT_EQ(run.err, c.message.isEmpty() ? QString() : "tesremote: " + c.message + '\n');
    }
}

// An e-mail that the privacy rules withhold from the user comes as the mask, which is no
// address: the lists and the search leave it out and say how many they left out.
TEST_F(TesremoteTest, WithheldEmailsAreLeftOutAndCounted) {
    const QString one =
        QStringLiteral("tesremote: 1 E-Mail-Adresse wurde aus Datenschutzgründen ausgelassen.\n");
    const QString two =
        QStringLiteral("tesremote: 2 E-Mail-Adressen wurden aus Datenschutzgründen ausgelassen.\n");
    // With 104 and 105 marked, both answers are the mask: the count reaches 2, the plural message
    // is shown and the text stays empty. The search has a single address, so a withheld one gives
    // the singular message and an empty text.
    const struct {
        const char* which;
        QList<int> marked;
        int found; // what the search takes
        QString expected;
        QString message;
    } cases[] = {
        {"copy", {101, 104, 103}, 0, "a@x.de;c@x.de;", one},
        {"copy", {104, 105}, 0, "", two},
        {"liste", {104, 101}, 0, "a@x.de;", one},
        {"liste", {101, 103}, 0, "a@x.de;c@x.de;", ""},
        {"suche", {}, 104, "", one},
        {"suche", {}, 103, "c@x.de", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.which << " " << c.marked.size() << " " << c.found);
        // loggedOn and dialogOk keep their initial true, so each dialog counts as confirmed.
        StubDocument& document = Document();
        document.marked = c.marked;
        document.found = c.found;
        document.emails = {{101, "a@x.de"},
                           {103, "c@x.de"},
                           {104, "** DATENSCHUTZ **"},
                           {105, "** DATENSCHUTZ **"}};
        const DemoRun run = Demo(QString::fromLatin1(c.which));
        ExpectText(run, c.expected);
        EXPECT_EQ(run.err, c.message);
    }
}

// Entries are called by number, each argument with the bus type the document declares for it.
TEST_F(TesremoteTest, CallsTheEntriesByNumberWithTheirArgumentTypes) {
    StubDocument& document = Document();
    document.marked = {101, 999};
    document.emails = {{101, "a@x.de"}};
    ExpectText(Demo(QStringLiteral("copy")), QStringLiteral("a@x.de;"));
    // The sequence shows the client's loop: the length from entry 6, then for each position the
    // number, the address and its e-mail. 999 cannot be read, so no second call of 107 follows.
    EXPECT_EQ(document.calls,
              QStringList({"6(i:1)", "13(i:1)", "7(i:101)", "107(n:0)", "13(i:2)", "7(i:999)"}));

    // The stub goes on recording across runs, so the list is emptied to hold the search's calls
    // alone.
    document.calls.clear();
    document.found = 101;
    ExpectText(Demo(QStringLiteral("suche")), QStringLiteral("a@x.de"));
    // The search itself makes its result the current address, so the e-mail is fetched without a
    // call of entry 7.
    EXPECT_EQ(document.calls, QStringList({"3()", "107(n:0)"}));
}

TEST_F(TesremoteTest, ListeAndSucheAnswerAfterTheUsersDialog) {
    struct Case {
        const char* which;
        bool loggedOn;
        bool dialogOk;
        QList<int> marked;
        int found;
        QString expected;
    };
    // For the search, 102 is found but has no e-mail, which gives the same empty text as a
    // cancelled dialog. In the rows where nobody is logged on the dialog's entry answers false,
    // although dialogOk is true.
    const QList<Case> cases = {
        {"liste", true, true, {101, 102, 103}, 0, "a@x.de;c@x.de;"},
        {"liste", true, true, {}, 0, ""}, // no message here, unlike copy
        {"liste", true, false, {101}, 0, ""},
        {"liste", false, true, {101}, 0, ""},
        {"suche", true, true, {}, 101, "a@x.de"},
        {"suche", true, true, {}, 102, ""},
        {"suche", true, false, {}, 101, ""},
        {"suche", false, true, {}, 101, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.which << " ok " << c.dialogOk << " logged on "
                                        << c.loggedOn << " found " << c.found);
        StubDocument& document = Document();
        // The stub is shared by all cases, and the number of calls checked below has to cover this
        // run only.
        document.calls.clear();
        document.loggedOn = c.loggedOn;
        document.dialogOk = c.dialogOk;
        document.marked = c.marked;
        document.found = c.found;
        document.emails = {{101, "a@x.de"}, {102, ""}, {103, "c@x.de"}};
        const DemoRun run = Demo(QString::fromLatin1(c.which));
        ExpectText(run, c.expected);
        EXPECT_EQ(run.err, QString());
        // After a false answer from the dialog the client must stop: entry 2 or 3 is the only
        // call, and neither the number list nor an e-mail is asked for.
        if (!c.dialogOk || !c.loggedOn) {
            EXPECT_EQ(document.calls.size(), 1) << document.calls.join(' ').toStdString();
        }
    }
}

TEST_F(TesremoteTest, WithoutTheMainProgramEveryExportAsksToStartIt) {
    // Document() is not called in this test, so nobody owns the name on the bus.
    for (const char* which : {"copy", "liste", "suche"}) {
        SCOPED_TRACE(which);
        const DemoRun run = Demo(QString::fromLatin1(which));
        ExpectText(run, QString());
        EXPECT_EQ(run.err, "tesremote: " + kStartMessage + '\n');
    }
    SCOPED_TRACE("no session bus at all");
    QTemporaryDir nowhere;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The folder is new and empty, so no socket exists at this path and connecting fails. Only the
    // demo's environment is changed; this process stays on the private bus.
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                       "unix:path=" + nowhere.filePath(QStringLiteral("bus")));
    const DemoRun run = Demo(QStringLiteral("copy"), environment);
    ExpectText(run, QString());
    // A bus that cannot be reached must look to the user just like a main program that is not
    // running.
    EXPECT_EQ(run.err, "tesremote: " + kStartMessage + '\n');
}

TEST_F(TesremoteTest, MessagesAlsoGoToTheNotificationService) {
    // The stub has to own its name before the demo runs, since the library sends its message
    // during that run. The document is still absent, so the first message is the one about
    // starting the program.
    StubNotifications& notifications = Notifications();
    ExpectText(Demo(QStringLiteral("copy")), QString());
    // The demo may have ended before this process has handled the notification, so the stub is
    // given time to receive it.
    EXPECT_TRUE(WaitUntil([&] { return !notifications.bodies.isEmpty(); }, 10000));
    EXPECT_EQ(notifications.bodies, QStringList{kStartMessage});

    // Without this the next wait would be satisfied by the message already recorded.
    notifications.bodies.clear();
    // The call also creates the document stub, so this run gets as far as entry 6, whose answer of
    // 0 leads to the other message.
    Document().marked = {};
    ExpectText(Demo(QStringLiteral("copy")), QString());
    EXPECT_TRUE(WaitUntil([&] { return !notifications.bodies.isEmpty(); }, 10000));
    EXPECT_EQ(notifications.bodies, QStringList{kNothingMarked});
}

// A call that fails gives an empty text and no crash, also when earlier calls had already
// produced part of the answer.
TEST_F(TesremoteTest, AFailedCallGivesAnEmptyText) {
    using Fault = StubDocument::Fault;
    struct Case {
        const char* which;
        int entry;
        StubDocument::FaultAt fault;
    };
    const QList<Case> cases = {
        {"copy", 6, {Fault::Error}},      {"copy", 6, {Fault::WrongSignature}},
        {"copy", 13, {Fault::WrongType}}, {"copy", 7, {Fault::Die, 2}},
        {"copy", 107, {Fault::Error, 2}}, {"copy", 107, {Fault::WrongType, 3}},
        {"liste", 2, {Fault::Error}},     {"liste", 2, {Fault::Die}},
        {"liste", 107, {Fault::Die, 2}},  {"suche", 3, {Fault::WrongType}},
        {"suche", 107, {Fault::Error}},   {"suche", 107, {Fault::Die}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.which << " entry " << c.entry << " fault "
                                        << int(c.fault.fault) << " from call " << c.fault.fromCall);
        // Each case gets a document of its own: a dying one takes its connection along.
        CloseConnection();
        OpenConnection();
        StubDocument& document = Document();
        document.marked = {101, 102, 103};
        document.found = 101;
        document.emails = {{101, "a@x.de"}, {102, "b@x.de"}, {103, "c@x.de"}};
        document.faults = {{c.entry, c.fault}};
        const DemoRun run = Demo(QString::fromLatin1(c.which));
        ExpectText(run, QString());
        // The diagnostic names the service and then the driver's error, whose wording depends on
        // the fault, so only the beginning is compared.
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("tesremote: Tes.Document: ")))
            << run.err.toStdString();
        // The program was there when the export began, so even one that leaves during a call must
        // not be reported as not started.
        EXPECT_FALSE(run.err.contains(kStartMessage));
    }
}

// Neither stub is created here, so both names stay unowned, and a request that let the bus start
// their owners would leave a marker file.
TEST_F(TesremoteTest, NeverStartsTheMainProgramOrTheNotificationService) {
    for (const char* which : {"copy", "liste", "suche"})
        ExpectText(Demo(QString::fromLatin1(which)), QString());
    // Give a wrongly started program time to leave its mark.
    WaitUntil([] { return false; }, 500);
    EXPECT_FALSE(QFile::exists(Marker(QStringLiteral("Tes.Document"))));
    EXPECT_FALSE(QFile::exists(Marker(QStringLiteral("org.freedesktop.Notifications"))));

    // The bus would have started it on request: the check above means something.
    QDBusMessage start = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("StartServiceByName"));
    start << QStringLiteral("Tes.Document") << 0u;
    // Sent without waiting for the answer: touch ends without ever claiming the name, so the
    // marker file, not the reply, shows that the start took place.
    QDBusConnection(m_connection).send(start);
    EXPECT_TRUE(
        WaitUntil([] { return QFile::exists(Marker(QStringLiteral("Tes.Document"))); }, 10000));
}

// The library lives in other programs: a symbol of ours beyond the three could take the place
// of one of theirs, or theirs of ours.
TEST(TesremoteLibrary, ExportsOnlyTheThreeFunctions) {
    const QString nm = QStandardPaths::findExecutable(QStringLiteral("nm"));
    if (nm.isEmpty())
        GTEST_SKIP() << "nm is not installed";
    QProcess symbols;
    // -D lists the dynamic symbols, the ones a loading program can bind to, and --defined-only
    // leaves out those that the library itself takes from others.
    symbols.start(
        nm,
        {QStringLiteral("-D"), QStringLiteral("--defined-only"),
         QStringLiteral("--format=just-symbols"),
         QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("libtesremote.so"))});
    ASSERT_TRUE(symbols.waitForFinished(TestWait::Limit(30000)));
    ASSERT_EQ(symbols.exitCode(), 0) << symbols.readAllStandardError().toStdString();
    QStringList names =
        QString::fromUtf8(symbols.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // Sorted so that the comparison does not depend on the order in which nm prints the names.
    names.sort();
    EXPECT_EQ(names, QStringList({"TessaroCopy", "TessaroListe", "TessaroSuche"}));
}

} // namespace
