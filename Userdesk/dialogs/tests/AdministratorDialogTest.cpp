// The administrator dialog on every backend: the users logged on anywhere, a mobile copy's row
// among the others, logging a user off (a mobile one only after "Ja"), freeing the record locks
// but those of mobile copies, the rights of the two buttons, the two table locks, the texts in
// both languages; and the user of a main program killed while it held an address, logged off
// here, after which another user saves that address.

#include "DlgAdministrator.h"
#include "templates/AdministratorTemplate.h"

#include "DialogScript.h"
#include "RealProgram.h"
#include "UserDialogsFixture.h"
#include "address/AddressSave.h"
#include "address/IOAdressen.h"
#include "admin/AdminUser.h"
#include "program/testing/ProgramTest.h"

#include <QImage>
#include <signal.h>

// Unity builds join the test files: the identifiers stay qualified.
namespace AdminIds = AdministratorTemplate;

// Shared ground of the tests, which run once for each backend. They prepare rows in the database
// through the helpers, collect dialog steps in a CDialogScript and let Run play them on a fresh
// dialog; login is the user at work in this program and may be changed between runs.
class AdministratorDialogTest : public WithTestDataSource<UserDialogsTest> {
protected:
    // The cast is unchecked. It holds because Run plays the scripts on a CDlgAdministrator.
    static CDlgAdministrator& Admin(CTesDialog& dialog) {
        return static_cast<CDlgAdministrator&>(dialog);
    }
    static CTesListCtrl& List(CTesDialog& dialog) {
        return *dialog.Item<CTesListCtrl>(AdminIds::IDC_LISTE);
    }
    // The row showing the full name, -1 when none does.
    static int RowOf(CTesDialog& dialog, const QString& fullName) {
        return RowShowing(dialog, AdminIds::IDC_LISTE, 0, fullName);
    }
    // Adds a step and returns the script for chaining. The row is looked up when the step runs,
    // because a refill can move it, and the name is captured by value since the step outlives this
    // call. A missing row ends only this step; the later ones still run.
    static CDialogScript& Click(CDialogScript& script, const QString& fullName) {
        return script.Do([fullName](CTesDialog& d) {
            const int row = RowOf(d, fullName);
            ASSERT_GE(row, 0) << fullName.toStdString();
            Admin(d).OnClickList(row);
        });
    }
    // The row's icon as it is drawn, to tell the two icons apart.
    static QImage Icon(CTesDialog& dialog, int row) {
        // QIcon has no comparison, so both icons are drawn at the same size and compared as
        // images.
        return List(dialog).topLevelItem(row)->icon(0).pixmap(16, 16).toImage();
    }
    // Every text of a row, separated by "|".
    static QString RowTexts(CTesDialog& dialog, int row) {
        // Empty cells stay visible as neighbouring bars: a row with only name and time reads
        // "name|time||".
        QStringList texts;
        for (int column = 0; column < 4; ++column)
            texts << List(dialog).GetItemText(row, column);
        return texts.join('|');
    }

    void SetUp() override {
        WithTestDataSource<UserDialogsTest>::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be asked
        // for here before login is used.
        if (HasFatalFailure())
            return;
        login.SetFunktionen(FixtureBuilder::GroupFunctions(1));
    }

