// The user-management program driven headless on every backend: started with a start string
// and logged on, the first administrator of an empty stock, the menu in both languages, the
// commands without their right in each menu display mode, an administrator's logoff noticed at
// the next command, the upgrade offer, a failed logon, the start of the main program with the
// password on its standard input, the start of the real defaults program and its coming
// forward, and the real program taking its password from standard input with a user named like
// a Qt option.

#include "Ambiente.h"
#include "MainFrame.h"
#include "RealProgram.h"
#include "ShippedIcons.h"
#include "TestDataSource.h"
#include "UserdeskApp.h"
#include "UserdeskCommands.h"
#include "UserdeskDoc.h"

#include "CommandMenus.h"
#include "DialogScript.h"
#include "FixtureBuilder.h"
#include "LogIn.h"
#include "TestWait.h"
#include "TextTable.h"
#include "TimedInfoDlg.h"
#include "logon/IOLogIn.h"
#include "logon/LogonDialogs.h"
#include "program/DlgVorgabenImport.h"
#include "program/testing/ProgramTest.h"
#include "testing/UserTablesFixture.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPalette>
#include <QTemporaryDir>
#include <QThread>
#include <QToolBar>

#include <signal.h>

using namespace UserdeskCommands;

namespace {

QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

} // namespace

// The fixture's users in their groups; the program logs on through a data source of the
// test's database.
class UserdeskTest : public ProgramTest<CUserdeskApp, UserTablesTest> {
protected:
    void TearDown() override {
        EndProgram();
        DataDialogs::SetDefaultsImport({});
        ProgramTest::TearDown();
    }

    QString Pane(int pane) { return Frame().PaneLabel(pane)->text(); }
};

TEST_P(UserdeskTest, AStartStringLogsOnWithoutPromptOrSplashAndTheStatusBarShowsTheLogon) {
    Start(StartString(1));
    ASSERT_TRUE(Doc().IsLoggedOn()) << Shown().join('|').toStdString();
    EXPECT_FALSE(app->SplashShown());
    EXPECT_TRUE(services.logonPrompt.ShownPrompts().isEmpty());
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join('|').toStdString();
    EXPECT_EQ(Marks(1), QStringLiteral("B_________"));
    // The look is in force and stored with its default.
    EXPECT_EQ(services.profile.GetProfileInt("Settings", "ambience", -1), Ambiente::Bunt);

    Frame().UpdatePanes();
    EXPECT_EQ(Pane(CMainFrame::DataSourcePane), QStringLiteral("DB: ") + Dsn());
    EXPECT_EQ(Pane(CMainFrame::UserIdPane), QStringLiteral("ID: ") + UserName(1));
    EXPECT_EQ(Pane(CMainFrame::UserNamePane), U("Name: Martina Müller"));
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("Tessaro: Userdesk"));

    // Closing the window logs off and leaves the panes as nobody logged on sees them.
    Frame().close();
    EXPECT_FALSE(Doc().IsLoggedOn());
    EXPECT_EQ(Marks(1), QStringLiteral("__________"));
    Frame().UpdatePanes();
    EXPECT_EQ(Pane(CMainFrame::DataSourcePane), QStringLiteral("DB: nicht verbunden"));
    EXPECT_EQ(Pane(CMainFrame::UserIdPane), QStringLiteral("ID: "));
    EXPECT_EQ(Pane(CMainFrame::UserNamePane), QStringLiteral("Name: "));
    // The placement of the closed window is what the profile keeps.
    app->ExitInstance();
    app.reset();
    EXPECT_EQ(services.profile.GetProfileInt("Window", "show", 0), WindowPlacement::Normal);
    EXPECT_GT(services.profile.GetProfileInt("Window", "right", 0), 0);
}

