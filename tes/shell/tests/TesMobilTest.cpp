// The mobile copy's command of the main program on every backend: for whom it is usable, the
// red addresses it needs without a copy out, and a logon with a copy out, which opens the
// dialog first and ends when the user logs off there to work on his copy.

#include "TesTestSupport.h"

#include "AddressListModel.h"
#include "CommandMenus.h"
#include "DialogScript.h"
#include "DlgMobil.h"
#include "TesCommands.h"
#include "admin/AdminUser.h"
#include "templates/MobilTemplate.h"

#include "ConnectString.h"
#include "DlgAdresse.h"
#include "ExDatabase.h"
#include "OdbcInstaller.h"
#include "RefusingTrigger.h"
#include "Screenshot.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTemporaryDir>

using namespace TesCommands;

class TesMobilTest : public TesProgramTest {
protected:
    static constexpr int kClerk = 3;
    QString Key() const {
        return CAdminUser::MobileKey(kClerk, FixtureBuilder::Users()[kClerk - 1].fullName);
    }
    void SetScheme(int userNr, const QString& scheme) {
        Exec(QStringLiteral("update ADMINUSER set POS1 = '%1' where USERNR = %2")
                 .arg(scheme, QString::number(userNr)));
    }
    // The clerk's copy has been out since the time.
    void CopyOut() {
        Exec(QStringLiteral("update ADMINUSER set POS1 = '3', POS2 = '01.03.2026 10:11:12', "
                            "CHECK1 = '%1' where USERNR = %2")
                 .arg(Key(), QString::number(kClerk)));
    }
    QString Column(const char* column) {
        return Value(QStringLiteral("select %1 from ADMINUSER where USERNR = %2")
                         .arg(QLatin1String(column), QString::number(kClerk)))
            .trimmed();
    }
    void Check(const CDialogScript::Run& run) {
        EXPECT_FALSE(run.leftOpen);
        EXPECT_TRUE(run.problems.isEmpty()) << run.problems.join('|').toStdString();
    }
    QString Clerk() const { return FixtureBuilder::Users()[kClerk - 1].fullName; }
    std::string Text(const QString& sql) { return Value(sql).trimmed().toStdString(); }
    std::string NameOf(uint32_t nr) {
        return Text(QStringLiteral("select NAME from ADRESSEN where TESNR = %1").arg(nr));
    }
    std::string Locked() {
        return Text(
            QStringLiteral("select count(*) from ADRESSEN where SEMAPHORE = '%1'").arg(Key()));
    }

    // The clerk on the scheme, logged on, with the first five addresses of his list marked red;
    // every address is his to see and change, created by the first user.
    QList<uint32_t> LogOnWithFiveMarked(int scheme) {
        Exec(QStringLiteral("update ADRESSEN set PRIVAT = 0, LOKAL = 0, STUFE = 5, EXTLOCKS = ' ', "
                            "SEMAPHORE = ' ', MODIFYDATE = '20260101120000', CREATEUSER = '%1'")
                 .arg(FixtureBuilder::Users().first().fullName));
        SetScheme(kClerk, QString::number(scheme));
        LogOnUser(kClerk);
        Doc().List().ListModel()->ClearMarks();
        Doc().List().ListModel()->MarkRows(1, 5, true);
        return Rows().mid(0, 5);
    }
    // "Durchsuchen...", the path, "Erzeugen": the check-out as the clerk makes it; the messages
    // it shows are answered with OK.
    void CheckOut(const QString& path) {
        services.messages.Answer(IDOK);
        CDialogScript checkOut;
        checkOut
            .Do([&path](CTesDialog& d) {
                static_cast<CDlgMobil&>(d).m_chooseFile =
                    [&path](const QString&, const QStringList&) { return path; };
            })
            .Press(MobilTemplate::IDC_DURCHSUCHEN)
            .Press(IDOK);
        Check(checkOut.RunWhile([this] { Frame().Menus()->Trigger(ID_MOBIL); }));
    }
    // The next logon of the clerk, on which the dialog opens with the copy out and he presses
    // "Abgleichen" (in English when asked), answering that many boxes. The status text the
    // dialog showed.
    QString CheckIn(int boxes, int language = 1) {
        services.messages = TestMessageBox();
        for (int i = 0; i < boxes; ++i)
            services.messages.Answer(IDOK);
        services.clipboard.SetText(QString());
        QString status;
        CDialogScript checkIn;
        checkIn
            .Do([&](CTesDialog& d) {
                status = d.GetDlgItemText(MobilTemplate::IDC_STATUS);
                Doc().Texts()->SetLanguage(language);
            })
            .Press(IDOK);
        Check(checkIn.RunWhile([this] { Start(StartString(kClerk)); }));
        return status;
    }
    // The clerk logged on to his copy, as its desktop shortcut starts the program.
    void LogOnToTheCopy() {
        Start(Key() + QStringLiteral(" Standard ") + UserName(kClerk) + '/' + Password(kClerk));
        ASSERT_TRUE(Doc().IsLoggedOn()) << Shown().join('|').toStdString();
    }
    // The copy changed by its file, as the program on the road writes it: the names of the
    // addresses, each with a change time after the check-out.
    void RenameInTheCopy(const QString& path, const QList<uint32_t>& numbers) {
        CExDatabase copy;
        ASSERT_NO_FATAL_FAILURE(OpenCopy(copy, path));
        const QString later = LaterThanCheckOut();
        for (const uint32_t nr : numbers)
            ASSERT_TRUE(copy.SQL_Execute(
                QStringLiteral("update ADRESSEN set NAME = 'Feld %1', MODIFYDATE = '%2' where "
                               "TESNR = %1")
                    .arg(QString::number(nr), later)));
        copy.Close();
    }
    bool CopyIsThere(const QString& path) {
        return QFile::exists(path) && COdbcInstaller::DataSourceExists(Key()) &&
               services.desktop.Shortcuts().size() == 1 && Column("CHECK1") == Key();
    }