    CDialogScript::Run Run(const CDialogScript& script) {
        // A new dialog for each run, so no selection or table lock is carried over from an earlier
        // one. It works on the fixture's own login, hence rights, user and language must be set
        // before Run. The script has to end the dialog itself.
        CDlgAdministrator dialog;
        dialog.m_pLogIn = &login;
        dialog.m_pIOLogIn = logon.get();
        return script.RunModal(dialog);
    }
    // Addresses 1 to count; none of them locked.
    void AddAddresses(int count) {
        FixtureBuilder builder(check, DialectOf(Kind()));
        ASSERT_TRUE(builder.AddCommunicationKinds() && builder.AddAddresses(count, 7, 3))
            << builder.LastError().toStdString();
    }
    void SetLock(int tesNr, const QString& holder) {
        // Apostrophes in the holder are doubled for the SQL literal, "O'Brien" becoming
        // 'O''Brien'. Both values go into one arg call, so a percent sign in the name is not taken
        // for a placeholder.
        Exec(QStringLiteral("update ADRESSEN set SEMAPHORE = '%1', INUSE = '03.02.2026 08:15:00' "
                            "where TESNR = %2")
                 .arg(QString(holder).replace('\'', "''"), QString::number(tesNr)));
    }
    QString Holder(int tesNr) {
        return Value(QStringLiteral("select SEMAPHORE from ADRESSEN where TESNR = %1")
                         .arg(QString::number(tesNr)));
    }
    // The administrator at work in this program; another user's logon marks and time.
    void LogOn(int userNr, const char* marks, const char* time = "02.02.2026 07:30:00") {
        // The marks are ten characters long, one per position, as the tests compare them. They are
        // put into the statement unescaped, so they must not contain an apostrophe.
        Exec(QStringLiteral("update ADMINUSER set AKTIVIN = '%1', LOGINTIME = '%2' where USERNR = "
                            "%3")
                 .arg(QLatin1String(marks), QLatin1String(time), QString::number(userNr)));
    }
    // The admin's own logon as the program leaves it.
    void LogOnMe() { LogOn(login.UserNr, "B_________", "02.02.2026 07:00:00"); }
    // Acts as another user of the fixture from now on.
    void BecomeUser(int userNr) {
        // User numbers start at 1 and the fixture's list at 0, so number 2 is entry 1. The login
        // object is changed in place; call this before LogOnMe, which takes the number from it.
        const FixtureUser& user = FixtureBuilder::Users()[userNr - 1];
        login.SetUserNr(user.userNr);
        login.SetGruppeNr(user.groupNr);
        login.SetVollerName(user.fullName);
        login.SetFunktionen(FixtureBuilder::GroupFunctions(user.groupNr));
    }
    static QString Name(int userNr) { return FixtureBuilder::Users()[userNr - 1].fullName; }
};

