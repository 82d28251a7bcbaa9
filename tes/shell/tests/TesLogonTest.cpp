// The main program's logon and logoff on every backend: a start string logs on without the
// prompt, a second logon asks first and then prompts, a failed logon leaves nothing behind,
// the logoff clears the marks and writes the log, an administrator's logoff is noticed at the
// next guarded command, the function rights, the postal-code priority attributes, the history
// of used addresses and the language switch.

#include "TesTestSupport.h"

#include "Ambiente.h"
#include "MainFrame.h"
#include "SheetLookups.h"
#include "SqlTrace.h"
#include "StatusPanes.h"
#include "TesCommands.h"
#include "TextTable.h"
#include "address/AdressCache.h"
#include "address/Adresse.h"
#include "admin/IOUEinst.h"
#include "format/AdressFormatierer.h"
#include "logon/IOLogIn.h"

#include <QAction>
#include <QLabel>
#include <QMap>

namespace TesLogonTestLocal {

QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

} // namespace TesLogonTestLocal

using TesLogonTestLocal::U;

class TesLogonTest : public TesProgramTest {
protected:
    QString MessagePane() { return Frame().PaneLabel(CMainFrame::MessagePane)->text(); }
    // A message in the given language, from a table of its own.
    static QString MsgIn(int number, int language) {
        CTextTable texts;
        texts.Fill();
        texts.SetLanguage(language);
        return texts.GetMsgText(number);
    }
    // Log rows of this program's logons and logoffs.
    int LogRows() {
        return Value(QStringLiteral("select count(*) from USERLOG where ADRESSE = 'A'")).toInt();
    }
    // The address of the list's current row; 0 for none.
    long CurrentRowsAddress() {
        const int row = Doc().List().CurrentRow();
        return row > 0 && Doc().Logon().Cache() ? long(Doc().Logon().Cache()->Ids().value(row - 1))
                                                : 0;
    }
    // The captions of one field in both languages.
    void AddFieldNames(int field, const QString& german, const QString& english,
                       const QString& usage = QStringLiteral("1")) {
        Exec(QStringLiteral("insert into FELDINFO (FELDNR, NUTZUNG, MUSSKANNGESPERRT, FELDTYP, "
                            "LAENGE, NACHKOMMA, DDENAME, FELDCHECK) values (%1, %2, '1', '1', "
                            "40, 0, 'FIRMA', 1)")
                 .arg(QString::number(field), db->Literal(usage)));
        for (int language : {1, 2})
            Exec(QStringLiteral("insert into FELDNAMEN (FELDNR, LANGUAGE, FELDBEZ, FELDKURZ, "
                                "ORIGINALFELDBEZ, ORIGINALFELDKURZ, CREATEUSER, CREATEDATE, "
                                "MODIFYUSER, MODIFYDATE) values (%1, %2, %3, %3, %3, %3, 'x', "
                                "'01.12.2026 00:00:00', 'x', '01.12.2026 00:00:00')")
                     .arg(QString::number(field), QString::number(language),
                          db->Literal(language == 1 ? german : english)));
    }
    // The user's settings row with its language and telephone line.
    void SaveSettings(int userNr, int language, const QString& line) {
        CUEinst row;
        row.SetUSERNR(userNr);
        row.SetSprache(language);
        row.Browser = line;
        CIOUEinst settings(db.get(), &login);
        ASSERT_EQ(settings.Save(&row, false), 0);
    }
};

