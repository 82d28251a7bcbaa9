// The real program, started as a shortcut or another program starts it: the start string is
// its own, even where a word looks like an option of the window system's toolkit, and the
// password arrives on standard input or in the start string, which does not keep it readable;
// ended by a signal, it logs off as closing its window does.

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

TEST_P(TesRealProgramTest, ASignalEndsTheProgramAsClosingItsWindowLoggedOffWithNoLockLeft) {
    const QString me = FixtureBuilder::Users().first().fullName;
    const QString locks =
        QStringLiteral("select count(*) from ADRESSEN where SEMAPHORE = %1").arg(db->Literal(me));
    // The program as the user left it: an address open on the sheet, its lock his.
    ExpectASignalEndsItAsClosingItsWindow(
        QStringLiteral("tes_with_open_sheet"), {Dsn(), QStringLiteral("Standard"), UserName(1)},
        Password(1), CTesApp::ProfileName(),
        [&] { return Marks(1) == QLatin1String("__A_______") && Value(locks) == "1"; },
        [&] {
            EXPECT_EQ(Marks(1), QStringLiteral("__________"));
            EXPECT_EQ(Value(locks), QStringLiteral("0"));
        });
}

TES_DB_TEST_SUITE(TesRealProgramTest);
