// The upgrade of a stock of the previous schema generation through the user-management
// program's logon, on every backend: what it changes (communication columns of 150 characters,
// stamps in the compact form, the new output formats and field kinds, the version) and that it
// loses nothing else; a failing statement undoes its step, ends the run and is reported on the
// clipboard, and the next logon completes the upgrade.

#include "MainFrame.h"
#include "UserdeskApp.h"
#include "UserdeskDoc.h"

#include "BackendDialect.h"
#include "Clipboard.h"
#include "FixtureBuilder.h"
#include "RawOdbc.h"
#include "Schema.h"
#include "TextTable.h"
#include "logon/IOLogIn.h"
#include "program/testing/ProgramTest.h"
#include "testing/DataTestFixture.h"

#include <QMap>

#include <sqlext.h>

namespace UserdeskUpgradeTestLocal {

// Stamps the upgrade meets, each in its own address: the form of the previous generation, the
// compact form already, and what it must keep.
struct StampCase {
    int tesnr;
    const char* stored;
    const char* upgraded; // nullptr: kept as stored
};
constexpr StampCase kStampCases[] = {
    {1, "01.04.2008 12:30:05", "20080401123005"}, // day first, never the locale's order
    {2, "29.03.2009 02:30:00", "20090329023000"}, // an hour that local summer time skips
    {3, "20080401123005", "20080401123005"},
    {4, "gestern", nullptr},
    {5, "31.02.2008 10:00:00", nullptr}, // no such day
    {6, "1.4.2008 12:30", nullptr},
};

// The previous generation's form rewritten as text, as the fixture wrote it.
QString Compact(const QString& stamp) {
    return stamp.mid(6, 4) + stamp.mid(3, 2) + stamp.left(2) + stamp.mid(11, 2) + stamp.mid(14, 2) +
           stamp.mid(17, 2);
}

} // namespace UserdeskUpgradeTestLocal

// A stock of the previous generation: users, addresses with communication rows of the full
// 50 characters with umlauts, notes and links, and the field kinds.
class PreviousStockTest : public DataTest {
protected:
    void CreateTables() override {
        BuildFixture(
            {.addresses = 12, .fieldNames = true, .generation = SchemaGeneration::Previous});
        if (HasFatalFailure())
            return;
        const QString komm =
            QString::fromUtf8("Grüße aus Köln an Jürgen Weiß, Straßenbahn ÄÖÜ äöü");
        ASSERT_EQ(komm.size(), 50);
        Exec(QStringLiteral("update TESKOMM set KOMM7 = '%1', KOMM25 = '%1' where TESNR <= 3")
                 .arg(komm));
        for (int nr : {1, 2})
            Exec(QStringLiteral("insert into TESLINKS (NR, LTESNR, KOMMENT, CREATEUSER, "
                                "CREATEDATE, MODIFYUSER, MODIFYDATE) values (%1, %2, "
                                "'Geschäftsführer von \\\\Zweigstelle', 'Martina Müller', "
                                "'02.01.2024 08:00:00', 'Martina Müller', '02.01.2024 08:00:00')")
                     .arg(nr)
                     .arg(nr + 5));
        for (const auto& c : UserdeskUpgradeTestLocal::kStampCases)
            Exec(QStringLiteral("update ADRESSEN set CREATEDATE = '%1' where TESNR = %2")
                     .arg(QLatin1String(c.stored))
                     .arg(c.tesnr));
        // The office's own format under the name of a new one.
        Exec("insert into AUSFORMATE (FORMATNR, FORMATBEZ, FORMATBESCHREIBUNG) values (7, "
             "'Telefonbuch', 'Unser eigenes')");
        Exec("insert into AFCHOP (FORMATBEZ, FORMATLGRUPPENID, CHOPNR, FORMATDEF) values "
             "('Telefonbuch', 0, 0, 'eigen')");
        // A NULL is no stamp either.
        Exec(QStringLiteral("update ADRESSEN set MODIFYDATE = NULL where TESNR = 7"));
    }