// Runs through the whole repair in order: a killed program leaves its logon marks and its address
// lock behind, logging off clears the marks only, the second button frees the lock, and then the
// other user can lock and save the address.
TEST_P(AdministratorDialogTest, AKilledProgramsUserIsLoggedOffAndAnotherUserThenSavesItsAddress) {
    AddAddresses(3);
    const QString killed = Name(1);
    // The address is found by its holder, since the program itself chooses which one it opens.
    const QString held = QStringLiteral("select TESNR from ADRESSEN where SEMAPHORE = '%1'")
                             .arg(QString(killed).replace('\'', "''"));
    {
        // The main program as its user left it at his desk, with an address open.
        RealProgram program(QStringLiteral("tes_with_open_sheet"),
                            {Dsn(), QStringLiteral("Standard"), UserName(1)}, Password(1));
        ASSERT_TRUE(program.Started());
        // Both signs are awaited, the logon marks and the locked address. Killing the program
        // earlier could leave nothing behind to clear up.
        ASSERT_TRUE(program.WaitFor([&] {
            return Marks(1) == QLatin1String("__A_______") && Value(held) != "<none>";
        })) << program.Errors().toStdString();
        // Killed: nothing of it gets to log off.
        EXPECT_FALSE(program.EndsBySignal(SIGKILL));
    }
    const long tesNr = Value(held).toLong();
    ASSERT_GT(tesNr, 0);
    ASSERT_EQ(Marks(1), "__A_______");

    // Another administrator; while the killed program's user counts as logged on, the address
    // stays his.
    BecomeUser(2);
    LogOnMe();
    CIOAdressen addresses(logon->GetDB1());
    CAdresse address;
    ASSERT_TRUE(addresses.Read(tesNr, &address));
    // 0 means the lock is refused. The same call gives 1 further down, once the lock has been
    // freed.
    EXPECT_EQ(addresses.LockAdresseForUser(&address, &login, true), 0);

    CDialogScript script;
    script.Do([&](CTesDialog& d) {
        ASSERT_EQ(List(d).GetItemCount(), 2);
        EXPECT_EQ(List(d).GetItemText(0, 0), Name(2));
        EXPECT_EQ(List(d).GetItemText(1, 0), killed);
        // Text 715 takes the number of users; for a single user 716 is shown, which has no number
        // in it.
        EXPECT_EQ(d.GetDlgItemText(AdminIds::IDC_ANWENDER),
                  CTextTable::Format(Msg(715), {QStringLiteral("2")}));
        EXPECT_EQ(d.GetDlgItemText(AdminIds::IDC_RECORD_LOCKS),
                  CTextTable::Format(Msg(718), {QStringLiteral("1")}));
        EXPECT_FALSE(d.IsDlgItemEnabled(AdminIds::IDC_ABMELDEN)) << "until a row is clicked";
    });
    Click(script, killed).Do([](CTesDialog& d) {
        EXPECT_TRUE(d.IsDlgItemEnabled(AdminIds::IDC_ABMELDEN));
        // A click beside every row chooses nobody.
        Admin(d).OnClickList(-1);
        EXPECT_FALSE(d.IsDlgItemEnabled(AdminIds::IDC_ABMELDEN));
    });
    // The click beside the rows has dropped the selection, so the row must be chosen again before
    // the button can work.
    Click(script, killed);
    script.Press(AdminIds::IDC_ABMELDEN).Do([&](CTesDialog& d) {
        ASSERT_EQ(List(d).GetItemCount(), 1);
        EXPECT_EQ(List(d).GetItemText(0, 0), Name(2));
        EXPECT_EQ(d.GetDlgItemText(AdminIds::IDC_ANWENDER), Msg(716));
        EXPECT_FALSE(d.IsDlgItemEnabled(AdminIds::IDC_ABMELDEN)) << "after every refill";
        EXPECT_EQ(Admin(d).SelectedRow(), -1);
        EXPECT_EQ(Admin(d).LockCount(), 1) << "logging off leaves the address locks";
    });
    script.Press(AdminIds::IDC_RECORD_LOCKS_FREIGEBEN).Do([&](CTesDialog& d) {
        EXPECT_EQ(d.GetDlgItemText(AdminIds::IDC_RECORD_LOCKS),
                  CTextTable::Format(Msg(717), {QStringLiteral("0")}));
        EXPECT_FALSE(d.IsDlgItemEnabled(AdminIds::IDC_RECORD_LOCKS_FREIGEBEN));
    });
    script.Do([](CTesDialog& d) { d.EndDialog(IDCANCEL); });
    // The steps run only now. They hold references to local variables, which therefore have to
    // live until Run returns.
    const CDialogScript::Run run = Run(script);
    EXPECT_TRUE(run.problems.isEmpty()) << run.problems.join('|').toStdString();
    EXPECT_EQ(Marks(1), CLogIn::kNowhere);
    // An office user is logged off without a question, unlike the mobile one in the next test.
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join('|').toStdString();

    // The address is free: the other user takes it and saves his change.
    ASSERT_TRUE(addresses.Read(tesNr, &address));
    ASSERT_EQ(addresses.LockAdresseForUser(&address, &login, true), 1);
    CAddressSave::Input input;
    input.change = AddressChange::Changed;
    // Both copies start out equal and only record is changed afterwards, so the name is the one
    // difference between the loaded and the new address. The attribute flags are equal on both
    // sides too.
    input.record = input.loaded = address;
    input.loadedTesNr = input.tesNr = tesNr;
    input.attrFlags = input.loadedAttrFlags = address.ATTRNR1 + address.ATTRNR2;
    input.login = &login;
    input.record.NAME = QStringLiteral("Nachher");
    const CAddressSave::Result saved = CAddressSave(logon->GetDB1()).Save(input);
    EXPECT_EQ(saved.outcome, CAddressSave::Outcome::Written) << Shown().join('|').toStdString();
    EXPECT_EQ(Value(QStringLiteral("select NAME from ADRESSEN where TESNR = %1")
                        .arg(QString::number(tesNr))),
              "Nachher");
}