TEST_P(UserdeskTest, EveryMenuTextComesFromTheTextTableInBothLanguages) {
    Start(StartString(1));
    ASSERT_TRUE(Doc().IsLoggedOn()) << Shown().join('|').toStdString();
    for (int language : {1, 2}) {
        if (language == 2) {
            EXPECT_TRUE(Frame().Menus()->Trigger(ID_ENGLISCH));
        }
        ExpectMenuTextsOfTable(*Frame().Menus(), Table(), language, kMainMenuTexts,
                               &CTextTable::GetMenuText0);
    }
    // Alt+V starts the defaults program, so "&View" keeps no mnemonic.
    EXPECT_EQ(Frame().Menus()->Popup(kMenuTexts, 19)->title(), QStringLiteral("View"));
    EXPECT_TRUE(Frame().Menus()->Action(ID_ENGLISCH)->isChecked());
    EXPECT_FALSE(Frame().Menus()->Action(ID_DEUTSCH)->isChecked());
    EXPECT_EQ(Doc().Language(), 2);
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("Tessaro: Userdesk"));
    Frame().UpdatePanes();
    EXPECT_EQ(Pane(CMainFrame::DataSourcePane), QStringLiteral("DB: ") + Dsn());

    // A look command checks its item and is kept in the profile.
    EXPECT_TRUE(Frame().Menus()->Trigger(ID_AMBIENTE_EIS));
    EXPECT_TRUE(Frame().Menus()->Action(ID_AMBIENTE_EIS)->isChecked());
    EXPECT_FALSE(Frame().Menus()->Action(ID_AMBIENTE_BUNT)->isChecked());
    EXPECT_EQ(services.profile.GetProfileInt("Settings", "ambience", -1), Ambiente::Eis);
    EXPECT_EQ(Ambiente::Current(), Ambiente::Eis);

    // In every look a locked command reads differently from a callable one.
    for (int look :
         {Ambiente::XpKlassisch, Ambiente::Xp, Ambiente::Eis, Ambiente::Xp2003, Ambiente::Bunt}) {
        Ambiente::Apply(look);
        const QPalette palette = QApplication::palette();
        EXPECT_NE(palette.color(QPalette::Disabled, QPalette::WindowText),
                  palette.color(QPalette::Active, QPalette::WindowText))
            << look;
    }
}

TEST_P(UserdeskTest, ACommandWithoutItsRightIsRefusedGreyedOrHiddenAsTheGroupSays) {
    for (const MenuModeCase& c : kMenuModeCases) {
        SCOPED_TRACE(c.mode);
        // The clerks' group lacks the import right 66 of "Vorgaben importieren".
        LockClerksFunction(66, c.mode);
        Start(StartString(3));
        ASSERT_TRUE(Doc().IsLoggedOn()) << Shown().join('|').toStdString();
        QAction* action = Frame().Menus()->Action(ID_VORGABEN_IMPORTIEREN);
        EXPECT_EQ(action->isVisible(), c.visible);
        EXPECT_EQ(action->isEnabled(), c.enabled);
        EXPECT_FALSE(Doc().HasFunction(66));
        EXPECT_TRUE(Doc().HasFunction(60));
        if (c.mode == 0)
            services.messages.Answer(IDOK);
        EXPECT_EQ(Frame().Menus()->Trigger(ID_VORGABEN_IMPORTIEREN), c.mode == 0);
        EXPECT_EQ(Shown(), c.mode == 0 ? QStringList{U("Für diesen Menüpunkt fehlt Ihnen die "
                                                       "Berechtigung!")}
                                       : QStringList{});
        // Commands that need no right stay as they are.
        EXPECT_TRUE(Frame().Menus()->Action(ID_ANMELDEN)->isEnabled());
        EXPECT_TRUE(Frame().Menus()->Action(ID_TESSARO)->isVisible());
        app->ExitInstance();
        app.reset();
        services.messages = TestMessageBox();
    }
}

TEST_P(UserdeskTest, AnAdministratorsLogoffIsNoticedAtTheNextCommandWhichOpensNothing) {
    Start(StartString(1));
    ASSERT_TRUE(Doc().IsLoggedOn());
    EXPECT_FALSE(Doc().CheckSession());
    // Another administrator logs the user off.
    Exec(QStringLiteral("update ADMINUSER set AKTIVIN = '__________' where USERNR = 1"));
    services.messages.Answer(IDOK);
    EXPECT_TRUE(Frame().Menus()->Trigger(ID_VORGABEN_IMPORTIEREN));
    EXPECT_EQ(Shown(),
              QStringList{U("Martina Müller: Sie wurden zwischenzeitlich vom Administrator "
                            "abgemeldet!")});
    EXPECT_FALSE(Doc().IsLoggedOn());
    EXPECT_EQ(Doc().LogIn(), nullptr);
    EXPECT_FALSE(Frame().Menus()->Action(ID_VORGABEN_IMPORTIEREN)->isEnabled());
    EXPECT_TRUE(Frame().Menus()->Action(ID_ANMELDEN)->isEnabled());
    Frame().UpdatePanes();
    EXPECT_EQ(Pane(CMainFrame::DataSourcePane), QStringLiteral("DB: nicht verbunden"));
}

