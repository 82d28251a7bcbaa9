// The real program, started as a shortcut or another program starts it: the start string is
// its own, even where a word looks like an option of the window system's toolkit, and the
// password arrives on standard input or in the start string, which does not keep it readable.

#include "TesTestSupport.h"

#include "RealProgram.h"

class TesRealProgramTest : public TesProgramTest {};

TEST_P(TesRealProgramTest, AUserNamedLikeAToolkitOptionLogsOnWithThePasswordFromStandardInput) {
    // On the servers the login is the server's; its name cannot be chosen.
    QString user = UserName(1);
    if (Kind() == TestBackend::SQLite) {
        user = QStringLiteral("-reverse");
        Exec(QStringLiteral("update ADMINUSER set NAME = '-reverse' where USERNR = 1"));
    }
    RealProgram program(QStringLiteral("tes"), {Dsn(), QStringLiteral("Standard"), user},
                        Password(1));
    ASSERT_TRUE(program.Started());
    // The program's letter in the user's logged-on marks shows the logon.
    EXPECT_TRUE(program.WaitFor([&] { return Marks(1) == QLatin1String("__A_______"); }))
        << program.Errors().toStdString();
}

TEST_P(TesRealProgramTest, APasswordInTheStartStringLeavesTheCommandLineAndStillLogsOn) {
    const QString user = UserName(1);
    // Nothing on standard input: the logon has only the start string's password.
    RealProgram program(QStringLiteral("tes"),
                        {Dsn(), QStringLiteral("Standard"), user + '/' + Password(1)}, QString());
    ASSERT_TRUE(program.Started());
    EXPECT_TRUE(program.WaitFor([&] { return Marks(1) == QLatin1String("__A_______"); }))
        << program.Errors().toStdString();
    const QByteArray commandLine = program.CommandLine();
    EXPECT_FALSE(commandLine.contains(Password(1).toUtf8()));
    const QByteArray rest =
        QStringList{Dsn(), QStringLiteral("Standard"), user + '/'}.join(QChar(0)).toUtf8();
    EXPECT_TRUE(commandLine.contains('\0' + rest + '\0')) << commandLine.toStdString();
}

TES_DB_TEST_SUITE(TesRealProgramTest);