    // Pictures for a person to look at: under TES_SHOTS_DIR, when it is set.
    static QString ShotFolder() { return qEnvironmentVariable("TES_SHOTS_DIR"); }
    // A message as the program's message box shows it.
    static void SaveMessage(const MessageRequest& request, const QString& name) {
        if (ShotFolder().isEmpty())
            return;
        QMessageBox box;
        box.setWindowTitle(QStringLiteral("tes"));
        box.setText(request.text);
        box.setStandardButtons(QMessageBox::Ok);
        box.show();
        CScreenshot::Settle();
        EXPECT_TRUE(CScreenshot::Save(&box, ShotFolder(), name));
    }
    // The report as the user pastes it from the clipboard into an editor.
    static void SaveReport(const QString& report, const QString& name) {
        if (ShotFolder().isEmpty())
            return;
        QPlainTextEdit editor;
        editor.setWindowTitle(name);
        editor.setLineWrapMode(QPlainTextEdit::NoWrap);
        editor.setTabStopDistance(40);
        editor.setPlainText(report);
        editor.resize(1500, 420);
        editor.show();
        CScreenshot::Settle();
        EXPECT_TRUE(CScreenshot::Save(&editor, ShotFolder(), name));
    }
    static QString Tag(const QString& report, uint32_t nr) {
        QString tags;
        for (const QString& line : report.split('\n')) {
            const QStringList f = line.split('\t');
            if (f.size() == 9 && f[1] == QString::number(nr))
                tags += f[0] + ' ';
        }
        return tags.trimmed();
    }
};

TEST_P(TesMobilTest, TheCommandIsForMobileUsersWhoAreNoAdministratorsOffTheirCopy) {
    const struct {
        int userNr;
        const char* scheme;
        bool usable;
    } cases[] = {
        {kClerk, "0", false},
        {kClerk, "3", true},
        {4, "1", true},
        {1, "4", false}, // an administrator
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.userNr);
        SCOPED_TRACE(c.scheme);
        SetScheme(c.userNr, QString::fromLatin1(c.scheme));
        LogOnUser(c.userNr);
        Frame().Menus()->Update();
        EXPECT_EQ(Frame().Menus()->Action(ID_MOBIL)->isEnabled(), c.usable);
        // Greyed for an administrator, the item says why when the pointer rests on it.
        EXPECT_EQ(Frame().Menus()->Action(ID_MOBIL)->statusTip(),
                  c.userNr == 1 ? Msg(1399) : QString());
        if (c.userNr == 1) {
            EXPECT_EQ(Frame().Menus()->Action(ID_MOBIL)->toolTip(), Msg(1399));
        }
        if (c.usable) {
            // Logged on to the copy itself, whatever the case of its name.
            const QString dsn = Doc().LogIn()->DSN;
            Doc().LogIn()->SetDSN(Doc().LogIn()->GetMobilSemaphore().toLower());
            EXPECT_FALSE(Doc().MobilCommandUsable());
            Doc().LogIn()->SetDSN(dsn);
        }
        EndProgram();
    }
}