TEST_P(UserdeskTest, TheUserAndGroupCommandsOpenTheirDialogsModally) {
    const struct {
        int id;
        const char* dialog;
    } commands[] = {
        {ID_BENUTZER_VERWALTEN, "CDlgBenutzer"},
        {ID_BENUTZERGRUPPEN, "CDlgBenutzergruppen"},
        {ID_ZUWEISUNGEN, "CDlgGruppenzuweisung"},
        {ID_SQL_SKRIPT, "CDlgSqlSkript"},
        {ID_DATENSCHUTZ, "CDlgDatenschutz"},
        {ID_ADMINISTRATOR, "CDlgAdministrator"},
        {ID_LOGDATEIEN, "CDlgLogdateien"},
        {ID_NEUER_ADRESSENSTAMM, "CDlgNeuerAdressenstamm"},
    };
    Start(StartString(1));
    ASSERT_TRUE(Doc().IsLoggedOn());
    for (const auto& command : commands) {
        SCOPED_TRACE(command.dialog);
        QAction* action = Frame().Menus()->Action(command.id);
        EXPECT_TRUE(action->isEnabled());
        QString opened;
        const CDialogScript::Run run =
            CDialogScript()
                .Do([&](CTesDialog& dialog) {
                    opened = QString::fromLatin1(dialog.metaObject()->className());
                    EXPECT_EQ(dialog.parentWidget(), nullptr);
                })
                .Key(0, Qt::Key_Escape)
                .RunWhile([&] { EXPECT_TRUE(Frame().Menus()->Trigger(command.id)); });
        EXPECT_FALSE(run.leftOpen);
        EXPECT_EQ(opened, QString::fromLatin1(command.dialog));
    }
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join('|').toStdString();
}

TEST_P(UserdeskTest, ThePrivacyCommandNeedsItsRightAndAStockWithThePrivacyTable) {
    // The clerks' group lacks right 54 "Sicherheitseinstellungen ändern" and sees it greyed.
    LockClerksFunction(54, 1);
    Start(StartString(3));
    ASSERT_TRUE(Doc().IsLoggedOn()) << Shown().join('|').toStdString();
    EXPECT_FALSE(Frame().Menus()->Action(ID_DATENSCHUTZ)->isEnabled());
    EXPECT_TRUE(Frame().Menus()->Action(ID_SQL_SKRIPT)->isEnabled());
    app->ExitInstance();
    app.reset();

    Exec(QStringLiteral("drop table DATENSCHUTZ"));
    Start(StartString(1));
    ASSERT_TRUE(Doc().IsLoggedOn()) << Shown().join('|').toStdString();
    EXPECT_TRUE(Frame().Menus()->Action(ID_DATENSCHUTZ)->isEnabled());
    services.messages.Answer(IDOK);
    EXPECT_TRUE(Frame().Menus()->Trigger(ID_DATENSCHUTZ));
    EXPECT_EQ(Shown(), QStringList{U("Sie benötigen eine aktivierte Datenschutz-Option für "
                                     "diesen Menüpunkt!")});
}

TEST_P(UserdeskTest, ANewLogonAsksFirstAndNoKeepsTheLogon) {
    Start(StartString(1));
    ASSERT_TRUE(Doc().IsLoggedOn());
    CIOLogIn* before = Doc().IOLogIn();
    services.messages.Answer(IDNO);
    EXPECT_TRUE(Frame().Menus()->Trigger(ID_ANMELDEN));
    const QString question = CTextTable::Format(app->Texts()->GetMsgText(698), {Dsn(), Dsn()});
    EXPECT_EQ(Shown(), QStringList{question});
    EXPECT_EQ(services.messages.Shown().first().buttons, MessageButtons::YesNo);
    EXPECT_EQ(Doc().IOLogIn(), before);
    EXPECT_EQ(Marks(1), QStringLiteral("B_________"));
    // The placement has been written all the same.
    EXPECT_GT(services.profile.GetProfileInt("Window", "right", 0), 0);
}