    // Every row of a table, every column as text ("<null>" for NULL), sorted.
    QStringList Rows(const SchemaTable& table, const QStringList& leaveOut = {}) {
        QStringList columns;
        for (const QString& column : table.ColumnNames()) {
            if (!leaveOut.contains(column))
                columns << column;
        }
        QStringList rows;
        SQLHSTMT hstmt = SQL_NULL_HSTMT;
        EXPECT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, db->Hdbc(), &hstmt)));
        QByteArray sql = QStringLiteral("SELECT %1 FROM %2")
                             .arg(columns.join(QStringLiteral(", ")), table.name)
                             .toUtf8();
        EXPECT_TRUE(
            SQL_SUCCEEDED(SQLExecDirect(hstmt, reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS)))
            << sql.constData();
        while (SQL_SUCCEEDED(SQLFetch(hstmt))) {
            QStringList values;
            for (int c = 1; c <= columns.size(); ++c) {
                QByteArray value;
                char buffer[1024];
                SQLLEN indicator = 0;
                while (SQL_SUCCEEDED(SQLGetData(hstmt, SQLUSMALLINT(c), SQL_C_CHAR, buffer,
                                                sizeof buffer, &indicator)) &&
                       indicator != SQL_NULL_DATA) {
                    value += buffer;
                    if (indicator != SQL_NO_TOTAL && indicator < SQLLEN(sizeof buffer))
                        break;
                }
                values << (indicator == SQL_NULL_DATA ? QStringLiteral("<null>")
                                                      : QString::fromUtf8(value));
            }
            rows << values.join(QLatin1Char('|'));
        }
        SQLFreeHandle(SQL_HANDLE_STMT, hstmt);
        rows.sort();
        return rows;
    }

    // What the upgrade changes is compared on its own; the logon marks and the user log are the
    // logon's.
    static QStringList LeftOut(const QString& table) {
        static const QMap<QString, QStringList> kChanged = {
            {QStringLiteral("ADRESSEN"), {"CREATEDATE", "MODIFYDATE"}},
            {QStringLiteral("ADMININFO"), {"VERSION"}},
            {QStringLiteral("FELDINFO"), {"NUTZUNG"}},
            {QStringLiteral("ADMINUSER"), {"AKTIVIN", "LOGINTIME"}},
        };
        return kChanged.value(table);
    }
    static bool ChangedWhole(const QString& table) {
        return table == QLatin1String("AUSFORMATE") || table == QLatin1String("AFCHOP") ||
               table == QLatin1String("USERLOG");
    }
    QMap<QString, QStringList> Contents() {
        QMap<QString, QStringList> contents;
        for (const SchemaTable& table : Schema::Builtin().Tables()) {
            if (!ChangedWhole(table.name))
                contents[table.name] = Rows(table, LeftOut(table.name));
        }
        return contents;
    }
};

class UserdeskUpgradeTest : public ProgramTest<CUserdeskApp, PreviousStockTest> {
protected:
    void TearDown() override {
        EndProgram();
        ProgramTest::TearDown();
    }

    // A logon that agrees to the upgrade; the messages after the offer.
    QStringList Upgrade() {
        services.messages = TestMessageBox();
        services.messages.Answer({IDOK, IDOK});
        Start(StartString(1));
        EXPECT_EQ(Shown().value(0), Msg(1042));
        EXPECT_FALSE(Doc().IsLoggedOn());
        EXPECT_EQ(Marks(1), QStringLiteral("__________"));
        RunPostedEvents();
        return Shown().mid(1);
    }
    bool ProgramEnded() {
        const bool ended = !Frame().isVisible();
        EndProgram();
        return ended;
    }
    QString Nutzung(int field) {
        return Value(QStringLiteral("select NUTZUNG from FELDINFO where FELDNR = %1").arg(field));
    }
};

