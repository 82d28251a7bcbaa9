// The defaults program driven headless on every backend: started with a start string and
// logged on, a logon refused for want of the program's right, the menu in both languages, one
// table of the commands' rights in every menu display mode, the looks, an administrator's
// logoff noticed at the next editor, the start of the other programs with the password on
// their standard input, the postcode update, and the real program taking its password from
// standard input.

#include "Ambiente.h"
#include "MainFrame.h"
#include "PresetdeskApp.h"
#include "ShippedIcons.h"
#include "PresetdeskCommands.h"
#include "PresetdeskDoc.h"
#include "RealProgram.h"
#include "TestDataSource.h"

#include "CommandMenus.h"
#include "DialogScript.h"
#include "FixtureBuilder.h"
#include "LogIn.h"
#include "Screenshot.h"
#include "TestWait.h"
#include "TextTable.h"
#include "TimedInfoDlg.h"
#include "WindowPlacement.h"
#include "logon/IOLogIn.h"
#include "program/testing/ProgramTest.h"
#include "templates/AusgabeformateTemplate.h"
#include "testing/UserTablesFixture.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>

#include <set>
#include <signal.h>

using namespace PresetdeskCommands;

namespace {

// For expected texts with umlauts: read as Latin-1, each umlaut would turn into two wrong
// characters and the comparison would fail.
QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// The lines a stub program started by the launcher writes: its arguments and the password it
// read; the stub is ended once it has written them.
QStringList StubReport(const QString& report) {
    QStringList lines;
    // The stub is another process, so its report is read again and again until the line
    // "listening" shows that it is complete. If the wait runs out, the lines read last are used
    // and the caller's comparison shows what was missing.
    TestWait::Until([&] {
        QFile file(report);
        // Each successful read replaces the lines, so a half-written report is overwritten by the
        // next round and never mixed with it.
        if (file.open(QIODevice::ReadOnly | QIODevice::Text))
            lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
        return lines.contains(QStringLiteral("listening"));
    });
    // The process number follows the four characters of "pid:", so "pid:123" yields 123.
    for (const QString& line : lines) {
        if (line.startsWith(QLatin1String("pid:")))
            kill(line.mid(4).toInt(), SIGTERM);
    }
    // The callers use one path for several starts. A report left behind would already contain
    // "listening" and be taken for the answer of the next stub.
    QFile::remove(report);
    QStringList handed;
    // Keeps the order of the report and drops the pid and "listening" lines, whose content the
    // tests do not compare.
    for (const QString& line : lines)
        if (line.startsWith(QLatin1String("arg:")) || line.startsWith(QLatin1String("password:")))
            handed << line;
    return handed;
}

} // namespace

// Joins the program under test with the database fixture. Pane reads through the label's pointer,
// so it may be given only panes that exist; for PaneCount the frame returns null.
class PresetdeskTest : public ProgramTest<CPresetdeskApp, UserTablesTest> {
protected:
    QString Pane(int pane) { return Frame().PaneLabel(pane)->text(); }
};