TEST_P(TesLogonTest, AStartStringLogsOnWithoutPromptAndTheLogoffClearsTheMarksAndLogs) {
    Start(StartString(1));
    ASSERT_TRUE(Doc().IsLoggedOn()) << Shown().join('|').toStdString();
    EXPECT_FALSE(app->SplashShown());
    EXPECT_TRUE(services.logonPrompt.ShownPrompts().isEmpty());
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join('|').toStdString();
    EXPECT_TRUE(Doc().StartString().isEmpty());
    EXPECT_EQ(Marks(1), QStringLiteral("__A_______"));
    EXPECT_EQ(LogRows(), 1);
    EXPECT_EQ(MessagePane(), Msg(355));

    // What the logon loaded for the list and the formatter.
    EXPECT_EQ(Doc().Logon().m_fieldCaptions.size(), 751);
    EXPECT_EQ(Doc().FormatterDocument().fieldNames, Doc().Logon().m_fieldCaptions);
    ASSERT_EQ(Doc().Logon().Lookups().AttributeNames().size(), AttributeCount());
    EXPECT_EQ(Doc().FormatterDocument().attributeNumbers.size(), AttributeCount());
    for (int i = 0; i < AttributeCount(); ++i) {
        EXPECT_EQ(Doc().Logon().m_fieldCaptions.at(250 + i),
                  Doc().Logon().Lookups().AttributeNames().at(i));
        EXPECT_EQ(Doc().Logon().m_fieldUsages.at(250 + i), QStringLiteral("a"));
    }
    EXPECT_EQ(Doc().Logon().m_preferredKommFields.size(), 7);
    EXPECT_EQ(Doc().Logon().Formatter()->m_pDoc, &Doc().FormatterDocument());
    EXPECT_FALSE(Doc().LogIn()->Locales.isEmpty());
    EXPECT_EQ(Doc().List().AddressSelection(), Doc().Logon().Cache()->Ids());
    // No settings row: no telephone line.
    EXPECT_EQ(Doc().LogIn()->Browser, -1);

    Frame().close();
    EXPECT_FALSE(Doc().IsLoggedOn());
    EXPECT_EQ(Doc().LogIn(), nullptr);
    EXPECT_EQ(Doc().IOLogIn(), nullptr);
    EXPECT_EQ(Doc().Logon().Formatter(), nullptr);
    EXPECT_EQ(Doc().Logon().Cache(), nullptr);
    EXPECT_EQ(Marks(1), QStringLiteral("__________"));
    EXPECT_EQ(LogRows(), 2);
    EXPECT_TRUE(Doc().List().AddressSelection().isEmpty());
}

TEST_P(TesLogonTest, AnAdministratorsCountsComeFromHisListAClerksFromTheirStatements) {
    struct Case {
        int userNr;
        bool counted; // the stock is counted by a statement of its own
    };
    for (const Case& c : {Case{1, false}, Case{3, true}}) {
        SCOPED_TRACE(c.userNr);
        QStringList counts;
        SqlTrace::SetObserver([&counts](const QByteArray& sql) {
            if (sql.startsWith("select count(TesNr) from ADRESSEN") && !sql.contains("SEMAPHORE"))
                counts << QString::fromUtf8(sql);
        });
        Start(StartString(c.userNr));
        const QString pane = Doc().PaneText(CMainFrame::SelectionPane);
        SqlTrace::SetObserver({});
        ASSERT_TRUE(Doc().IsLoggedOn()) << Shown().join('|').toStdString();
        const CLogIn& login = *Doc().LogIn();
        const int stock = Value(QStringLiteral("select count(*) from ADRESSEN")).toInt();
        const int visible =
            login.DefaultWhere.isEmpty()
                ? stock
                : Value(QStringLiteral("select count(*) from ADRESSEN where ") + login.DefaultWhere)
                      .toInt();
        EXPECT_FALSE(Doc().IOLogIn()->CountsOpen());
        EXPECT_EQ(login.AnzahlAdressen, stock);
        EXPECT_EQ(login.AnzahlSichtbar, visible);
        EXPECT_EQ(Doc().List().RowCount(), visible);
        EXPECT_EQ(pane,
                  CTextTable::Format(Msg(397), {QString::number(stock), QString::number(visible)}));
        // The status pane takes the logon's counts; only a clerk's are counted, once each.
        EXPECT_EQ(counts.size(), c.counted ? 2 : 0) << counts.join('|').toStdString();
        EndProgram();
    }
}