TEST_P(UserdeskUpgradeTest,
       TheUpgradeWidensTheColumnsConvertsTheStampsAddsTheFormatsAndLosesNothing) {
    using namespace UserdeskUpgradeTestLocal;
    StartString(1); // on the servers the user takes the server's login first
    const QMap<QString, QStringList> before = Contents();
    QMap<int, QStringList> stampsBefore;
    for (int nr = 1; nr <= 12; ++nr)
        stampsBefore[nr] = {
            Value(QStringLiteral("select CREATEDATE from ADRESSEN where TESNR = %1").arg(nr)),
            Value(QStringLiteral("select MODIFYDATE from ADRESSEN where TESNR = %1").arg(nr))};

    EXPECT_EQ(Upgrade(), QStringList{Msg(1043)});
    EXPECT_TRUE(ProgramEnded());

    const QMap<QString, QStringList> after = Contents();
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        const QStringList now = after.value(it.key());
        QStringList lost;
        QStringList gained;
        for (const QString& row : it.value()) {
            if (!now.contains(row))
                lost << row;
        }
        for (const QString& row : now) {
            if (!it.value().contains(row))
                gained << row;
        }
        EXPECT_TRUE(lost.isEmpty() && gained.isEmpty())
            << it.key().toStdString() << "\nlost:\n"
            << lost.join('\n').toStdString() << "\ngained:\n"
            << gained.join('\n').toStdString();
    }
    // Every stamp in the previous form is compact now; the cases of the table as they say.
    for (int nr = 1; nr <= 12; ++nr) {
        SCOPED_TRACE(nr);
        QStringList expected = stampsBefore[nr];
        for (QString& stamp : expected) {
            if (stamp.size() == 19)
                stamp = Compact(stamp);
        }
        for (const auto& c : kStampCases) {
            if (c.tesnr == nr)
                expected[0] = QLatin1String(c.upgraded ? c.upgraded : c.stored);
        }
        EXPECT_EQ(Value(QStringLiteral("select CREATEDATE from ADRESSEN where TESNR = %1").arg(nr)),
                  expected[0]);
        EXPECT_EQ(Value(QStringLiteral("select MODIFYDATE from ADRESSEN where TESNR = %1").arg(nr)),
                  expected[1]);
    }
    EXPECT_EQ(Value("select MODIFYDATE from ADRESSEN where TESNR = 7"), QStringLiteral("<null>"));

    EXPECT_EQ(Value("select VERSION from ADMININFO"), QStringLiteral("20084011"));
    EXPECT_EQ(Value("select count(*) from AUSFORMATE where FORMATBEZ in ('Excel mit Tab-Format', "
                    "'Google Maps') and FORMATNR = 1 and PLZPRIORITY = 'SPG'"),
              QStringLiteral("2"));
    EXPECT_EQ(Value("select FORMATDEF from AFCHOP where FORMATBEZ = 'Excel mit Tab-Format'"),
              QStringLiteral("t\t999\tExcel:\tf\t994\tTabulatorzeichen\tt\t999\t"
                             "\\Beispiele_Word2000\\TabFormat.xlt\tf\t994\tTabulatorzeichen\tt\t"
                             "999\tTab-Format\t\n"));
    EXPECT_TRUE(Value("select FORMATDEF from AFCHOP where FORMATBEZ = 'Google Maps'")
                    .endsWith(QStringLiteral("\t27\txStrasse\t\n")));
    // The office's own format of a new one's name stays as it was.
    EXPECT_EQ(Value("select FORMATNR from AUSFORMATE where FORMATBEZ = 'Telefonbuch'"),
              QStringLiteral("7"));
    EXPECT_EQ(Value("select FORMATDEF from AFCHOP where FORMATBEZ = 'Telefonbuch'"),
              QStringLiteral("eigen"));
    for (int field : {74, 75, 76, 77, 79, 80})
        EXPECT_EQ(Nutzung(field), QStringLiteral("1")) << field;
    EXPECT_EQ(Nutzung(78), QStringLiteral("0"));

    // The next logon finds nothing due, and the columns take 150 characters.
    services.messages = TestMessageBox();
    Start(StartString(1));
    ASSERT_TRUE(Doc().IsLoggedOn()) << Shown().join('|').toStdString();
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join('|').toStdString();
    QList<unsigned> steps{0};
    Doc().IOLogIn()->ListUpdateSteps(&steps);
    EXPECT_TRUE(steps.isEmpty());
    const QString wide = QString::fromUtf8("Straße ").repeated(21) + QString::fromUtf8("äöü");
    ASSERT_EQ(wide.size(), 150);
    Exec(
        QStringLiteral("update TESKOMM set KOMM1 = '%1', KOMM25 = '%1' where TESNR = 1").arg(wide));
    EXPECT_EQ(Value("select KOMM1 from TESKOMM where TESNR = 1"), wide);
    EXPECT_EQ(Value("select KOMM25 from TESKOMM where TESNR = 1"), wide);
}