// The mobile user's row is placed between two office rows to show that its icon and extra columns
// do not spill over to the next row. "Nein" must leave everything as it was; "Ja" logs him off and
// frees his addresses as well.
TEST_P(AdministratorDialogTest, AMobileUsersRowStandsBetweenOthersAndHeIsLoggedOffOnlyAfterYes) {
    AddAddresses(3);
    // Hans-Peter Weiß has his mobile copy out with two addresses; Ayşe Özdemir and the
    // administrator work in the office.
    const QString key = CAdminUser::MobileKey(3, Name(3));
    LogOnMe();
    LogOn(4, "__A_______");
    LogOn(3, "BVA_______", "01.02.2026 18:00:00");
    // These columns feed the mobile row: POS1 gives scheme 3, POS2 the time shown after "MOBIL:"
    // in place of the logon time, and CHECK1 the key that also stands in the two address locks,
    // which makes the last column 2.
    Exec(QStringLiteral("update ADMINUSER set POS1 = '3', POS2 = '03.02.2026 08:15:00', CHECK1 = "
                        "'%1' where USERNR = 3")
             .arg(QString(key).replace('\'', "''")));
    SetLock(1, key);
    SetLock(2, key);
    // The answers are used up in order: the first press of the button gets "Nein", the second
    // "Ja".
    services.messages.Answer({IDNO, IDYES});

    const auto expectRows = [&](CTesDialog& d) {
        ASSERT_EQ(List(d).GetItemCount(), 3);
        EXPECT_EQ(RowTexts(d, 0), Name(4) + "|02.02.2026 07:30:00||");
        EXPECT_EQ(RowTexts(d, 1),
                  Name(3) + Str("|MOBIL: 03.02.2026 08:15:00|Eigene Adressen werden gesperrt|2"));
        EXPECT_EQ(RowTexts(d, 2), Name(1) + "|02.02.2026 07:00:00||");
        EXPECT_EQ(Admin(d).RowSchemes(), (QList<int>{0, 3, 0}));
        // The row after the mobile one has the office user's icon again.
        EXPECT_EQ(Icon(d, 2), Icon(d, 0));
        EXPECT_NE(Icon(d, 1), Icon(d, 0));
    };
    CDialogScript script;
    script.Do(expectRows);
    // "Nein": he stays logged on, his addresses stay checked out.
    Click(script, Name(3)).Press(AdminIds::IDC_ABMELDEN).Do(expectRows).Do([&](CTesDialog&) {
        // Read from the database inside the step, because the next press changes these values
        // before Run returns.
        EXPECT_EQ(Marks(3), "BVA_______");
        EXPECT_EQ(Holder(1), key);
    });
    Click(script, Name(3)).Press(AdminIds::IDC_ABMELDEN).Do([&](CTesDialog& d) {
        EXPECT_EQ(List(d).GetItemCount(), 2);
        EXPECT_EQ(RowOf(d, Name(3)), -1);
        // Here the locks go with the logoff, whereas an office user's lock stays until it is freed
        // separately.
        EXPECT_EQ(Admin(d).LockCount(), 0);
    });
    script.Do([](CTesDialog& d) { d.EndDialog(IDCANCEL); });
    Run(script);

    // One question for each press, the refused one included.
    EXPECT_EQ(Shown(), (QStringList{Msg(897), Msg(897)}));
    ASSERT_FALSE(services.messages.Shown().isEmpty());
    EXPECT_TRUE(services.messages.Shown().first().systemModal);
    EXPECT_EQ(Marks(3), CLogIn::kNowhere);
    EXPECT_EQ(Marks(4), "__A_______");
    EXPECT_EQ(Holder(1).trimmed(), "");
    EXPECT_EQ(Holder(2).trimmed(), "");
}