TEST_P(UserdeskTest, AFailedLogonOffersHelpAndTheNextLogonAsksWithThePrompt) {
    const QString wrong =
        Dsn() + QStringLiteral(" Standard ") + UserName(1) + QStringLiteral("/falsch");
    services.messages.Answer(IDYES);
    Start(wrong);
    EXPECT_FALSE(Doc().IsLoggedOn());
    EXPECT_EQ(Doc().LogIn(), nullptr);
    ASSERT_EQ(Shown().size(), 1) << Shown().join('|').toStdString();
    EXPECT_TRUE(Shown().first().endsWith(U("\n\nMöchten Sie Hilfe bei diesem Problem?")));
    EXPECT_FALSE(Shown().first().contains(QStringLiteral("falsch")));
    ASSERT_EQ(services.help.Topics().size(), 1);
    EXPECT_EQ(services.help.Topics().first().topic, QStringLiteral("faq2.htm"));
    EXPECT_EQ(services.help.Topics().first().anchor, QStringLiteral("1.1"));
    RunPostedEvents();
    EXPECT_TRUE(Frame().isVisible()) << "the program stays open";

    // The start string is used up: the second logon asks.
    services.logonPrompt.Confirm({Dsn(), UserName(1), Password(1)});
    EXPECT_TRUE(Frame().Menus()->Trigger(ID_ANMELDEN));
    EXPECT_EQ(services.logonPrompt.ShownPrompts().size(), 1);
    EXPECT_TRUE(Doc().IsLoggedOn()) << Shown().join('|').toStdString();
}

TEST_P(UserdeskTest, PendingSchemaStepsOfferTheUpgradeAndTheProgramEndsEitherWay) {
    struct Case {
        int answer;
        QStringList after; // the messages after the offer
        const char* version;
    } cases[] = {{IDCANCEL, {}, "2008400"}, {IDOK, {Msg(1043)}, "20084011"}};
    Exec(QStringLiteral("update ADMININFO set VERSION = '2008400'"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        services.messages = TestMessageBox();
        services.messages.Answer(c.answer);
        if (!c.after.isEmpty())
            services.messages.Answer(IDOK);
        Start(StartString(1));
        ASSERT_FALSE(Shown().isEmpty());
        EXPECT_TRUE(Shown().first().startsWith(U("Dieses Update muß Änderungen")));
        EXPECT_EQ(services.messages.Shown().first().buttons, MessageButtons::OkCancel);
        EXPECT_EQ(Shown().mid(1), c.after);
        EXPECT_FALSE(Doc().IsLoggedOn());
        EXPECT_EQ(Marks(1), QStringLiteral("__________"));
        RunPostedEvents();
        EXPECT_FALSE(Frame().isVisible()) << "the program ends";
        app->ExitInstance();
        app.reset();
        EXPECT_EQ(Value(QStringLiteral("select VERSION from ADMININFO")).trimmed(),
                  QLatin1String(c.version));
    }
}

TEST_P(UserdeskTest, TheMainProgramStartsWithTheLogonsStartStringAndThePasswordOnStandardInput) {
    QTemporaryDir programs;
    const QString stub = QDir(QCoreApplication::applicationDirPath())
                             .filePath(QStringLiteral("services_launch_stub"));
    ASSERT_TRUE(QFile::link(stub, programs.filePath(QStringLiteral("tes"))));
    const QString report = programs.filePath(QStringLiteral("report.txt"));
    qputenv("TES_STUB_REPORT", QFile::encodeName(report));
    app = std::make_unique<CUserdeskApp>(StartString(1));
    app->SetProgramFolder(programs.path());
    ASSERT_TRUE(app->InitInstance());
    ASSERT_TRUE(Doc().IsLoggedOn());

    EXPECT_TRUE(Frame().Menus()->Trigger(ID_TESSARO));
    QStringList lines;
    TestWait::Until([&] {
        QFile file(report);
        if (file.open(QIODevice::ReadOnly | QIODevice::Text))
            lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
        return lines.contains(QStringLiteral("listening"));
    });
    for (const QString& line : lines) {
        if (line.startsWith(QLatin1String("pid:")))
            kill(line.mid(4).toInt(), SIGTERM);
    }
    const QStringList expected{QStringLiteral("arg:") + Dsn(), QStringLiteral("arg:Standard"),
                               QStringLiteral("arg:") + UserName(1),
                               QStringLiteral("password:") + Password(1)};
    EXPECT_EQ(lines.mid(0, 4), expected);
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join('|').toStdString();

    // A program that is not there: the system's error number, nothing else changes.
    services.messages.Answer(IDOK);
    EXPECT_TRUE(Frame().Menus()->Trigger(ID_PRESETDESK));
    EXPECT_EQ(Shown(), QStringList{QStringLiteral("2")});
    EXPECT_TRUE(Doc().IsLoggedOn());
    qunsetenv("TES_STUB_REPORT");
}

namespace {

// The processes whose environment holds the entry, found by their ids in /proc.
QList<qint64> ProcessesWith(const QByteArray& entry) {
    QList<qint64> pids;
    for (const QString& name : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const qint64 pid = name.toLongLong(&number);
        if (!number)
            continue;
        QFile environ(QStringLiteral("/proc/%1/environ").arg(name));
        if (environ.open(QIODevice::ReadOnly) && environ.readAll().split('\0').contains(entry))
            pids << pid;
    }
    return pids;
}

} // namespace

// "Presetdesk..." starts the real defaults program, which logs on as the same user; asked
// again, the running one comes forward and no second one starts.
TEST_P(UserdeskTest, TheDefaultsProgramStartsLoggedOnAndComesForwardWhenAskedAgain) {
    QTemporaryDir home;
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path()));
    // A runtime folder of its own: the running program is found there and nowhere else, not
    // even when another test runs one at the same time.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(home.path()));
    // Marks the started program, so that the test ends exactly that one.
    const QByteArray mark = "TES_TEST_LAUNCH=" + QFile::encodeName(home.path());
    qputenv("TES_TEST_LAUNCH", QFile::encodeName(home.path()));
    Start(StartString(1));
    ASSERT_TRUE(Doc().IsLoggedOn());

    EXPECT_TRUE(Frame().Menus()->Trigger(ID_PRESETDESK));
    TestWait::Until([&] { return Marks(1) == QLatin1String("BV________"); }, 30000, 100);
    EXPECT_EQ(Marks(1), QStringLiteral("BV________")) << Shown().join('|').toStdString();
    const QList<qint64> started = ProcessesWith(mark);
    EXPECT_EQ(started.size(), 1);
    EXPECT_EQ(Doc().StartProgram(QStringLiteral("Presetdesk")), CLauncher::FoundRunning);
    QThread::msleep(300);
    EXPECT_EQ(ProcessesWith(mark), started);
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join('|').toStdString();

    for (qint64 pid : ProcessesWith(mark))
        kill(pid_t(pid), SIGTERM);
    TestWait::Until([&] { return ProcessesWith(mark).isEmpty(); }, 10000, 100);
    for (qint64 pid : ProcessesWith(mark))
        kill(pid_t(pid), SIGKILL);
    qunsetenv("TES_TEST_LAUNCH");
    for (const auto& [name, old] :
         {std::pair{"XDG_CONFIG_HOME", oldConfig}, std::pair{"XDG_RUNTIME_DIR", oldRuntime}}) {
        if (old.isEmpty())
            qunsetenv(name);
        else
            qputenv(name, old);
    }
}