TEST_P(PresetdeskTest, AStartStringLogsOnWithoutPromptOrSplashAndTheStatusBarShowsTheLogon) {
    Start(StartString(1));
    // An assertion, not an expectation, because the lines below read through LogIn(), which is
    // null when the logon was refused.
    ASSERT_TRUE(Doc().IsLoggedOn()) << Shown().join('|').toStdString();
    EXPECT_FALSE(app->SplashShown());
    EXPECT_TRUE(services.logonPrompt.ShownPrompts().isEmpty());
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join('|').toStdString();
    // The mark of the running session in the user's row of the database: the V at the second place
    // is there while logged on and is an underscore again after the close below.
    EXPECT_EQ(Marks(1), QStringLiteral("_V________"));
    EXPECT_NE(Doc().Datenschutz(), nullptr);
    EXPECT_FALSE(Doc().LogIn()->Locales.isEmpty());
    // The fallback -1 is not the look that is compared, so the check passes only if the start
    // really stored a value.
    EXPECT_EQ(services.profile.GetProfileInt("Settings", "ambience", -1), Ambiente::Bunt);

    // The panes are refreshed by hand, so their texts belong to the present state and not to some
    // earlier refresh.
    Frame().UpdatePanes();
    EXPECT_EQ(Pane(CMainFrame::DataSourcePane), QStringLiteral("DB: ") + Dsn());
    EXPECT_EQ(Pane(CMainFrame::UserIdPane), QStringLiteral("ID: ") + UserName(1));
    EXPECT_EQ(Pane(CMainFrame::UserNamePane), U("Name: Martina Müller"));
    EXPECT_EQ(Pane(CMainFrame::EmptyPane), QString());
    EXPECT_NE(Frame().PaneLabel(CMainFrame::ScrollPane), nullptr);
    // PaneCount is one past the last index, so null here shows that the status bar has no
    // additional pane.
    EXPECT_EQ(Frame().PaneLabel(CMainFrame::PaneCount), nullptr);
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("Tessaro: Presetdesk"));

    // Closing the window ends the session but not the document, which can still be asked
    // afterwards.
    Frame().close();
    EXPECT_FALSE(Doc().IsLoggedOn());
    EXPECT_EQ(Marks(1), QStringLiteral("__________"));
    Frame().UpdatePanes();
    EXPECT_EQ(Pane(CMainFrame::DataSourcePane), QStringLiteral("DB: nicht verbunden"));
    EXPECT_EQ(Pane(CMainFrame::UserIdPane), QStringLiteral("ID: "));
    EXPECT_EQ(Pane(CMainFrame::UserNamePane), QStringLiteral("Name: "));
}

TEST_P(PresetdeskTest, AGroupWithoutTheProgramsRightIsRefusedWithTheOfferOfHelp) {
    // The right has to be locked before Start, since the logon itself checks it.
    LockClerksFunction(45, 1);
    // The answer is laid ready first, because the message appears while Start is still running.
    services.messages.Answer(IDNO);
    Start(StartString(3));
    EXPECT_FALSE(Doc().IsLoggedOn());
    EXPECT_EQ(Doc().LogIn(), nullptr);
    EXPECT_EQ(Doc().Datenschutz(), nullptr);
    ASSERT_EQ(Shown().size(), 1) << Shown().join('|').toStdString();
    // The logon's text for a group without the program's right, then the offer of help.
    EXPECT_EQ(Shown().first(), Msg(602) + Msg(77));
    // The offer of help was answered with No, so no topic may have been opened.
    EXPECT_TRUE(services.help.Topics().isEmpty());
    EXPECT_EQ(Marks(3), QStringLiteral("__________"));
    // Lets a close that the refusal might have posted take effect first; without this the window
    // would look open too early.
    RunPostedEvents();
    EXPECT_TRUE(Frame().isVisible()) << "the program stays open";
    EXPECT_FALSE(Frame().Menus()->Action(ID_ANREDEN)->isEnabled());
}

TEST_P(PresetdeskTest, EveryMenuTextComesFromTheTextTableAndAGermanLogonUndoesEnglish) {
    Start(StartString(1));
    ASSERT_TRUE(Doc().IsLoggedOn()) << Shown().join('|').toStdString();
    // The first round checks the texts as the German logon left them, the second switches to
    // English through the menu and compares again.
    for (int language : {1, 2}) {
        if (language == 2) {
            EXPECT_TRUE(Frame().Menus()->Trigger(ID_ENGLISCH));
        }
        ExpectMenuTextsOfTable(*Frame().Menus(), Table(), language, kMainMenuTexts,
                               &CTextTable::GetMenuText1);
    }
    EXPECT_EQ(Frame().Menus()->Action(ID_ANMELDEN)->text(), QStringLiteral("Log on...\tStrg-L"));
    EXPECT_TRUE(Frame().Menus()->Action(ID_ENGLISCH)->isChecked());
    EXPECT_FALSE(Frame().Menus()->Action(ID_DEUTSCH)->isChecked());
    EXPECT_EQ(Doc().Language(), 2);
    // Six top menus in their order; the departments editor has no item.
    QStringList tops;
    for (QMenu* menu : Frame().Menus()->TopMenus())
        tops << menu->title();
    EXPECT_EQ(tops, (QStringList{"File", "Edit", "Applications", "&View", "&?", "Language"}));
    EXPECT_EQ(Frame().Menus()->Action(32837), nullptr);

    // The next logon of the German user speaks German again.
    services.messages.Answer(IDYES);
    // Two questions are answered in advance: the Yes above for giving up the present logon, and
    // these credentials for the prompt that follows it.
    services.logonPrompt.Confirm({Dsn(), UserName(1), Password(1)});
    EXPECT_TRUE(Frame().Menus()->Trigger(ID_ANMELDEN));
    ASSERT_TRUE(Doc().IsLoggedOn()) << Shown().join('|').toStdString();
    // English was still in force before the trigger, so a 1 can only come from the new logon.
    EXPECT_EQ(Doc().Language(), 1);
    EXPECT_EQ(Frame().Menus()->Action(ID_ANMELDEN)->text(), U("Anmelden...\tStrg-L"));
    EXPECT_EQ(Frame().Menus()->Action(ID_VORGAENGE)->text(), U("Vorgänge verwalten..."));
}