TEST_P(TesLogonTest, TheSheetsLookupListsAreReadAsASheetOpensAndAgainOnRefresh) {
    // A title without its long form: the sheet offers the short one for both.
    Exec(QStringLiteral("insert into VGTITEL (TITELNR, TITELSTATUS, TITELKURZBEZ, TITELLANGBEZ) "
                        "values (90, 1, 'Aa.', '')"));
    Exec(QStringLiteral("insert into VGZUSATZ (ZUSATZNR, ZUSATZBEZ, GETRENNTMIT) "
                        "values (92, 'Aa-zus', ',')"));
    Exec(QStringLiteral("insert into VGBRIEFANREDEN (BANR, BABEZ) values (93, 'Aa Anrede')"));
    Exec(QStringLiteral("insert into VGPOSITIONEN (POSITIONNR, POSITIONBEZ, POSGEBBEZ) "
                        "values (94, 'Aa-Leiter', 'Aa-Leiterin')"));
    // A country without its P.O.-box label and with two of its six switches.
    Exec(QStringLiteral("insert into LKZL (ID, LAND, STRASSENKONV, GKORT) "
                        "values ('AAA', 'Aaland', 'j', 'n')"));
    // The whole-list reads of each table (a single row's read names its key).
    QMap<QString, int> listReads;
    SqlTrace::SetObserver([&listReads](const QByteArray& sql) {
        const QString text = QString::fromUtf8(sql).toUpper();
        for (const QString& table :
             {QStringLiteral("VGBRIEFANREDEN"), QStringLiteral("VGPOSITIONEN"),
              QStringLiteral("VGTITEL"), QStringLiteral("VGZUSATZ"), QStringLiteral("LKZL")})
            if (text.startsWith(QStringLiteral("SELECT")) &&
                text.contains(QStringLiteral(" FROM ") + table + QLatin1Char(' ')) &&
                !text.contains(QStringLiteral(" WHERE ")))
                ++listReads[table];
    });
    Start(StartString(1));
    ASSERT_TRUE(Doc().IsLoggedOn()) << Shown().join('|').toStdString();
    // The logon reads none of them: the list's cells need no lookup list of the formatter, and
    // the sheet's lists wait for a sheet.
    EXPECT_TRUE(listReads.isEmpty()) << QStringList(listReads.keys()).join(' ').toStdString();
    EXPECT_TRUE(Doc().Logon().Lookups().titles.isEmpty());
    EXPECT_TRUE(Doc().Logon().Lookups().countries.isEmpty());

    // A sheet opens on the current address with its lists: the countries by code for the
    // layouts and by name for the box.
    listReads.clear();
    ASSERT_TRUE(Doc().List().MoveToAddress(long(Doc().List().AddressSelection().at(0)), 0));
    ASSERT_TRUE(Frame().Menus()->Trigger(TesCommands::ID_ANSCHRIFT));
    RunPostedEvents();
    SqlTrace::SetObserver({});
    ASSERT_NE(Doc().SheetHost().AddressSheet(), nullptr) << Shown().join('|').toStdString();
    // Each table once for the sheet (the countries twice) and once for the formatter, whose
    // first address text needs its lists.
    for (auto it = listReads.cbegin(); it != listReads.cend(); ++it)
        EXPECT_EQ(it.value(), it.key() == QStringLiteral("LKZL") ? 3 : 2) << it.key().toStdString();
    EXPECT_EQ(listReads.size(), 5);

    // Each row as the sheet's readers give it, in their order.
    const auto rows = [](const CSheetLookups& lookups) {
        QStringList all;
        const auto add = [&all](const char* list, const QList<CSheetLookups::Entry>& entries) {
            for (const CSheetLookups::Entry& entry : entries)
                all << QStringLiteral("%1 %2 %3")
                           .arg(QLatin1String(list), QString::number(entry.number), entry.name);
        };
        add("letter", lookups.letterSalutations);
        add("position", lookups.positions);
        add("addition", lookups.additions);
        for (const CSheetLookups::CountryLayout& country : lookups.countryLayouts)
            all << QStringLiteral("country %1 %2 %3 [%4]")
                       .arg(country.key, country.label, country.name, country.switches);
        for (const CSheetLookups::Title& title : lookups.titles)
            all << QStringLiteral("title %1 %2 %3")
                       .arg(QString::number(title.number), title.shortForm, title.longForm);
        return all;
    };
    const auto read = [this] {
        CSheetLookups fresh;
        fresh.ReadLetterSalutations(db.get());
        fresh.ReadPositions(db.get());
        fresh.ReadAdditions(db.get());
        fresh.ReadTitles(db.get());
        fresh.ReadCountries(db.get(), &login);
        return fresh;
    };
    const QStringList expected = rows(read());
    EXPECT_TRUE(expected.contains(QStringLiteral("title 90 Aa. Aa.")));
    EXPECT_TRUE(expected.contains(QStringLiteral("country AAA POB Aaland [j    n]")));
    const CSheetLookups& lookups = Doc().Logon().Lookups();
    EXPECT_FALSE(lookups.letterSalutations.isEmpty() || lookups.positions.isEmpty() ||
                 lookups.additions.isEmpty() || lookups.titles.isEmpty() ||
                 lookups.countryLayouts.isEmpty());
    EXPECT_EQ(rows(lookups), expected);

    // Another program's change is seen when the lists are read again.
    Exec(QStringLiteral("insert into VGZUSATZ (ZUSATZNR, ZUSATZBEZ, GETRENNTMIT) "
                        "values (91, 'Zz-neu', '_')"));
    Doc().OnAuswahlAktualisieren();
    EXPECT_TRUE(rows(Doc().Logon().Lookups()).contains(QStringLiteral("addition 91 Zz-neu")));
    EXPECT_EQ(rows(Doc().Logon().Lookups()), rows(read()));
}