// The program itself, as a shortcut or another program starts it: the user in the start string
// is named like a Qt option, which the program must not hand to Qt, and the password arrives
// on standard input.
TEST_P(UserdeskTest, TheProgramTakesItsWholeStartStringAndThePasswordFromStandardInput) {
    QString user = UserName(1);
    if (Kind() == TestBackend::SQLite) {
        user = QStringLiteral("-reverse");
        Exec(QStringLiteral("update ADMINUSER set NAME = '-reverse' where USERNR = 1"));
    }
    RealProgram program(QStringLiteral("Userdesk"), {Dsn(), QStringLiteral("Standard"), user},
                        Password(1));
    ASSERT_TRUE(program.Started());
    EXPECT_TRUE(program.WaitFor([&] { return Marks(1) == QLatin1String("B_________"); }))
        << program.Errors().toStdString();
}

TEST_P(UserdeskTest, APasswordInTheStartStringLeavesTheCommandLineAndStillLogsOn) {
    ExpectPasswordLeavesTheCommandLine(QStringLiteral("Userdesk"), Dsn(), UserName(1), Password(1),
                                       [&] { return Marks(1) == QLatin1String("B_________"); });
}

TEST_P(UserdeskTest, ASignalEndsTheProgramAsClosingItsWindowLoggedOff) {
    ExpectASignalEndsItAsClosingItsWindow(
        QStringLiteral("Userdesk"), {Dsn(), QStringLiteral("Standard"), UserName(1)}, Password(1),
        CUserdeskApp::ProfileName(), [&] { return Marks(1) == QLatin1String("B_________"); },
        [&] { EXPECT_EQ(Marks(1), QStringLiteral("__________")); });
}

TES_DB_TEST_SUITE(UserdeskTest);