TEST_P(TesMobilTest, WithoutACopyOutTheDialogNeedsRedAddresses) {
    SetScheme(kClerk, QStringLiteral("3"));
    LogOnUser(kClerk);
    Doc().List().ListModel()->ClearMarks();
    services.messages.Answer(IDOK);
    Doc().OnMobil();
    EXPECT_EQ(Shown().last(), Msg(619));
    EXPECT_EQ(services.messages.Pending(), 0);

    Doc().List().ListModel()->MarkRows(1, 2, true);
    int shown = 0;
    bool noCopy = false;
    CDialogScript script;
    script
        .Do([&](CTesDialog& d) {
            shown = d.Template().id;
            noCopy = static_cast<CDlgMobil&>(d).NoCopy();
        })
        .Press(IDCANCEL);
    Check(script.RunWhile([this] { Frame().Menus()->Trigger(ID_MOBIL); }));
    EXPECT_EQ(shown, 242);
    EXPECT_TRUE(noCopy);
    EXPECT_TRUE(Doc().IsLoggedOn());
}

TEST_P(TesMobilTest, ALogonWithACopyOutOpensTheDialogFirst) {
    CopyOut();

    // "Abmelden": the user works on his copy, the logon ends there, without a further box.
    services.messages.Answer(IDOK);
    CDialogScript logOff;
    bool copyOut = false;
    logOff.Do([&](CTesDialog& d) { copyOut = !static_cast<CDlgMobil&>(d).NoCopy(); })
        .Press(IDCANCEL);
    Check(logOff.RunWhile([this] { Start(StartString(kClerk)); }));
    EXPECT_TRUE(copyOut);
    EXPECT_FALSE(Doc().IsLoggedOn());
    EXPECT_EQ(Shown(), QStringList{Msg(900)});
    EXPECT_EQ(Column("CHECK1"), Key());
    EndProgram();

    // "Verwerfen...": the copy is dropped and the logon goes on.
    services.messages.Answer({IDOK, IDYES});
    CDialogScript discard;
    discard.Press(MobilTemplate::IDC_VERWERFEN);
    Check(discard.RunWhile([this] { Start(StartString(kClerk)); }));
    EXPECT_TRUE(Doc().IsLoggedOn());
    EXPECT_TRUE(Column("CHECK1").isEmpty());
    EXPECT_TRUE(Column("POS2").isEmpty());
    EXPECT_EQ(Column("AKTIVIN"), "__A_______");
}

// A clerk takes two red addresses along and comes back: the check-out logs him off with the
// copy at the chosen place; his next logon opens the dialog with the copy out and its data
// source found, and the check-in puts the report on the clipboard and ends the copy.
TEST_P(TesMobilTest, ACheckOutLogsOffAndTheNextLogonChecksTheCopyIn) {
    SetScheme(kClerk, QStringLiteral("3"));
    LogOnUser(kClerk);
    Doc().List().ListModel()->MarkRows(1, 2, true);
    // The first is the clerk's own: the one he can change on the road.
    const uint32_t own = Rows().first();
    Exec(QStringLiteral("update ADRESSEN set CREATEUSER = '%1', PRIVAT = 0, LOKAL = 0, STUFE = 5, "
                        "EXTLOCKS = ' ' where TESNR = %2")
             .arg(Clerk(), QString::number(own)));
    QTemporaryDir dir;
    const QString path = dir.filePath(CDlgMobil::ProposedFileName(Key()));
    services.messages.Answer(IDOK);
    CDialogScript checkOut;
    checkOut
        .Do([&path](CTesDialog& d) {
            static_cast<CDlgMobil&>(d).m_chooseFile = [&path](const QString&, const QStringList&) {
                return path;
            };
        })
        .Press(MobilTemplate::IDC_DURCHSUCHEN)
        .Press(IDOK);
    Check(checkOut.RunWhile([this] { Frame().Menus()->Trigger(ID_MOBIL); }));
    ASSERT_TRUE(QFile::exists(path)) << Shown().join('|').toStdString();
    EXPECT_FALSE(Doc().IsLoggedOn());
    EXPECT_EQ(Column("CHECK1"), Key());
    ASSERT_EQ(services.desktop.Shortcuts().size(), 1);
    EXPECT_EQ(services.desktop.Shortcuts().first().name, Key());
    EXPECT_TRUE(Shown().last().startsWith(QString::fromUtf8("Die mobile Datenbank, deren")))
        << Shown().join('|').toStdString();
    EndProgram();
    // The check-out's marks outlast its logoff: the clerk counts as logged on while on the road.
    EXPECT_EQ(Column("AKTIVIN"), CLogIn::kCopyOut);

    // On the road: the clerk logs on to his copy with his password; the command is off there.
    Start(Key() + QStringLiteral(" Standard ") + UserName(kClerk) + '/' + Password(kClerk));
    EXPECT_TRUE(Doc().IsLoggedOn()) << Shown().join('|').toStdString();
    Frame().Menus()->Update();
    EXPECT_FALSE(Frame().Menus()->Action(ID_MOBIL)->isEnabled());
    EXPECT_EQ(Doc().List().RowCount(), 2);
    EndProgram();
    RenameInTheCopy(path, {own});

    services.messages.Answer({IDOK, IDOK});
    bool found = false;
    CDialogScript checkIn;
    checkIn.Do([&found](CTesDialog& d) { found = static_cast<CDlgMobil&>(d).DsnFound(); })
        .Press(IDOK);
    Check(checkIn.RunWhile([this] { Start(StartString(kClerk)); }));
    EXPECT_TRUE(found);
    EXPECT_TRUE(Doc().IsLoggedOn());
    EXPECT_EQ(Shown().last(), Msg(914));
    // The report as a user pastes it: its first line first, every line ended.
    const QString report = services.clipboard.Text();
    EXPECT_TRUE(report.startsWith(Msg(912) + '\n')) << report.toStdString();
    EXPECT_TRUE(report.endsWith('\n'));
    EXPECT_FALSE(report.contains(QStringLiteral("\n\n")));
    // The events' type texts carry the pattern: their details are the key alone, so the
    // history reads "An Mobile-Datenbank <key> übertragen" and not the pattern twice.
    for (const char* type : {"16", "17"})
        EXPECT_EQ(Value(QStringLiteral("select distinct DETAILS from INFODATA where TYPE = %1")
                            .arg(QLatin1String(type)))
                      .trimmed(),
                  Key())
            << type;
    // Back from the copy is what came back: the changed own address, not the read-only one.
    EXPECT_EQ(Value("select TESNR from INFODATA where TYPE = 17"), QString::number(own));
    EXPECT_TRUE(Column("CHECK1").isEmpty());
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(services.desktop.Shortcuts().isEmpty());
}