// The statements from the start to the first screen of rows, on a stock whose lookup tables
// and stored filters hold some dozen rows each: a fixed number, so that a read per row or a
// list read twice shows.
TEST_P(TesLogonTest, TheLogonToTheFirstScreenSendsAFixedNumberOfStatements) {
    for (int i = 0; i < 24; ++i) {
        const QString n = QString::number(100 + i);
        Exec(QStringLiteral("insert into VGTITEL (TITELNR, TITELSTATUS, TITELKURZBEZ, "
                            "TITELLANGBEZ) values (%1, 1, 'T%1', 'Titel %1')")
                 .arg(n));
        Exec(QStringLiteral("insert into VGZUSATZ (ZUSATZNR, ZUSATZBEZ, GETRENNTMIT) "
                            "values (%1, 'Z%1', ',')")
                 .arg(n));
        Exec(QStringLiteral("insert into VGBRIEFANREDEN (BANR, BABEZ) values (%1, 'B%1')").arg(n));
        Exec(QStringLiteral("insert into VGPOSITIONEN (POSITIONNR, POSITIONBEZ, POSGEBBEZ) "
                            "values (%1, 'P%1', 'P%1')")
                 .arg(n));
        Exec(QStringLiteral("insert into VGANREDEN (ANREDENR, BANR, ANREDEBEZ) "
                            "values (%1, 0, 'A%1')")
                 .arg(n));
        Exec(QStringLiteral("insert into VGBERUFE (BERUFNR, BERUFBEZ) values (%1, 'Beruf %1')")
                 .arg(n));
        Exec(QStringLiteral("insert into LKZL (ID, LAND) values ('Q%1', 'Land %1')")
                 .arg(i, 2, 10, QLatin1Char('0')));
        Exec(QStringLiteral("insert into VORGANG (NR, VORGANGBEZ) values (%1, 'Vorgang %1')")
                 .arg(n));
    }
    // The first logon on a new stock completes its field tables; the count is of a later one.
    Start(StartString(1));
    ASSERT_TRUE(Doc().IsLoggedOn()) << Shown().join('|').toStdString();
    EndProgram();
    // On a server the start first gives the server's login to the user who logs on
    // (ProgramTest): those statements are the test's, not the program's.
    QStringList sent;
    SqlTrace::SetObserver([&sent](const QByteArray& sql) {
        if (!sql.startsWith("update ADMINUSER set NAME = "))
            sent << QString::fromUtf8(sql);
    });
    Start(StartString(1));
    SqlTrace::SetObserver({});
    ASSERT_TRUE(Doc().IsLoggedOn()) << Shown().join('|').toStdString();
    // MariaDB sets each connection's lock wait by a statement (PostgreSQL takes it with the
    // session's start); the servers ask a dialect rule of their own; SQLite checks the password
    // the database does not check itself. The whole-list reads of lookup tables the first
    // screen does not show wait for their first use; the saved-item menus, output formats,
    // field names and attributes come in one statement, the due notes and documents in one.
    const qsizetype expected = Kind() == TestBackend::MariaDB ? 25 : 22;
    EXPECT_LE(sent.size(), expected) << sent.join('\n').toStdString();
}