// One table over the rights: a '0' at a right greys exactly the commands of that right, in
// every menu display mode of the group, and nothing else.
TEST_P(PresetdeskTest, AMissingRightGreysExactlyItsCommandsInEveryDisplayMode) {
    Start(StartString(1));
    ASSERT_TRUE(Doc().IsLoggedOn()) << Shown().join('|').toStdString();
    // Several commands share a right, and the set keeps each number once. A negative right means
    // that the command needs none, so it is left out.
    std::set<int> rights;
    for (const CommandItem& item : Table())
        if (item.kind == CommandItem::Command && item.right >= 0)
            rights.insert(item.right);
    CCommandMenus* menus = Frame().Menus();
    menus->Update();
    // Some commands may be grey for reasons other than rights, so the state with all rights serves
    // as the measure. Looking up an id that is not in the table yields false, which makes the list
    // at the end fail for a command that has disappeared.
    QHash<int, bool> enabledWithAll;
    for (const CommandItem& item : Table())
        if (item.kind == CommandItem::Command)
            enabledWithAll[item.id] = menus->Action(item.id)->isEnabled();

    for (int mode : {0, 1, 2}) {
        Doc().LogIn()->MenueAnzeige = mode;
        for (int right : rights) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << ", right " << right);
            // One character for each right, counted from 0, so right 118 is the 119th character.
            // The string must stay longer than the highest right in the table.
            QString functions(250, QLatin1Char('1'));
            functions[right] = QLatin1Char('0');
            // Changes only the logon in memory. The menus follow with Update, which therefore has
            // to come before the checks.
            Doc().LogIn()->Funktionen = functions;
            menus->Update();
            int greyed = 0;
            for (const CommandItem& item : Table()) {
                if (item.kind != CommandItem::Command)
                    continue;
                QAction* action = menus->Action(item.id);
                // A command without a right has a negative number, never equals the locked one and
                // so has to keep its state in every round.
                const bool locked = item.right == right;
                // The right is checked apart from the menu item, since a command can be allowed
                // and still be grey for another reason.
                EXPECT_EQ(Doc().CommandState(item).allowed, !locked) << item.id;
                EXPECT_TRUE(action->isVisible()) << item.id;
                EXPECT_EQ(action->isEnabled(), enabledWithAll[item.id] && !locked) << item.id;
                // The bool counts as 1 or 0, which gives the number of commands tied to this
                // right.
                greyed += locked;
            }
            // The expectations above come from the same table as the commands, so a wrong right in
            // the table would go unnoticed there. The fixed counts, 4 for 118 and 2 for 159, tie
            // it down.
            if (right == 118 || right == 159) {
                EXPECT_EQ(greyed, right == 118 ? 4 : 2);
            }
        }
    }
    // The editors that are here are enabled with every right.
    for (int id : {ID_ANREDEN,
                   ID_BRIEFANREDEN,
                   ID_BERUFE,
                   ID_TITEL,
                   ID_POSITIONEN,
                   ID_NAMENSZUSAETZE,
                   ID_VORGAENGE,
                   ID_FELDNAMEN,
                   ID_AUSGABEFORMATE,
                   ID_ETIKETTEN,
                   ID_PLZ_AKTUALISIEREN,
                   ID_PELLFORM_VORGABEN,
                   ID_ABSENDERDATEN,
                   ID_GLOBALE_EINSTELLUNGEN,
                   ID_ATTRIBUTE,
                   ID_KOMMUNIKATION,
                   ID_VERKNUEPFUNGEN,
                   ID_LAENDERCODES,
                   ID_GESCHENK_ARTIKEL,
                   ID_GESCHENK_AKTIONEN,
                   ID_GESCHENK_STATISTIKEN,
                   ID_QUALITAET})
        EXPECT_TRUE(enabledWithAll[id]) << id;
}

