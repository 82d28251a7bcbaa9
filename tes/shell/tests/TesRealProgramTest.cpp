// The real program, started as a shortcut or another program starts it: the start string is
// its own, even where a word looks like an option of the window system's toolkit, and the
// password arrives on standard input.

#include "TesTestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

class TesRealProgramTest : public TesProgramTest {};

TEST_P(TesRealProgramTest, AUserNamedLikeAToolkitOptionLogsOnWithThePasswordFromStandardInput) {
    // On the servers the login is the server's; its name cannot be chosen.
    QString user = UserName(1);
    if (Kind() == TestBackend::SQLite) {
        user = QStringLiteral("-reverse");
        Exec(QStringLiteral("update ADMINUSER set NAME = '-reverse' where USERNR = 1"));
    }
    QTemporaryDir home;
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(environment);
    program.start(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("tes")),
                  {Dsn(), QStringLiteral("Standard"), user});
    ASSERT_TRUE(program.waitForStarted(10000));
    program.write((Password(1) + '\n').toUtf8());
    // Without an event loop the data leaves only while we wait for it.
    ASSERT_TRUE(program.waitForBytesWritten(5000));
    program.closeWriteChannel();

    // The program's letter in the user's logged-on marks shows the logon.
    QElapsedTimer clock;
    clock.start();
    while (Marks(1) != QLatin1String("__A_______") && clock.elapsed() < 30000 &&
           program.state() == QProcess::Running)
        QThread::msleep(100);
    EXPECT_EQ(Marks(1), QStringLiteral("__A_______"))
        << program.readAllStandardError().toStdString();
    program.terminate();
    if (!program.waitForFinished(5000))
        program.kill();
    program.waitForFinished(5000);
}

TES_DB_TEST_SUITE(TesRealProgramTest);