TEST_P(TesLogonTest, ANewLogonAsksFirstAndThenPromptsSinceTheStartStringIsUsedUp) {
    Start(StartString(1));
    ASSERT_TRUE(Doc().IsLoggedOn()) << Shown().join('|').toStdString();
    CIOLogIn* before = Doc().IOLogIn();
    Doc().List().AddToHistory(5);

    services.messages.Answer(IDNO);
    Doc().OnAnmelden();
    const QString question = CTextTable::Format(Msg(698), {Dsn(), Dsn()});
    EXPECT_EQ(Shown(), QStringList{question});
    EXPECT_EQ(services.messages.Shown().first().buttons, MessageButtons::YesNo);
    EXPECT_TRUE(services.messages.Shown().first().systemModal);
    EXPECT_TRUE(Doc().IsLoggedOn());
    EXPECT_EQ(Doc().IOLogIn(), before);
    EXPECT_EQ(Doc().List().AddressHistory().Numbers(), QList<uint32_t>{5});
    EXPECT_EQ(Marks(1), QStringLiteral("__A_______"));

    // "Ja": the old logon ends, and the logon dialog asks.
    services.messages.Answer(IDYES);
    services.logonPrompt.Confirm({Dsn(), UserName(1), Password(1)});
    Doc().OnAnmelden();
    ASSERT_EQ(services.logonPrompt.ShownPrompts().size(), 1);
    // It offers the data source and user of the logon before, never his password.
    const TestLogonPrompt::Values offered = services.logonPrompt.ShownPrompts().first().values;
    EXPECT_EQ(offered.dataSource, Dsn());
    EXPECT_EQ(offered.user, UserName(1));
    EXPECT_EQ(offered.password, QString());
    ASSERT_TRUE(Doc().IsLoggedOn()) << Shown().join('|').toStdString();
    EXPECT_EQ(Shown().size(), 2) << Shown().join('|').toStdString();
    EXPECT_EQ(LogRows(), 3); // logon, logoff, logon
    EXPECT_EQ(Marks(1), QStringLiteral("__A_______"));
    EXPECT_TRUE(Doc().List().AddressHistory().Numbers().isEmpty());
    EXPECT_EQ(Doc().List().AddressHistory().Position(), -1);
}

TEST_P(TesLogonTest, AFailedLogonLeavesNoLogonAndOffersHelp) {
    services.messages.Answer(IDYES);
    Start(Dsn() + QStringLiteral(" Standard ") + UserName(1) + QStringLiteral("/falsch"));
    EXPECT_FALSE(Doc().IsLoggedOn());
    EXPECT_EQ(Doc().LogIn(), nullptr);
    EXPECT_EQ(Doc().IOLogIn(), nullptr);
    EXPECT_EQ(Doc().Logon().Cache(), nullptr);
    ASSERT_EQ(Shown().size(), 1) << Shown().join('|').toStdString();
    EXPECT_TRUE(Shown().first().endsWith(U("\n\nMöchten Sie Hilfe bei diesem Problem?")));
    EXPECT_FALSE(Shown().first().contains(QStringLiteral("falsch")));
    EXPECT_EQ(services.messages.Shown().first().buttons, MessageButtons::YesNo);
    ASSERT_EQ(services.help.Topics().size(), 1);
    EXPECT_EQ(services.help.Topics().first().fileNumber, 0);
    EXPECT_EQ(services.help.Topics().first().topic, QStringLiteral("faq2.htm"));
    EXPECT_EQ(services.help.Topics().first().anchor, QStringLiteral("1.1"));
    EXPECT_EQ(Marks(1), QStringLiteral("__________"));
    RunPostedEvents();
    EXPECT_TRUE(Frame().isVisible()) << "the program stays open";
    // Nobody is logged on: the guard stops every command without a word.
    EXPECT_TRUE(Doc().WasLoggedOff());
    EXPECT_EQ(Shown().size(), 1);
}