TEST(UserdeskCommandTableTest, EveryCommandRunsAndItsSecondPlaceAddsNothing) {
    ExpectEveryCommandRowRuns(Rows());
}

// A new address stock: the schema and nothing else.
class UserdeskFirstStartTest : public DataTest {
protected:
    void CreateTables() override { CreateWholeSchema(); }
    void TearDown() override {
        if (app)
            app->ExitInstance();
        app.reset();
        DataDialogs::SetDefaultsImport({});
        DataTest::TearDown();
    }
    std::unique_ptr<CUserdeskApp> app;
};

TEST_P(UserdeskFirstStartTest, TheFirstLogonCreatesTheAdministratorAndLoadsTheDefaults) {
    TestDataSource source(ConnectString());
    ASSERT_TRUE(source.IsValid());
    const bool sqlite = Kind() == TestBackend::SQLite;
    const QString user = sqlite ? QStringLiteral("chefin") : source.ServerUser();
    const QString password = sqlite ? QStringLiteral("Erst-Pass1") : source.ServerPassword();
    InstallDefaultsImportDialog();
    services.messages.Answer(IDOK); // the first administrator's notice
    app = std::make_unique<CUserdeskApp>(source.Name() + QStringLiteral(" Standard ") + user + '/' +
                                         password);
    ASSERT_TRUE(app->InitInstance());
    ASSERT_TRUE(app->Doc()->IsLoggedOn()) << Shown().join('|').toStdString();
    EXPECT_EQ(Shown(), QStringList{texts.GetMsgText(621)});
    EXPECT_EQ(app->Doc()->LogIn()->GetVollerName(), QStringLiteral("Ersteinrichter"));
    EXPECT_GT(Value(QStringLiteral("select count(*) from VGANREDEN")).toInt(), 0);
    EXPECT_GT(Value(QStringLiteral("select count(*) from ADMINGRUPPE")).toInt(), 0);
    // The administrator may use every command of the program.
    for (int right : {49, 58, 60, 62, 64, 66})
        EXPECT_TRUE(app->Doc()->HasFunction(right)) << right;
    EXPECT_TRUE(app->Frame()->Menus()->Action(ID_VORGABEN_IMPORTIEREN)->isEnabled());

    // From now on the main program's logon, letter A, takes the same name and password.
    app->ExitInstance();
    app.reset();
    CLogIn mainLogin;
    CIOLogIn mainLogon(QStringLiteral("A"),
                       source.Name() + QStringLiteral(" Standard ") + user + '/' + password,
                       &mainLogin, &texts);
    EXPECT_EQ(mainLogon.GetError(), CIOLogIn::ErrNone) << Shown().join('|').toStdString();
    EXPECT_EQ(mainLogin.GetVollerName(), QStringLiteral("Ersteinrichter"));
}

TES_DB_TEST_SUITE(UserdeskFirstStartTest);

// Without a start string the splash comes first, then the logon asks; a cancelled prompt
// leaves the program open with nobody logged on.
TEST(UserdeskStartTest, AnEmptyCommandLineShowsTheSplashAndThenThePrompt) {
    ScopedTestServices services;
    services.logonPrompt.Cancel();
    services.messages.Answer(IDNO);
    CUserdeskApp app{QString()};
    ExpectSplashThenPrompt(app, services);
    ASSERT_EQ(services.messages.Texts().size(), 1);
    EXPECT_TRUE(
        services.messages.Texts().first().endsWith(U("\n\nMöchten Sie Hilfe bei diesem Problem?")));
    EXPECT_TRUE(services.help.Topics().isEmpty());
    // Nobody logged on: the commands that need a logon are greyed.
    CCommandMenus* menus = app.Frame()->Menus();
    EXPECT_TRUE(menus->Action(ID_ANMELDEN)->isEnabled());
    EXPECT_TRUE(menus->Action(ID_TESSARO)->isEnabled());
    for (int id : {ID_ADMINISTRATOR, ID_BENUTZERGRUPPEN, ID_VORGABEN_IMPORTIEREN, ID_DEUTSCH,
                   ID_WEB_PAGE, ID_EDIT_COPY})
        EXPECT_FALSE(menus->Action(id)->isEnabled()) << id;
    app.ExitInstance();
}

TEST(UserdeskIconsTest, EveryIconOfTheMenusIsShippedWithTheProgram) {
    const QStringList missing = UnshippedIcons(UserdeskCommands::Table());
    EXPECT_TRUE(missing.isEmpty()) << missing.join(' ').toStdString();
}