// A statement that the database refuses: a trigger on the field kinds stands for any cause.
TEST_P(UserdeskUpgradeTest, AFailingStatementUndoesItsStepEndsTheRunAndTheNextRunCompletes) {
    using namespace UserdeskUpgradeTestLocal;
    struct Trigger {
        TestBackend::Kind kind;
        QStringList create;
        QString drop;
    };
    const Trigger triggers[] = {
        {TestBackend::SQLite,
         {"CREATE TRIGGER UPGRADE_SPERRE BEFORE UPDATE ON FELDINFO WHEN NEW.FELDNR = 80 BEGIN "
          "SELECT RAISE(ABORT, 'Feld 80 gesperrt'); END"},
         "DROP TRIGGER UPGRADE_SPERRE"},
        {TestBackend::PostgreSQL,
         {"CREATE FUNCTION UPGRADE_SPERRE() RETURNS trigger AS 'BEGIN IF NEW.FELDNR = 80 THEN "
          "RAISE EXCEPTION ''Feld 80 gesperrt''; END IF; RETURN NEW; END' LANGUAGE plpgsql",
          "CREATE TRIGGER UPGRADE_SPERRE BEFORE UPDATE ON FELDINFO FOR EACH ROW EXECUTE "
          "FUNCTION UPGRADE_SPERRE()"},
         "DROP TRIGGER UPGRADE_SPERRE ON FELDINFO"},
        {TestBackend::MariaDB,
         {"CREATE TRIGGER UPGRADE_SPERRE BEFORE UPDATE ON FELDINFO FOR EACH ROW BEGIN IF "
          "NEW.FELDNR = 80 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Feld 80 gesperrt'; "
          "END IF; END"},
         "DROP TRIGGER UPGRADE_SPERRE"},
    };
    const Trigger* trigger = nullptr;
    for (const Trigger& t : triggers) {
        if (t.kind == Kind())
            trigger = &t;
    }
    ASSERT_NE(trigger, nullptr);
    for (const QString& sql : trigger->create)
        Exec(sql);

    EXPECT_EQ(Upgrade(), QStringList{Msg(1044)});
    const QStringList report = services.clipboard.Text().split('\n');
    ASSERT_EQ(report.size(), 4) << services.clipboard.Text().toStdString();
    EXPECT_EQ(report.mid(0, 3),
              (QStringList{QString(), QStringLiteral("Neue Ausgabeformate"),
                           QStringLiteral("update feldinfo set nutzung = '1' where feldnr = 80")}));
    EXPECT_TRUE(report[3].contains(QLatin1String("Feld 80 gesperrt"))) << report[3].toStdString();
    EXPECT_FALSE(ProgramEnded()) << "the program stays open with nobody logged on";
    // The steps before stand; the failed one left nothing behind.
    EXPECT_EQ(Value("select VERSION from ADMININFO"), QStringLiteral("2008401"));
    EXPECT_EQ(Value("select CREATEDATE from ADRESSEN where TESNR = 1"),
              QStringLiteral("20080401123005"));
    EXPECT_EQ(Value("select count(*) from AUSFORMATE"), QStringLiteral("1"));
    EXPECT_EQ(Nutzung(74), QStringLiteral("0"));

    Exec(trigger->drop);
    EXPECT_EQ(Upgrade(), QStringList{Msg(1043)});
    EXPECT_TRUE(ProgramEnded());
    EXPECT_EQ(Value("select VERSION from ADMININFO"), QStringLiteral("20084011"));
    EXPECT_EQ(Value("select count(*) from AUSFORMATE"), QStringLiteral("3"));
    EXPECT_EQ(Nutzung(80), QStringLiteral("1"));
}

TES_DB_TEST_SUITE(UserdeskUpgradeTest);

// A stock of the current generation made before logon names were unique.
class OlderLogonNamesStock : public DataTest {
protected:
    void CreateTables() override {
        BuildFixture({.addresses = 1});
        if (HasFatalFailure())
            return;
        Exec(Kind() == TestBackend::MariaDB ? "DROP INDEX ADMINUSER_U1 ON ADMINUSER"
                                            : "DROP INDEX ADMINUSER_U1");
        Exec("CREATE INDEX ADMINUSER_I9 ON ADMINUSER (NAME)");
    }
};

