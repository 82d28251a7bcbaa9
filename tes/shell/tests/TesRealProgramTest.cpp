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
    ExpectPasswordLeavesTheCommandLine(QStringLiteral("tes"), Dsn(), UserName(1), Password(1),
                                       [&] { return Marks(1) == QLatin1String("__A_______"); });
}

TES_DB_TEST_SUITE(TesRealProgramTest);