// A copy made while the key dropped umlauts is out under that spelling: its data source, its
// shortcut, the stock's locks and CHECK1 carry "MOB3_Hans-PeterWei". It still logs on, and the
// stock checks it in; a copy made now gets the spelled-out name.
TEST_P(TesMobilTest, ACopyOutUnderTheFormerSpellingOfTheKeyLogsOnAndChecksIn) {
    const QList<uint32_t> n = LogOnWithFiveMarked(3);
    ASSERT_EQ(n.size(), 5);
    Exec(QStringLiteral("update ADRESSEN set CREATEUSER = '%1' where TESNR in (%2, %3)")
             .arg(Clerk(), QString::number(n[0]), QString::number(n[1])));
    QTemporaryDir dir;
    const QString path = dir.filePath(CDlgMobil::ProposedFileName(Key()));
    EXPECT_EQ(QFileInfo(path).fileName(), "MOB3_Hans-PeterWeiss.db");
    CheckOut(path);
    ASSERT_TRUE(CopyIsThere(path)) << Shown().join('|').toStdString();
    ASSERT_EQ(Locked(), "2");
    EndProgram();

    const QString former = CAdminUser::FormerMobileKey(kClerk, Clerk());
    ASSERT_EQ(former, "MOB3_Hans-PeterWei");
    COdbcInstaller::RemoveDataSource(Key(), COdbcInstaller::Scope::User);
    ASSERT_TRUE(
        COdbcInstaller::RegisterSqliteDataSource(former, path, COdbcInstaller::Scope::User));
    ShortcutSpec shortcut = services.desktop.Shortcuts().first();
    services.desktop.RemoveShortcut(shortcut.name);
    shortcut.name = former;
    services.desktop.CreateShortcut(shortcut);
    Exec(QStringLiteral("update ADRESSEN set SEMAPHORE = '%1' where SEMAPHORE = '%2'")
             .arg(former, Key()));
    Exec(QStringLiteral("update ADMINUSER set CHECK1 = '%1' where USERNR = %2")
             .arg(former, QString::number(kClerk)));

    // On the road, on the copy's data source: the command is off there.
    Start(former + QStringLiteral(" Standard ") + UserName(kClerk) + '/' + Password(kClerk));
    ASSERT_TRUE(Doc().IsLoggedOn()) << Shown().join('|').toStdString();
    Frame().Menus()->Update();
    EXPECT_FALSE(Frame().Menus()->Action(ID_MOBIL)->isEnabled());
    EXPECT_EQ(Doc().List().RowCount(), 5);
    EndProgram();
    RenameInTheCopy(path, {n[0]});

    // Back in the office: the logon finds the copy out, the dialog its data source, and the
    // check-in takes the change and ends the copy with its locks.
    services.messages.Answer({IDOK, IDOK});
    QString status;
    bool found = false;
    CDialogScript checkIn;
    checkIn
        .Do([&](CTesDialog& d) {
            status = d.GetDlgItemText(MobilTemplate::IDC_STATUS);
            found = static_cast<CDlgMobil&>(d).DsnFound();
        })
        .Press(IDOK);
    Check(checkIn.RunWhile([this] { Start(StartString(kClerk)); }));
    EXPECT_TRUE(found);
    EXPECT_TRUE(status.contains(QStringLiteral("'%1'").arg(former))) << status.toStdString();
    EXPECT_TRUE(status.endsWith(QStringLiteral("Gesperrte Adressen:\t2"))) << status.toStdString();
    EXPECT_EQ(Shown().last(), Msg(914));
    EXPECT_EQ(NameOf(n[0]), "Feld " + std::to_string(n[0]));
    EXPECT_EQ(
        Text(QStringLiteral("select count(*) from ADRESSEN where SEMAPHORE = '%1'").arg(former)),
        "0");
    EXPECT_TRUE(Column("CHECK1").isEmpty());
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(COdbcInstaller::DataSourceExists(former));
    EXPECT_TRUE(services.desktop.Shortcuts().isEmpty());
}