TEST_P(AdministratorDialogTest, FreeingTheRecordLocksKeepsThoseOfMobileCopies) {
    // counted says whether the dialog counts the holder as a lock, kept whether the field must be
    // unchanged after freeing. NULL, empty and blank holders are no locks, so they are not counted
    // but are still left as they are.
    const struct {
        const char* holder; // nullptr: NULL
        bool counted;
        bool kept;
    } cases[] = {
        {nullptr, false, true},   {"", false, true},
        {" ", false, true},       {"Jürgen Schäfer", true, false},
        {"O'Brien", true, false}, {"MOB3Hans-PeterWeiß", true, true},
    };
    const int count = int(std::size(cases));
    AddAddresses(count);
    for (int i = 0; i < count; ++i) {
        // SetLock puts its holder in quotes and so cannot write NULL.
        if (cases[i].holder)
            SetLock(i + 1, Str(cases[i].holder));
        else
            Exec(QStringLiteral("update ADRESSEN set SEMAPHORE = NULL where TESNR = %1")
                     .arg(QString::number(i + 1)));
    }
    LogOnMe();
    int counted = 0;
    int kept = 0;
    for (const auto& c : cases) {
        counted += c.counted;
        // Only counted locks can remain in the count. The table gives counted = 3 and kept = 1;
        // without the first condition the three unlocked rows would raise kept to 4.
        kept += c.counted && c.kept;
    }
    CDialogScript script;
    script
        .Do([&](CTesDialog& d) {
            EXPECT_EQ(Admin(d).LockCount(), counted);
            EXPECT_TRUE(d.IsDlgItemEnabled(AdminIds::IDC_RECORD_LOCKS_FREIGEBEN));
        })
        .Press(AdminIds::IDC_RECORD_LOCKS_FREIGEBEN)
        .Do([&](CTesDialog& d) {
            EXPECT_EQ(Admin(d).LockCount(), kept);
            EXPECT_EQ(d.GetDlgItemText(AdminIds::IDC_RECORD_LOCKS),
                      CTextTable::Format(Msg(718), {QString::number(kept)}));
            d.EndDialog(IDCANCEL);
        });
    Run(script);
    for (int i = 0; i < count; ++i) {
        const QString holder = Holder(i + 1);
        // Freed fields may hold blanks or nothing, so they are trimmed; kept ones must match to
        // the character. The NULL row is not compared.
        if (!cases[i].kept) {
            EXPECT_EQ(holder.trimmed(), "") << i;
        } else if (cases[i].holder) {
            EXPECT_EQ(holder, Str(cases[i].holder)) << i;
        }
    }
}

// A user is logged on and an address is locked, so both buttons would have something to do. That
// they stay disabled is due to the missing rights alone.
TEST_P(AdministratorDialogTest, WithoutTheirRightsTheButtonsStayDisabled) {
    AddAddresses(1);
    SetLock(1, Name(4));
    LogOnMe();
    LogOn(4, "__A_______");
    QString functions = FixtureBuilder::GroupFunctions(1);
    // Each right is one character of this string, found by its position; '0' takes it away. This
    // has to be done before the dialog opens.
    functions[CDlgAdministrator::RightReleaseLocks] = '0';
    functions[CDlgAdministrator::RightLogOff] = '0';
    login.SetFunktionen(functions);

    CDialogScript script;
    Click(script, Name(4)).Do([](CTesDialog& d) {
        EXPECT_FALSE(d.IsDlgItemEnabled(AdminIds::IDC_ABMELDEN));
        EXPECT_FALSE(d.IsDlgItemEnabled(AdminIds::IDC_RECORD_LOCKS_FREIGEBEN));
        // Called all the same, as a click on a greyed button cannot: nothing changes.
        Admin(d).OnAbmelden();
        Admin(d).OnRecordLocksFreigeben();
        EXPECT_FALSE(d.IsDlgItemEnabled(AdminIds::IDC_RECORD_LOCKS_FREIGEBEN))
            << "a recount does not enable it";
        d.EndDialog(IDCANCEL);
    });
    Run(script);
    EXPECT_EQ(Marks(4), "__A_______");
    EXPECT_EQ(Holder(1), Name(4));
}