TEST_P(PresetdeskTest, TheLabelEditorOpensFromItsCommand) {
    Start(StartString(1));
    ASSERT_TRUE(Doc().IsLoggedOn());
    QString caption;
    // Trigger does not return while the modal dialog is open, so it runs inside RunWhile and the
    // steps above it act on the dialog meanwhile.
    CDialogScript()
        .Do([&](CTesDialog& d) { caption = d.GetWindowText(); })
        .Key(0, Qt::Key_Escape)
        .RunWhile([&] { EXPECT_TRUE(Frame().Menus()->Trigger(ID_ETIKETTEN)); });
    EXPECT_EQ(caption, QStringLiteral("Etiketten definieren"));
}

TEST_P(PresetdeskTest, ALookIsKeptForTheNextStart) {
    Start(StartString(1));
    ASSERT_TRUE(Doc().IsLoggedOn());
    EXPECT_TRUE(Frame().Menus()->Trigger(ID_AMBIENTE_EIS));
    EXPECT_TRUE(Frame().Menus()->Action(ID_AMBIENTE_EIS)->isChecked());
    EXPECT_FALSE(Frame().Menus()->Action(ID_AMBIENTE_BUNT)->isChecked());
    // Written as soon as the look is chosen, not only when the program ends.
    EXPECT_EQ(services.profile.GetProfileInt("Settings", "ambience", -1), Ambiente::Eis);
    EndProgram();
    // The look belongs to the process and outlives the program object. Without going back to the
    // first look, the check below would pass even if the new start read nothing.
    Ambiente::Apply(Ambiente::Bunt);
    Start(StartString(1));
    EXPECT_EQ(Ambiente::Current(), Ambiente::Eis);
}

TEST_P(PresetdeskTest, AWindowStoredOffEveryScreenOpensOnTheNearestOne) {
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    WindowPlacement stored;
    // Far to the right of the screen and above it, so both directions have to be corrected.
    stored.normal = QRect(work.right() + 3000, work.top() - 2000, 600, 420);
    // Stored before Start, because the window takes its place while the program starts.
    ASSERT_TRUE(stored.Save(services.profile));
    Start(StartString(1));
    ASSERT_TRUE(Doc().IsLoggedOn());
    // The size is kept and the window is moved only as far as needed. QRect::right() is the last
    // pixel inside, hence the + 1: on a work area from 0 to 799 the left edge is 799 + 1 - 600 =
    // 200.
    EXPECT_EQ(Frame().geometry(), QRect(work.right() + 1 - 600, work.top(), 600, 420));
    // TES_SHOTS names a folder for a person to look at the window where it opened.
    const QString shots = qEnvironmentVariable("TES_SHOTS");
    // Nothing is checked here, so the result of the test does not depend on the variable. The
    // first picture takes the whole screen, the second only the window.
    if (!shots.isEmpty()) {
        CScreenshot::Settle();
        QGuiApplication::primaryScreen()->grabWindow(0).save(
            shots + QStringLiteral("/presetdesk_offscreen_placement.png"));
        CScreenshot::Save(&Frame(), shots, QStringLiteral("presetdesk_window"));
    }
}