// Each scheme as a clerk lives it: five red addresses out (two of them his own), the sheet of
// his own first one opened in the copy and changed where the scheme lets him, another user
// changing the fifth in the stock meanwhile, and the check-in at his next logon. The stock then
// has what the scheme hands back, the other user's change stays, and the copy is gone.
TEST_P(TesMobilTest, EverySchemeMakesTheRoundTripOfAClerk) {
    const struct {
        int scheme;
        int lockedInStock;  // under the key after the check-out: "Gesperrte Adressen"
        bool changeable;    // his own address, in the copy
        const char* tagOwn; // its tag in the report; "" without a report
        int outLanguage;    // of the check-out; the check-in is in German
    } cases[] = {
        {1, 0, false, "", 1},
        // Read-only by the scheme: unchanged, and no error.
        {2, 0, false, "Unverändert:", 1},
        // The copy marks it read-only in English.
        {2, 0, false, "Unverändert:", 2},
        {3, 2, true, "Mit:", 1},
        {4, 5, true, "Mit:", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scheme);
        SCOPED_TRACE(c.outLanguage);
        const QList<uint32_t> numbers = LogOnWithFiveMarked(c.scheme);
        ASSERT_EQ(numbers.size(), 5);
        Exec(QStringLiteral("update ADRESSEN set CREATEUSER = '%1' where TESNR in (%2, %3)")
                 .arg(Clerk(), QString::number(numbers[0]), QString::number(numbers[1])));
        const std::string ownBefore = NameOf(numbers[0]);
        QTemporaryDir dir;
        const QString path = dir.filePath(CDlgMobil::ProposedFileName(Key()));
        Doc().Texts()->SetLanguage(c.outLanguage);
        CheckOut(path);
        ASSERT_TRUE(QFile::exists(path)) << Shown().join('|').toStdString();
        EXPECT_EQ(Locked(), std::to_string(c.lockedInStock));
        EndProgram();
        // The events that say an address came back from the copy.
        const auto backFromCopy = [&](const QList<uint32_t>& some) {
            QStringList list;
            for (const uint32_t nr : some)
                list << QString::number(nr);
            return std::stoi(Text(
                QStringLiteral("select count(*) from INFODATA where TYPE = 17 and TESNR in (%1)")
                    .arg(list.join(','))));
        };
        const int othersBefore = backFromCopy(numbers.mid(1));

        // In the office: another user changes the fifth address.
        Exec(QStringLiteral("update ADRESSEN set NAME = 'Im Büro %3', MODIFYDATE = '%1' where "
                            "TESNR = %2")
                 .arg(QDateTime::currentDateTime().addSecs(60).toString(
                          QStringLiteral("yyyyMMddHHmmss")),
                      QString::number(numbers[4]), QString::number(c.scheme)));

        // On the road: the sheet of his own address.
        LogOnToTheCopy();
        EXPECT_EQ(Doc().List().RowCount(), 5);
        Doc().List().MoveToAddress(numbers[0], 0);
        Doc().OnAnschrift();
        CDlgAdresse* sheet = Doc().SheetHost().AddressSheet();
        ASSERT_NE(sheet, nullptr);
        RunPostedEvents();
        EXPECT_EQ(sheet->m_bReadOnly, !c.changeable);
        EXPECT_EQ(sheet->m_strMark.startsWith(Msg(10)), !c.changeable)
            << sheet->m_strMark.toStdString();
        if (!ShotFolder().isEmpty()) {
            EXPECT_TRUE(CScreenshot::Save(sheet, ShotFolder(),
                                          QStringLiteral("scheme%1-sheet-in-copy").arg(c.scheme)));
        }
        if (c.changeable) {
            // As the page puts what the user typed into the record.
            sheet->m_pAdresse->NAME = QStringLiteral("Im Feld");
            sheet->m_pAdresse->SetModifyUser(Clerk());
            sheet->m_pAdresse->SetModifyDate(
                QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")));
            EXPECT_TRUE(sheet->SaveAddress()) << Shown().join('|').toStdString();
        }
        EndProgram();

        // The copy is out; with a merge the report is on the clipboard.
        const QString status = CheckIn(c.scheme == 1 ? 1 : 2);
        EXPECT_TRUE(status.endsWith(QStringLiteral("Gesperrte Adressen:\t%1").arg(c.lockedInStock)))
            << status.toStdString();
        EXPECT_TRUE(Doc().IsLoggedOn());
        const QString report = services.clipboard.Text();
        SaveReport(report, QStringLiteral("scheme%1-checkin-report").arg(c.scheme));
        if (*c.tagOwn) {
            EXPECT_TRUE(Tag(report, numbers[0]).endsWith(QString::fromUtf8(c.tagOwn)))
                << report.toStdString();
        } else {
            EXPECT_TRUE(report.isEmpty()) << report.toStdString();
        }
        EXPECT_EQ(NameOf(numbers[0]), c.changeable ? "Im Feld" : ownBefore);
        EXPECT_EQ(NameOf(numbers[4]), "Im Büro " + std::to_string(c.scheme));
        // Nothing was refused: no address is reported as an error.
        EXPECT_FALSE(report.contains(texts.GetMsgText(923))) << report.toStdString();
        if (!c.changeable && c.scheme > 1) {
            // The read-only mark named in the language of the check-in.
            EXPECT_TRUE(report.contains(QStringLiteral("\n\t- GESPERRT -\n")))
                << report.toStdString();
        }
        // The history names what came back: the own address changed in the copy (once, also
        // where an earlier round trip of the test within the same second recorded it), and
        // none of the others, which came back unchanged.
        EXPECT_EQ(backFromCopy(numbers.mid(1)), othersBefore);
        if (c.changeable) {
            EXPECT_GE(backFromCopy({numbers[0]}), 1);
        } else {
            EXPECT_EQ(backFromCopy({numbers[0]}), 0);
        }
        // A check-in that completes warns of no table lock.
        EXPECT_FALSE(
            Shown().join('|').contains(texts.GetMsgText(336).section(QStringLiteral("%s"), 0, 0)))
            << Shown().join('|').toStdString();
        // Nothing is kept back, and the copy is gone with its locks.
        EXPECT_FALSE(Shown().join('|').contains(
            texts.GetMsgText(1398).section(QStringLiteral("%s"), 0, 0).mid(3)))
            << Shown().join('|').toStdString();
        EXPECT_EQ(Locked(), "0");
        EXPECT_TRUE(Column("CHECK1").isEmpty());
        EXPECT_FALSE(QFile::exists(path));
        EndProgram();
    }
}

// Five addresses out on "Rechte wie im LAN", all five changed in the copy. The stock refuses
// some at each check-in; the copy stays whole until the last one is in, every refused address
// is named with its reason, and what came in once does not come again.
TEST_P(TesMobilTest, ACheckInKeepsTheCopyWhileTheStockRefusesAChange) {
    const QList<uint32_t> n = LogOnWithFiveMarked(4);
    ASSERT_EQ(n.size(), 5);
    QTemporaryDir dir;
    const QString path = dir.filePath(CDlgMobil::ProposedFileName(Key()));
    CheckOut(path);
    ASSERT_TRUE(QFile::exists(path)) << Shown().join('|').toStdString();
    EndProgram();
    RenameInTheCopy(path, n);
    const QString rights = Value("select FUNKTIONEN from ADMINGRUPPE where GRUPPENR = 2");
    QString withoutChange = rights;
    withoutChange[70] = '0';

    const QString other = FixtureBuilder::Users()[3].fullName;
    const struct {
        const char* what;
        int language;
        QStringList stock;  // what the office does before this check-in
        QList<int> refused; // indexes into n, with
        QList<int> reasons; // the message of the reason
        QList<int> taken;   // indexes written by this check-in
    } stages[] = {
        {"an external lock and another holder's lock",
         1,
         {QStringLiteral("update ADRESSEN set EXTLOCKS = 'ERP' where TESNR = %1").arg(n[1]),
          QStringLiteral("update ADRESSEN set SEMAPHORE = '%1' where TESNR = %2")
              .arg(other, QString::number(n[3]))},
         {1, 3},
         {1393, 1391},
         {0, 2, 4}},
        {"the right to change addresses withdrawn",
         2,
         {QStringLiteral("update ADRESSEN set EXTLOCKS = ' ' where TESNR = %1").arg(n[1]),
          QStringLiteral("update ADMINGRUPPE set FUNKTIONEN = '%1' where GRUPPENR = 2")
              .arg(withoutChange)},
         {1, 3},
         {1392, 1391},
         {}},
        {"every cause gone",
         1,
         {QStringLiteral("update ADRESSEN set SEMAPHORE = '%1' where TESNR = %2")
              .arg(Key(), QString::number(n[3])),
          QStringLiteral("update ADMINGRUPPE set FUNKTIONEN = '%1' where GRUPPENR = 2")
              .arg(rights)},
         {},
         {},
         {1, 3}},
    };
    int stage = 0;
    QList<int> takenSoFar;
    for (const auto& s : stages) {
        SCOPED_TRACE(s.what);
        ++stage;
        for (const QString& sql : s.stock)
            Exec(sql);
        // The copy is out, what stays in it, the report on the clipboard.
        CheckIn(s.refused.isEmpty() ? 2 : 3, s.language);
        EXPECT_TRUE(Doc().IsLoggedOn());
        texts.SetLanguage(s.language);
        const QString report = services.clipboard.Text();
        const bool kept = !s.refused.isEmpty();
        // The message that names what stayed in the copy.
        const QString keptText = texts.GetMsgText(1398).section(QStringLiteral("%s"), 0, 0).mid(3);
        MessageRequest message;
        for (const MessageRequest& shown : services.messages.Shown())
            if (shown.text.contains(keptText))
                message = shown;
        EXPECT_EQ(message.text.isEmpty(), !kept) << Shown().join('|').toStdString();
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(i);
            const int r = s.refused.indexOf(i);
            const QString named = QStringLiteral("(%1): ").arg(n[i]);
            const std::string inCopy = "Feld " + std::to_string(n[i]);
            if (r >= 0) {
                QString reason = texts.GetMsgText(s.reasons[r]);
                if (s.reasons[r] == 1391)
                    reason = CTextTable::Format(reason, {other});
                EXPECT_TRUE(message.text.contains(named + reason)) << message.text.toStdString();
                EXPECT_TRUE(Tag(report, n[i]).contains(texts.GetMsgText(1390)))
                    << report.toStdString();
                EXPECT_NE(NameOf(n[i]), inCopy);
            } else {
                EXPECT_FALSE(message.text.contains(named)) << message.text.toStdString();
                EXPECT_EQ(NameOf(n[i]), inCopy);
            }
            // Written exactly once, by whichever check-in took it.
            EXPECT_EQ(Tag(report, n[i]).contains(texts.GetMsgText(905).trimmed()),
                      s.taken.contains(i))
                << report.toStdString();
        }
        EXPECT_EQ(CopyIsThere(path), kept);
        if (kept) {
            EXPECT_EQ(Locked(), "4") << "the refused and the taken ones stay held for the copy";
            SaveMessage(message, QStringLiteral("checkin-kept-message-stage%1").arg(stage));
            SaveReport(report, QStringLiteral("checkin-kept-report-stage%1").arg(stage));
        } else {
            EXPECT_EQ(Locked(), "0");
            EXPECT_FALSE(QFile::exists(path));
            EXPECT_TRUE(services.desktop.Shortcuts().isEmpty());
            EXPECT_TRUE(Column("CHECK1").isEmpty());
        }
        // Each address's history says once that it came back, from the check-in that took it.
        takenSoFar += s.taken;
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(Text("select count(*) from INFODATA where TYPE = 17 and TESNR = " +
                           QString::number(n[i])),
                      takenSoFar.contains(i) ? "1" : "0")
                << i;
        // Still logged on in the main program; the copy out while it keeps a change.
        EXPECT_EQ(Column("AKTIVIN"), "__A_______");
        EXPECT_EQ(Column("POS2").isEmpty(), !kept);
        EndProgram();
        // Out of the program he is logged on nowhere, as everyone who has ended it.
        EXPECT_EQ(Column("AKTIVIN"), CLogIn::kNowhere);
        EXPECT_EQ(Column("POS2").isEmpty(), !kept);
    }
    texts.SetLanguage(1);
}