class UniqueLogonNamesTest : public ProgramTest<CUserdeskApp, OlderLogonNamesStock> {
protected:
    void TearDown() override {
        EndProgram();
        ProgramTest::TearDown();
    }
    // Whether the stock takes a second user of the logon name.
    bool TakesASecond(const QString& name) {
        RawOdbc raw;
        EXPECT_TRUE(raw.Connect(ConnectString()));
        const bool taken = SQL_SUCCEEDED(raw.Exec(
            QStringLiteral("insert into ADMINUSER (USERNR, VOLLERNAME, NAME) values (99, 'Zweite', "
                           "'%1')")
                .arg(name)));
        raw.Exec("delete from ADMINUSER where USERNR = 99");
        return taken;
    }
};

// While two users share a logon name, the administrator's logon names them and goes on; once
// each has his own, the next logon gives the stock the unique index.
TEST_P(UniqueLogonNamesTest, AnOlderStockGetsTheIndexOrHearsWhoSharesALogonName) {
    // On the servers the start string gives user 1 the server's login.
    const QString start = StartString(1);
    Exec("update ADMINUSER set NAME = 'jschaefer' where USERNR = 4");
    services.messages.Answer({IDOK});
    Start(start);
    EXPECT_TRUE(Doc().IsLoggedOn());
    EXPECT_EQ(Shown(),
              QStringList{CTextTable::Format(
                  Msg(1599), {QString::fromUtf8("jschaefer: Jürgen Schäfer, Ayşe Özdemir")})});
    EndProgram();
    EXPECT_TRUE(TakesASecond("jschaefer"));

    Exec("update ADMINUSER set NAME = 'aoezdemir' where USERNR = 4");
    services.messages = TestMessageBox();
    Start(start);
    EXPECT_TRUE(Doc().IsLoggedOn());
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join('|').toStdString();
    EndProgram();
    EXPECT_FALSE(TakesASecond("jschaefer"));
    // Again: the index is there, nothing to say.
    Start(start);
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join('|').toStdString();
}

TES_DB_TEST_SUITE(UniqueLogonNamesTest);

// A stock whose addresses were stored with empty dates by earlier versions.
class EmptyDatesStock : public DataTest {
protected:
    void CreateTables() override {
        BuildFixture({.addresses = 3});
        if (HasFatalFailure())
            return;
        Exec("update ADRESSEN set DATUM1 = '', DATUM2 = ' ', DATUM3 = '20240229', DATUM4 = '' "
             "where TESNR = 1");
        Exec("update ADRESSEN set DATUM1 = '19700517', DATUM2 = '', DATUM3 = '20010101', "
             "DATUM4 = '20200202', MODIFYDATE = '20200101000000' where TESNR = 2");
        Exec("update ADRESSEN set DATUM1 = '19800101', DATUM2 = '99991231', DATUM3 = "
             "'99991231', DATUM4 = '99991231' where TESNR = 3");
    }
};

class EmptyDatesTest : public ProgramTest<CUserdeskApp, EmptyDatesStock> {
protected:
    void TearDown() override {
        EndProgram();
        ProgramTest::TearDown();
    }
    QString Dates(int tesNr) {
        QStringList dates;
        for (int n = 1; n <= 4; ++n)
            dates << Value(QStringLiteral("select DATUM%1 from ADRESSEN where TESNR = %2")
                               .arg(n)
                               .arg(tesNr));
        return dates.join('|');
    }
};

// The administrator's logon gives every empty date the stored form of no date and leaves every
// date that was set, and the addresses' stamps, as they were.
TEST_P(EmptyDatesTest, TheLogonMendsEmptyDatesOfAnOlderStock) {
    Start(StartString(1));
    EXPECT_TRUE(Doc().IsLoggedOn());
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join('|').toStdString();
    EXPECT_EQ(Dates(1), QStringLiteral("99991231|99991231|20240229|99991231"));
    EXPECT_EQ(Dates(2), QStringLiteral("19700517|99991231|20010101|20200202"));
    EXPECT_EQ(Value("select MODIFYDATE from ADRESSEN where TESNR = 2"),
              QStringLiteral("20200101000000"));
    EXPECT_EQ(Dates(3), QStringLiteral("19800101|99991231|99991231|99991231"));
}

TES_DB_TEST_SUITE(EmptyDatesTest);