TEST_P(PresetdeskTest, ANewLogonAsksFirstAndNoKeepsTheLogon) {
    Start(StartString(1));
    ASSERT_TRUE(Doc().IsLoggedOn());
    // Kept to compare the address later: the same object means that the session was not replaced
    // by an equal one.
    CIOLogIn* before = Doc().IOLogIn();
    services.messages.Answer(IDNO);
    EXPECT_TRUE(Frame().Menus()->Trigger(ID_ANMELDEN));
    // The data source stands in the message twice.
    EXPECT_EQ(Shown(),
              QStringList{CTextTable::Format(app->Texts()->GetMsgText(698), {Dsn(), Dsn()})});
    EXPECT_EQ(services.messages.Shown().first().buttons, MessageButtons::YesNo);
    EXPECT_EQ(Doc().IOLogIn(), before);
    EXPECT_EQ(Marks(1), QStringLiteral("_V________"));
}

TEST_P(PresetdeskTest, AnAdministratorsLogoffIsNoticedAtTheNextEditorWhichOpensNothing) {
    Start(StartString(1));
    ASSERT_TRUE(Doc().IsLoggedOn());
    // Clears the marks behind the program's back. The document still believes in its logon until
    // the next editor command looks at the database.
    Exec(QStringLiteral("update ADMINUSER set AKTIVIN = '__________' where USERNR = 1"));
    services.messages.Answer(IDOK);
    bool opened = false;
    // The flag is set only if a dialog appears. The Escape step is there for that case, so that a
    // wrongly opened editor is closed and the test can go on to fail.
    const CDialogScript::Run run =
        CDialogScript()
            .Do([&](CTesDialog&) { opened = true; })
            .Key(0, Qt::Key_Escape)
            .RunWhile([&] { EXPECT_TRUE(Frame().Menus()->Trigger(ID_ANREDEN)); });
    EXPECT_FALSE(opened);
    EXPECT_EQ(Shown(),
              QStringList{U("Martina Müller: Sie wurden zwischenzeitlich vom Administrator "
                            "abgemeldet!")});
    EXPECT_FALSE(Doc().IsLoggedOn());
    // The same command that noticed the logoff is now grey, so the menus were updated along with
    // the document.
    EXPECT_FALSE(Frame().Menus()->Action(ID_ANREDEN)->isEnabled());
    Frame().UpdatePanes();
    EXPECT_EQ(Pane(CMainFrame::DataSourcePane), QStringLiteral("DB: nicht verbunden"));
}

// Datei > Ausgabeformate... opens the editor, and what it stores is there for the main program.
TEST_P(PresetdeskTest, TheOutputFormatsOpenFromTheFileMenu) {
    Start(StartString(1));
    ASSERT_TRUE(Doc().IsLoggedOn());
    namespace Ids = AusgabeformateTemplate;
    QString caption;
    // One line break is put in, the format is named and added, and OK leaves the editor. leftOpen
    // below tells whether OK really closed it.
    const CDialogScript::Run run =
        CDialogScript()
            .Do([&](CTesDialog& d) { caption = d.GetWindowText(); })
            .Press(Ids::IDC_NEUE_ZEILE)
            .Type(Ids::IDC_NAME, QStringLiteral("Zeilen"))
            .Press(Ids::IDC_NEU)
            .Press(IDOK)
            .RunWhile([&] { EXPECT_TRUE(Frame().Menus()->Trigger(ID_AUSGABEFORMATE)); });
    EXPECT_FALSE(run.leftOpen);
    EXPECT_EQ(caption, QStringLiteral("Ausgabeformate"));
    // Read from the database and not from the dialog, so it proves that the format was stored. One
    // press gives one line-break element, followed by the two closing newlines.
    EXPECT_EQ(Value("select FORMATDEF from AFCHOP where FORMATBEZ = 'Zeilen'"),
              QStringLiteral("f\t995\tNeue Zeile\t\n\n"));
}