// An address the stock does not hold whole (its communication row gone) is not copied, and the
// stock refuses to give back the lock the check-out took of it: the check-out fails as a whole,
// with the stock's refusal reported, and leaves neither a copy nor a lock under the key, which a
// check-in would have taken for an address deleted on the road. On SQLite in WAL mode the
// check-out decides its locks by the read of whole addresses and never locks that one.
TEST_P(TesMobilTest, ACheckOutWhoseLockTheStockKeepsForAnAddressNotCopiedHandsOutNoCopy) {
    const QList<uint32_t> numbers = LogOnWithFiveMarked(4);
    ASSERT_EQ(numbers.size(), 5);
    const QString third = QString::number(numbers[2]);
    Exec(QStringLiteral("delete from TESKOMM where TESNR = %1").arg(third));
    Exec(QStringLiteral("update ADRESSEN set INUSE = 'frei' where TESNR = %1").arg(third));
    // Only the lock's giving back writes the former INUSE again.
    const RefusingTrigger keep(Kind(), QStringLiteral("KEEP_LOCK"), QStringLiteral("UPDATE"),
                               QStringLiteral("ADRESSEN"),
                               QStringLiteral("NEW.TESNR = %1 AND NEW.INUSE = 'frei'").arg(third));
    for (const QString& sql : keep.create)
        Exec(sql);
    QTemporaryDir dir;
    const QString path = dir.filePath(CDlgMobil::ProposedFileName(Key()));
    CheckOut(path);
    for (const QString& sql : keep.drop)
        Exec(sql);
    const bool locksByWholeRead = Kind() == TestBackend::SQLite;
    EXPECT_EQ(QFile::exists(path), locksByWholeRead) << Shown().join('|').toStdString();
    EXPECT_EQ(Locked(), locksByWholeRead ? "4" : "0");
    EXPECT_EQ(Column("CHECK1").isEmpty(), !locksByWholeRead);
    EXPECT_EQ(services.desktop.Shortcuts().size(), locksByWholeRead ? 1 : 0);
    EXPECT_EQ(Text(QStringLiteral("select SEMAPHORE from ADRESSEN where TESNR = %1").arg(third)),
              "");
    if (!locksByWholeRead)
        EXPECT_TRUE(Shown().join('|').contains(QStringLiteral("refused")))
            << Shown().join('|').toStdString();
}