// The dialog wants the locks of two tables. With one refused it opens and holds the other; with
// both refused it closes at once. Whatever happens, the other user's locks must survive the
// closing.
TEST_P(AdministratorDialogTest, EachTableLockRefusedKeepsTheOtherAndBothRefusedCloseTheDialog) {
    LogOnMe();
    LogOn(2, "B_________");
    const struct {
        std::vector<const char*> heldByOther;
        bool opens;
    } cases[] = {
        {{"ADMINUSER"}, true},
        {{"ADMININFO"}, true},
        {{"ADMINUSER", "ADMININFO"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heldByOther.size());
        // Clears both locks first, or the holder set in the previous round would still be there.
        Exec("update DBINFO set SEMAPHORE = ' ', INUSE = ' ' where TABLENAME in ('ADMINUSER', "
             "'ADMININFO')");
        for (const char* table : c.heldByOther)
            SetLockHolder(table, Name(2));
        // Each refused lock brings one message, so one answer is laid ready for each.
        for (size_t i = 0; i < c.heldByOther.size(); ++i)
            services.messages.Answer(IDOK);
        // The list of shown messages grows over all rounds, so only the difference counts for this
        // one.
        const qsizetype before = Shown().size();
        // When both locks are refused the script's step never runs, and the two flags keep these
        // values.
        bool userLock = false;
        bool infoLock = false;
        CDialogScript script;
        script.Do([&](CTesDialog& d) {
            userLock = Admin(d).HoldsUserLock();
            infoLock = Admin(d).HoldsInfoLock();
            d.EndDialog(IDCANCEL);
        });
        const CDialogScript::Run run = Run(script);
        EXPECT_EQ(Shown().size() - before, qsizetype(c.heldByOther.size()));
        if (c.opens) {
            // Exactly one of the two must be true, as each case that opens leaves one table free.
            EXPECT_NE(userLock, infoLock) << "the free one is held";
        } else {
            EXPECT_EQ(run.result, IDCANCEL);
            EXPECT_FALSE(userLock || infoLock);
        }
        // Closing gives back only its own.
        for (const char* table : c.heldByOther)
            EXPECT_EQ(LockHolder(table), Name(2)) << table;
        for (const char* table : {"ADMINUSER", "ADMININFO"})
            EXPECT_NE(LockHolder(table), Me()) << table;
    }
}

TEST_P(AdministratorDialogTest, TextsInGermanAndEnglish) {
    // Nobody but the administrator is logged on, which is why the expected texts contain the
    // sentence for a single user.
    LogOnMe();
    const struct {
        int language;
        const char* texts; // caption, frames, buttons, count, column headers
    } cases[] = {
        {1, "Administrator|Anwender abmelden|Record Locks|Anwender abmelden|Interne Record Locks "
            "freigeben|Es ist noch ein Anwender aktiv.|Vollername|aktiv seit|Mobilitätsschema|"
            "gesperrte Adressen"},
        {2, "Administrator|Log off user|Record Locks|Log off user|Free internal record locks|One "
            "user is still active.|Full name|active since|Mobility schema|locked addresses"},
    };
    for (const auto& c : cases) {
        // The language is set both in the text table and in the login, before the dialog is built.
        texts.SetLanguage(c.language);
        login.SetSprache(c.language);
        CDialogScript script;
        script
            .Do([&c](CTesDialog& d) {
                QString shown =
                    TextsOf(d, {AdminIds::IDC_ANWENDER_FRAME, AdminIds::IDC_RECORD_LOCKS_FRAME,
                                AdminIds::IDC_ABMELDEN, AdminIds::IDC_RECORD_LOCKS_FREIGEBEN,
                                AdminIds::IDC_ANWENDER});
                // The column headers are not controls with an id, so they are read from the list's
                // header item and appended.
                for (int column = 0; column < 4; ++column)
                    shown += '|' + List(d).headerItem()->text(column);
                EXPECT_EQ(shown, Str(c.texts));
            })
            .Do([](CTesDialog& d) { d.HelpRequested(); })
            .Do([](CTesDialog& d) { d.EndDialog(IDCANCEL); });
        Run(script);
        ExpectHelpTopic(c.language, "/udadmin.htm");
    }
    texts.SetLanguage(1);
}

// Supplies the backends as parameters; without it the TEST_P bodies above would not run.
TES_DB_TEST_SUITE(AdministratorDialogTest);