TEST_P(PresetdeskTest, TheSenderAndGlobalSettingsCommandsOpenTheirDialogs) {
    Start(StartString(1));
    ASSERT_TRUE(Doc().IsLoggedOn());
    // The sender data need the base address of the defaults.
    Exec(QStringLiteral("insert into PELLFORM (TESNR, USERNR, DURCHWAHL, UZ, PIN, ROOM, NAME, "
                        "GRUSS, GRUSSA, POS, POSA, ABT, ABTA, BRIEF, KBRIEF, SBRIEF, FAX, MEM) "
                        "values (1, -1, 0, '', '', '', '', '', '', '', '', '', '', '', '', '', "
                        "'', '')"));
    // Each command with the template number of the dialog it has to open.
    const struct {
        int command, dialog;
    } cases[] = {
        {ID_PELLFORM_VORGABEN, 198}, {ID_ABSENDERDATEN, 199}, {ID_GLOBALE_EINSTELLUNGEN, 139}};
    for (const auto& c : cases) {
        // Set back to 0 for each command, so a dialog that fails to open is not hidden by the
        // number of the one before.
        int opened = 0;
        CDialogScript()
            .Do([&](CTesDialog& d) { opened = d.Template().id; })
            .Press(IDCANCEL)
            .RunWhile([&] { EXPECT_TRUE(Frame().Menus()->Trigger(c.command)); });
        EXPECT_EQ(opened, c.dialog) << c.command;
    }
    EXPECT_TRUE(Shown().isEmpty());
}

TEST_P(PresetdeskTest, TheOtherProgramsStartWithTheLogonAndThePasswordOnStandardInput) {
    QTemporaryDir programs;
    const QString stub = QDir(QCoreApplication::applicationDirPath())
                             .filePath(QStringLiteral("services_launch_stub"));
    // One stub serves as both programs: the links carry the names the launcher looks for in the
    // program folder.
    for (const char* program : {"tes", "Userdesk"})
        ASSERT_TRUE(QFile::link(stub, programs.filePath(QLatin1String(program))));
    const QString report = programs.filePath(QStringLiteral("report.txt"));
    // The started programs inherit the environment, which is how the stub learns where to write
    // its report.
    qputenv("TES_STUB_REPORT", QFile::encodeName(report));
    // Built step by step and not through Start, so that the program folder can be set between the
    // construction and InitInstance.
    app = std::make_unique<CPresetdeskApp>(StartString(1));
    app->SetProgramFolder(programs.path());
    ASSERT_TRUE(app->InitInstance());
    ASSERT_TRUE(Doc().IsLoggedOn());
    // Data source, profile and user as arguments, in this order, and the password only from
    // standard input. A password among the arguments would add another "arg:" line and fail the
    // comparison.
    const QStringList handed{QStringLiteral("arg:") + Dsn(), QStringLiteral("arg:Standard"),
                             QStringLiteral("arg:") + UserName(1),
                             QStringLiteral("password:") + Password(1)};
    for (int id : {ID_TESSARO, ID_USERDESK}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(Frame().Menus()->Trigger(id));
        EXPECT_EQ(StubReport(report), handed);
    }
    // Nobody logged on: neither arguments nor a password.
    Doc().EndSession();
    // The command works without a logon too. The stub then reports an empty password and no
    // argument line.
    EXPECT_TRUE(Frame().Menus()->Trigger(ID_TESSARO));
    EXPECT_EQ(StubReport(report), QStringList{QStringLiteral("password:")});
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join('|').toStdString();
    // The variable belongs to the whole process and would otherwise reach the tests that follow.
    qunsetenv("TES_STUB_REPORT");
}

TEST_P(PresetdeskTest, ThePostcodeUpdateAsksAndTellsHowManyPairsItAdded) {
    // The address below names three pairs: 50667 Köln, 50668 Köln and 53111 Bonn. Bonn is already
    // here, so two are new and the table grows from 1 to 3.
    Exec(QStringLiteral("insert into PLZINT (ID, PLZ, ORT) values ('D', '53111', 'Bonn')"));
    Exec(U("insert into ADRESSEN (TESNR, LANDKENNUNG, PLZ, ORT, PPLZ, PFORT, GPLZ, GKORT) values "
           "(1, 'D', '50667', 'Köln', '50668', 'Köln', '53111', 'Bonn')"));
    Start(StartString(1));
    ASSERT_TRUE(Doc().IsLoggedOn());
    // First the refusal: the question is asked, and the count stays at 1.
    services.messages.Answer(IDNO);
    EXPECT_TRUE(Frame().Menus()->Trigger(ID_PLZ_AKTUALISIEREN));
    EXPECT_EQ(Shown(), QStringList{app->Texts()->GetDlgText5(252)});
    EXPECT_EQ(services.messages.Shown().first().buttons, MessageButtons::YesNo);
    EXPECT_EQ(Value(QStringLiteral("select count(*) from PLZINT")), QStringLiteral("1"));

    // Yes for the question, then OK for the message with the result, in the order in which they
    // appear.
    services.messages.Answer({IDYES, IDOK});
    EXPECT_TRUE(Frame().Menus()->Trigger(ID_PLZ_AKTUALISIEREN));
    // The messages of the first round are still in the list, so the last one is compared.
    EXPECT_EQ(Shown().last(),
              U("Es wurden 2 neue Kombinationen aus Land, PLZ und Ort hinzugefügt."));
    EXPECT_EQ(Value(QStringLiteral("select count(*) from PLZINT")), QStringLiteral("3"));
}