TEST_P(TesLogonTest, AnAdministratorsLogoffIsNoticedOnceAtTheNextGuardedCommand) {
    const struct {
        const char* name;
        const char* update;
    } cases[] = {
        {"marks", "update ADMINUSER set AKTIVIN = '__________' where USERNR = 1"},
        {"logon time", "update ADMINUSER set LOGINTIME = '01.01.2000 00:00:00' where USERNR = 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start(StartString(1));
        ASSERT_TRUE(Doc().IsLoggedOn()) << Shown().join('|').toStdString();
        EXPECT_FALSE(Doc().WasLoggedOff());
        Exec(QString::fromLatin1(c.update));
        services.messages.Answer(IDOK);
        EXPECT_TRUE(Doc().WasLoggedOff());
        EXPECT_EQ(Shown(), QStringList{U("Martina Müller: Sie wurden zwischenzeitlich vom "
                                         "Administrator abgemeldet!")});
        EXPECT_FALSE(Doc().IsLoggedOn());
        EXPECT_EQ(Doc().LogIn(), nullptr);
        EXPECT_TRUE(Doc().WasLoggedOff());
        EXPECT_EQ(Shown().size(), 1);
        app->ExitInstance();
        app.reset();
        services.messages = TestMessageBox();
        Exec(QStringLiteral("update ADMINUSER set AKTIVIN = '__________' where USERNR = 1"));
    }
}

TEST_P(TesLogonTest, TheFunctionRightsReadTheLoggedOnUsersString) {
    Start(StartString(1));
    ASSERT_TRUE(Doc().IsLoggedOn()) << Shown().join('|').toStdString();
    const QString all140(140, QLatin1Char('1'));
    const struct {
        QString functions;
        int n;
        bool allowed;
    } cases[] = {
        {all140, 139, true},
        {all140, 140, false}, // past the end
        {QStringLiteral("0101"), 1, true},
        {QStringLiteral("0101"), 2, false},
        {QStringLiteral(" "), 0, false}, // one blank reads as empty
        {QString(), 1, false},
        {all140, -1, false},
    };
    for (const auto& c : cases) {
        Doc().LogIn()->Funktionen = c.functions;
        EXPECT_EQ(Doc().IsFunctionAllowed(c.n, 0), c.allowed) << c.functions.size() << ' ' << c.n;
        EXPECT_EQ(Doc().IsFunctionAllowed(c.n), c.allowed);
    }
    Frame().close();
    EXPECT_FALSE(Doc().IsFunctionAllowed(139, 0));
}

TEST_P(TesLogonTest, PostalCodePriorityAttributesReadHyphenAndBackslashAsPoint) {
    const struct {
        int nr;
        const char* name;
    } renamed[] = {
        {3, "PLZPrio-SGP"}, {7, "PLZPrio\\SGP"}, {9, "PLZPrio.GPS"}, {10, "PLZPrio:PSG"}};
    for (const auto& r : renamed)
        Exec(QStringLiteral("update ATTRIBUTE set ATTRBEZ = %1 where ATTRNR = %2")
                 .arg(db->Literal(QString::fromLatin1(r.name)), QString::number(r.nr)));
    Start(StartString(1));
    ASSERT_TRUE(Doc().IsLoggedOn()) << Shown().join('|').toStdString();

    // Of the two "SGP" attributes the later one in the attribute list wins.
    const qsizetype hyphen =
        Doc().Logon().Lookups().AttributeNames().indexOf(QStringLiteral("PLZPrio-SGP"));
    const qsizetype backslash =
        Doc().Logon().Lookups().AttributeNames().indexOf(QStringLiteral("PLZPrio\\SGP"));
    ASSERT_GE(hyphen, 0);
    ASSERT_GE(backslash, 0);
    const int sgp = backslash > hyphen ? 7 : 3;
    EXPECT_EQ(Doc().FormatterDocument().blockOrderAttributes, (QList<int>{0, 0, 0, sgp, 0, 9}));

    // The formatter gives an address carrying the attribute its block order.
    CAdresse address;
    address.ATTRNR1 = QString(250, QLatin1Char('0'));
    address.ATTRNR1[sgp - 1] = QLatin1Char('1');
    EXPECT_EQ(Doc().Logon().Formatter()->GetBlockOrder(address, QStringLiteral("PGS")), 4);
    address.ATTRNR1[(sgp == 7 ? 3 : 7) - 1] = QLatin1Char('1');
    address.ATTRNR1[sgp - 1] = QLatin1Char('0');
    EXPECT_EQ(Doc().Logon().Formatter()->GetBlockOrder(address, QStringLiteral("PGS")), 1);
}

TEST_P(TesLogonTest, TheFormatterAsksThePrivacyReleasesOfTheLoggedOnClerk) {
    // Kind 1 is private, kind 2 not.
    for (int kind : {1, 2}) {
        AddFieldNames(200 + kind, QStringLiteral("Komm"), QStringLiteral("Komm"),
                      QStringLiteral("k"));
        Exec(QStringLiteral("update KOMMUNIKATION set KOMMFEST = '%1' where KOMMNR = %2")
                 .arg(QString::number(kind == 1 ? 1 : 0), QString::number(kind)));
    }
    Start(StartString(3));
    ASSERT_TRUE(Doc().IsLoggedOn()) << Shown().join('|').toStdString();
    CAdresse address;
    address.TESNR = 1;
    // A date without a release is hidden; the release shows it.
    EXPECT_NE(Doc().Logon().GetSchutz(45, address), 0);
    Exec(QStringLiteral("insert into DATENSCHUTZ (NR, CREATEUSER, CREATEDATE, MODIFYUSER, "
                        "MODIFYDATE, TESNR, FELDNR, SCHUTZ) values (3, 'x', 'x', 'x', 'x', 1, "
                        "45, 0)"));
    EXPECT_EQ(Doc().Logon().GetSchutz(45, address), 0);
    // Communication entries are hidden only where their kind is private.
    EXPECT_NE(Doc().Logon().GetSchutz(201, address), 0);
    EXPECT_EQ(Doc().Logon().GetSchutz(202, address), 0);
}

TEST_P(TesLogonTest, TheHistoryOfUsedAddressesKeepsEachUseOnce) {
    Start(StartString(1));
    ASSERT_TRUE(Doc().IsLoggedOn()) << Shown().join('|').toStdString();
    Doc().List().AddToHistory(0);
    EXPECT_TRUE(Doc().List().AddressHistory().Numbers().isEmpty());
    Doc().List().AddToHistory(5);
    EXPECT_EQ(Doc().List().AddressHistory().Position(), -1);
    // From before the first entry, "next" goes to it.
    Doc().OnNaechsteBenutzteAdresse();
    EXPECT_EQ(Doc().List().AddressHistory().Position(), 0);
    EXPECT_EQ(CurrentRowsAddress(), 5);

    Doc().List().AddToHistory(7);
    Doc().List().AddToHistory(7);
    EXPECT_EQ(Doc().List().AddressHistory().Numbers(), (QList<uint32_t>{5, 7}));
    EXPECT_EQ(Doc().List().AddressHistory().Position(), 1);
    Doc().OnVorherigeBenutzteAdresse();
    EXPECT_EQ(Doc().List().AddressHistory().Position(), 0);
    EXPECT_EQ(CurrentRowsAddress(), 5);
    Doc().OnVorherigeBenutzteAdresse(); // nothing before the first
    EXPECT_EQ(Doc().List().AddressHistory().Position(), 0);
    Doc().List().AddToHistory(9);
    EXPECT_EQ(Doc().List().AddressHistory().Numbers(), (QList<uint32_t>{5, 7, 9}));
    EXPECT_EQ(Doc().List().AddressHistory().Position(), 2);
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join('|').toStdString();

    // An address no longer in the list: the message, and the position moves all the same.
    Doc().List().AddToHistory(999999);
    Doc().OnVorherigeBenutzteAdresse();
    services.messages.Answer(IDOK);
    Doc().OnNaechsteBenutzteAdresse();
    EXPECT_EQ(Shown(), QStringList{Msg(1063)});
    EXPECT_EQ(Doc().List().AddressHistory().Position(), 3);
    EXPECT_EQ(CurrentRowsAddress(), 9);
}

TEST_P(TesLogonTest, TheLanguageSwitchLastsUntilTheNextLogonTakesTheUsersSettings) {
    AddFieldNames(5, QStringLiteral("Firma"), QStringLiteral("Company"));
    SaveSettings(1, 2, QStringLiteral("3"));
    Start(StartString(1));
    ASSERT_TRUE(Doc().IsLoggedOn()) << Shown().join('|').toStdString();
    EXPECT_EQ(Doc().Language(), 2);
    EXPECT_EQ(app->Texts()->GetLanguage(), 2);
    EXPECT_EQ(Doc().LogIn()->Browser, 3);
    EXPECT_EQ(Doc().FormatterDocument().fieldNames.value(5), QStringLiteral("Company"));

    EXPECT_TRUE(Frame().Menus()->Trigger(TesCommands::ID_DEUTSCH));
    EXPECT_TRUE(Frame().Menus()->Action(TesCommands::ID_DEUTSCH)->isChecked());
    EXPECT_FALSE(Frame().Menus()->Action(TesCommands::ID_ENGLISCH)->isChecked());
    EXPECT_EQ(Doc().Language(), 1);
    EXPECT_EQ(app->Texts()->GetLanguage(), 1);
    EXPECT_EQ(Doc().LogIn()->Sprache, 1);
    EXPECT_EQ(Doc().CheckedLanguage(), TesCommands::ID_DEUTSCH);
    EXPECT_EQ(Doc().Logon().m_fieldCaptions.value(5), QStringLiteral("Firma"));
    EXPECT_EQ(Doc().FormatterDocument().fieldNames, Doc().Logon().m_fieldCaptions);
    Doc().OnEnglisch();
    EXPECT_EQ(Doc().LogIn()->Sprache, 2);
    EXPECT_EQ(Doc().CheckedLanguage(), TesCommands::ID_ENGLISCH);
    EXPECT_EQ(Doc().FormatterDocument().fieldNames.value(5), QStringLiteral("Company"));

    // The next logon takes the stored language again, whatever was chosen.
    Doc().OnDeutsch();
    SaveSettings(1, 2, QString());
    services.messages.Answer(IDYES);
    services.logonPrompt.Confirm({Dsn(), UserName(1), Password(1)});
    Doc().OnAnmelden();
    ASSERT_TRUE(Doc().IsLoggedOn()) << Shown().join('|').toStdString();
    EXPECT_EQ(Doc().Language(), 2);
    EXPECT_EQ(app->Texts()->GetLanguage(), 2);
    EXPECT_EQ(Doc().CheckedLanguage(), TesCommands::ID_ENGLISCH);
    EXPECT_EQ(Doc().LogIn()->Browser, -1);
}

// Through the menu's own items, as a click runs them: the chosen language is the one checked,
// and the message pane's message follows; a text that is no message stays as it is.
TEST_P(TesLogonTest, TheLanguageMenuChecksTheChosenItemAndTheMessageFollows) {
    using namespace TesCommands;
    Start(StartString(1));
    ASSERT_TRUE(Doc().IsLoggedOn()) << Shown().join('|').toStdString();
    QAction* german = Frame().Menus()->Action(ID_DEUTSCH);
    QAction* english = Frame().Menus()->Action(ID_ENGLISCH);
    ASSERT_TRUE(german && english);
    // The logon's language is ticked before any is chosen.
    EXPECT_TRUE(german->isChecked());
    EXPECT_FALSE(english->isChecked());
    ASSERT_NE(MsgIn(355, 1), MsgIn(355, 2));
    EXPECT_EQ(MessagePane(), MsgIn(355, 1));

    const struct {
        QAction* item;
        int language;
    } steps[] = {{english, 2}, {english, 2}, {german, 1}, {english, 2}};
    for (const auto& step : steps) {
        step.item->trigger();
        EXPECT_EQ(Doc().Language(), step.language);
        EXPECT_EQ(german->isChecked(), step.language == 1) << step.language;
        EXPECT_EQ(english->isChecked(), step.language == 2) << step.language;
        EXPECT_EQ(MessagePane(), MsgIn(355, step.language)) << step.language;
    }

    Doc().StatusPanes().SetText(QStringLiteral("0211 123456"));
    german->trigger();
    EXPECT_TRUE(german->isChecked());
    EXPECT_EQ(MessagePane(), QStringLiteral("0211 123456"));
    Doc().StatusPanes().SetMessage(204, QStringLiteral("E1"));
    english->trigger();
    EXPECT_EQ(MessagePane(), MsgIn(204, 2) + QStringLiteral("E1"));
}

TEST_P(TesLogonTest, TheChosenLookIsAppliedStoredAndTheOnlyOneChecked) {
    using namespace TesCommands;
    Start(StartString(1));
    ASSERT_TRUE(Doc().IsLoggedOn()) << Shown().join('|').toStdString();
    EXPECT_TRUE(Frame().Menus()->Trigger(ID_AMBIENTE_EIS));
    EXPECT_EQ(Ambiente::Current(), Ambiente::Eis);
    EXPECT_TRUE(Frame().Menus()->Trigger(ID_AMBIENTE_BUNT));
    EXPECT_EQ(Ambiente::Current(), Ambiente::Bunt);
    EXPECT_EQ(services.profile.GetProfileInt("Settings", "ambience", -1), Ambiente::Bunt);
    for (int id : {ID_AMBIENTE_XP_KLASSISCH, ID_AMBIENTE_XP, ID_AMBIENTE_EIS, ID_AMBIENTE_XP2003,
                   ID_AMBIENTE_BUNT})
        EXPECT_EQ(Frame().Menus()->Action(id)->isChecked(), id == ID_AMBIENTE_BUNT) << id;
}

TES_DB_TEST_SUITE(TesLogonTest);