// The save dialog's overwrite question answered with yes on the file of a stock: the check-out
// refuses it before anything is written, and the clerk stays logged on without a copy.
TEST_P(TesMobilTest, ACheckOutRefusesTheFileOfAStock) {
    QTemporaryDir dir;
    const QString neighbour = dir.filePath(QStringLiteral("Nachbar.db"));
    {
        QFile file(neighbour);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("SQLite format 3");
    }
    ASSERT_TRUE(COdbcInstaller::RegisterSqliteDataSource(QStringLiteral("Nachbar"), neighbour,
                                                         COdbcInstaller::Scope::User));
    QStringList targets{neighbour};
    const QString own = ::ConnectString::Value(this->ConnectString(), QStringLiteral("Database"));
    if (Kind() == TestBackend::SQLite && !own.isEmpty())
        targets << own;
    for (const QString& target : targets) {
        SCOPED_TRACE(target.toStdString());
        LogOnWithFiveMarked(4);
        const qint64 size = QFileInfo(target).size();
        const QDateTime modified = QFileInfo(target).lastModified();
        CheckOut(target);
        EXPECT_TRUE(Doc().IsLoggedOn());
        EXPECT_TRUE(Shown().last().contains(QFileInfo(target).absoluteFilePath()))
            << Shown().join('|').toStdString();
        EXPECT_EQ(QFileInfo(target).size(), size);
        EXPECT_EQ(QFileInfo(target).lastModified(), modified);
        EXPECT_FALSE(QFile::exists(target + QStringLiteral(".part")));
        EXPECT_TRUE(Column("CHECK1").isEmpty());
        EXPECT_EQ(Locked(), "0");
        EXPECT_TRUE(services.desktop.Shortcuts().isEmpty());
        EndProgram();
    }
    COdbcInstaller::RemoveDataSource(QStringLiteral("Nachbar"), COdbcInstaller::Scope::User);
}

TES_DB_TEST_SUITE(TesMobilTest);