TEST_P(PresetdeskTest, TheProgramTakesItsStartStringAndThePasswordFromStandardInput) {
    // The arguments hold only source, profile and user; the password is handed over separately.
    RealProgram program(QStringLiteral("Presetdesk"),
                        {Dsn(), QStringLiteral("Standard"), UserName(1)}, Password(1));
    ASSERT_TRUE(program.Started());
    // The program runs in a process of its own, so its logon is watched through the mark it sets
    // in the database. On a timeout its error output is shown.
    EXPECT_TRUE(program.WaitFor([&] { return Marks(1) == QLatin1String("_V________"); }))
        << program.Errors().toStdString();
}

// The TEST_P cases above have no parameters of their own and run only for the backends supplied
// here.
TES_DB_TEST_SUITE(PresetdeskTest);

TEST(PresetdeskCommandTableTest, EveryCommandRunsAndItsSecondPlaceAddsNothing) {
    // Needs neither a database nor a running program, hence a plain TEST.
    ExpectEveryCommandRowRuns(Rows());
}

// Without a start string the splash comes first, then the logon asks; nobody logged on, the
// commands with a right and the languages are greyed.
TEST(PresetdeskStartTest, AnEmptyCommandLineShowsTheSplashAndGreysWhatNeedsALogon) {
    // Declared before the program, so that the services are destroyed after it. The cancelled
    // logon and the No have to be ready before the program starts asking.
    ScopedTestServices services;
    services.logonPrompt.Cancel();
    services.messages.Answer(IDNO);
    // The braces matter: with parentheses the line would declare a function and not an object.
    CPresetdeskApp app{QString()};
    ExpectSplashThenPrompt(app, services);
    // A missing look is 10 and stored as such.
    EXPECT_EQ(services.profile.GetProfileInt("Settings", "ambience", -1), Ambiente::Bunt);
    CCommandMenus* menus = app.Frame()->Menus();
    for (int id : {ID_ANMELDEN, ID_TESSARO, ID_USERDESK, ID_APP_ABOUT, ID_MAIL_TO_MAKER,
                   ID_AMBIENTE_EIS, ID_HELP_FINDER})
        EXPECT_TRUE(menus->Action(id)->isEnabled()) << id;
    for (int id : {ID_ANREDEN, ID_FELDNAMEN, ID_VORGAENGE, ID_PLZ_AKTUALISIEREN, ID_DEUTSCH,
                   ID_ENGLISCH, ID_WEB_PAGE, ID_EDIT_COPY})
        EXPECT_FALSE(menus->Action(id)->isEnabled()) << id;
    // With nobody logged on there is no user language, so neither entry carries a check mark.
    EXPECT_FALSE(menus->Action(ID_DEUTSCH)->isChecked());
    EXPECT_FALSE(menus->Action(ID_ENGLISCH)->isChecked());
    // This test has no fixture that ends the program, so it does so itself while the services
    // still exist.
    app.ExitInstance();
}

TEST(PresetdeskIconsTest, EveryIconOfTheMenusIsShippedWithTheProgram) {
    // The names of the missing icons are collected, so a failure lists all of them at once.
    const QStringList missing = UnshippedIcons(PresetdeskCommands::Table());
    EXPECT_TRUE(missing.isEmpty()) << missing.join(' ').toStdString();
}
