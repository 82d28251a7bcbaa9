// The search-and-replace run on every backend: one table of rules by field class over three
// addresses (two in the user's pool, one outside it), then the stored values, the counts and
// the stamps of the changed address.

#include "filters/IOSuchenErsetzen.h"
#include "testing/UserTablesFixture.h"

#include "FixtureBuilder.h"
#include "RawOdbc.h"
#include "SqlTrace.h"
#include "address/Adresse.h"
#include "admin/IOFeldnamen.h"

#include <gtest/gtest.h>

namespace ReplaceRunTestLocal {

// Runs search-and-replace rules against stored addresses and checks what is written, what is
// counted and what is left alone. A rule starts as dialog text, StoredForm turns it into the form
// the column holds, and Replace applies it to the pool addresses that match. Most checks read the
// columns back through Store and Stored, which find table and column from the field number. The
// database tests share one login and the same three addresses, so each case has to set up or reset
// what an earlier one changed. The last two tests need no database and check the text conversion
// and the choice of replaceable fields.
const QStringList kKinds = {"Firma",   "Privatperson",         "Eheleute",
                            "Familie", "Zweipersonenhaushalt", "Extrem-Anschrift"};

// Both texts are in dialog form, while the values in Case are in stored form. An amount is
// therefore 3,50 here and 350 there.
struct Rule {
    int field;
    const char* manner; // "L" exact, "I" inside
    const char* search; // as the dialog shows it
    const char* replacement;
};

// What differs from a plain run: the user cannot see the field, somebody (or the user in his
// own sheet, or a mobile copy) holds address 1, address 1 lies outside the user's visibility
// clause.
enum class Setting { Plain, Protected, Held, HeldByMe, HeldMobile, Invisible };

// The setting comes last and has a default, so a plain row can leave it out.
struct Case {
    const char* what;
    QList<Rule> rules;
    int field;          // the field whose stored value is checked
    const char* before; // stored in addresses 1 and 3 (3 is outside the pool)
    const char* other;  // stored in address 2
    const char* after;  // expected in address 1
    int changed;        // addresses counted as changed
    Setting setting = Setting::Plain;
};

class ReplaceRunTest : public UserTablesTest {
protected:
    // The three addresses are numbered 1 to 3 in the tests; their generated contents matter
    // little, since each case stores its own values over them.
    void CreateTables() override {
        UserTablesTest::CreateTables();
        RawOdbc raw;
        ASSERT_TRUE(raw.Connect(ConnectString())) << raw.LastError().toStdString();
        FixtureBuilder builder(raw, Dialect());
        ASSERT_TRUE(builder.AddAddresses(3, 5, 0)) << builder.LastError().toStdString();
    }
    void SetUp() override {
        UserTablesTest::SetUp();
        // A fatal failure in the base class only returns from its own SetUp, so without this test
        // the statements below would still run.
        if (HasFatalFailure())
            return;
        login.SetFunktionen(QString(250, QLatin1Char('1')));
        login.SetAdmin(1);
        login.LikeWildcard = QStringLiteral("%");
        // Address 3 is left out on purpose. It gets the same value as address 1 later and so shows
        // that the pool limits the run.
        for (int tesNr : {1, 2})
            Exec(QStringLiteral("INSERT INTO SAMMELPOOL (USERNR, TESNR) VALUES (%1, %2)")
                     .arg(QString::number(login.UserNr), QString::number(tesNr)));
        // Fixed stamps make a write recognisable: a changed address must show another user and
        // another date.
        Exec("update ADRESSEN set MODIFYUSER = 'Fixture', MODIFYDATE = '20000101000000'");
    }

    // The column of the field as stored, quoted for an update.
    void Store(int field, int tesNr, const QString& value) {
        // The name has the form TABLE.COLUMN. The part before the dot goes into the update clause,
        // the part after it into the set clause.
        const QString column = CIOFeldnamen::FieldColumnName(field);
        const QString table = column.section(QLatin1Char('.'), 0, 0);
        // Number columns take the value bare and the others in quotes. Nothing is escaped, so a
        // text value must not contain a single quote.
        const bool number = AdresseNumberFieldOf(field) != nullptr;
        Exec(QStringLiteral("update %1 set %2 = %3 where TESNR = %4")
                 .arg(table, column.section(QLatin1Char('.'), 1),
                      number ? value : QLatin1Char('\'') + value + QLatin1Char('\''),
                      QString::number(tesNr)));
    }
    // The result is trimmed, so padding from a fixed-width column does not matter, but a case
    // cannot check blanks at either end.
    QString Stored(int field, int tesNr) {
        const QString column = CIOFeldnamen::FieldColumnName(field);
        return Value(QStringLiteral("select %1 from %2 where TESNR = %3")
                         .arg(column.section(QLatin1Char('.'), 1),
                              column.section(QLatin1Char('.'), 0, 0), QString::number(tesNr)))
            .trimmed();
    }

    // Turns the dialog texts into the rules that Replace takes. A text that cannot be converted
    // fails the test here, but its rule is still added and the run goes on.
    static QList<CErsetzenRegel> StoredRules(const QList<Rule>& rules) {
        QList<CErsetzenRegel> stored;
        for (const Rule& rule : rules) {
            CErsetzenRegel r;
            r.field = rule.field;
            // Only "I" means inside; every other manner counts as exact.
            r.inside = QLatin1String(rule.manner) == QLatin1String("I");
            EXPECT_TRUE(CIOSuchenErsetzen::StoredForm(rule.field, rule.search, kKinds, "dd.MM.yyyy",
                                                      &r.search));
            EXPECT_TRUE(CIOSuchenErsetzen::StoredForm(rule.field, rule.replacement, kKinds,
                                                      "dd.MM.yyyy", &r.replacement));
            stored << r;
        }
        return stored;
    }
};

using namespace AdressFieldCode;

TEST_P(ReplaceRunTest, RulesChangeTheStoredValuesOfThePoolAddressesThatMatch) {
    // The expected values follow the stored form. A level is stored one lower than shown, so the
    // rule 2 to 3 turns a stored 1 into 2 and leaves address 2, which holds 2. A kind is stored as
    // its index in kKinds, so Firma is 0 and Privatperson 1. Inside rules replace each occurrence,
    // which turns Konto2 1234 into 3434.
    const Case cases[] = {
        {"inside",
         {{Strasse, "I", "str.", "straße"}},
         Strasse,
         "Hauptstr. 5",
         "Hauptstrasse 5",
         "Hauptstraße 5",
         1},
        {"inside, each occurrence",
         {{Name, "I", "a", "ä"}},
         Name,
         "Bananas",
         "Birne",
         "Bänänäs",
         1},
        {"exact", {{Name, "L", "Meier", "Mayer"}}, Name, "Meier", "Meiers", "Mayer", 1},
        {"letter case as typed", {{Name, "I", "MEI", "x"}}, Name, "Meier", "Huber", "Meier", 0},
        {"wildcards are characters",
         {{Name, "I", "%", " Prozent"}},
         Name,
         "Meier",
         "Huber",
         "Meier",
         0},
        {"a wildcard typed is found as such",
         {{Name, "I", "_", "-"}},
         Name,
         "Meier_Huber",
         "Meier",
         "Meier-Huber",
         1},
        {"level", {{Stufe, "L", "2", "3"}}, Stufe, "1", "2", "2", 1},
        {"kind by name in any case", {{Art, "L", "Firma", "PRIVATPERSON"}}, Art, "0", "2", "1", 1},
        {"date",
         {{Datum1, "L", "12.03.2024", "1.1.2025"}},
         Datum1,
         "20240312",
         "20240313",
         "20250101",
         1},
        {"amount", {{SkontoF, "L", "3,50", "2,25"}}, SkontoF, "350", "351", "225", 1},
        {"yes/no", {{Status, "L", "n", "j"}}, Status, "0", "1", "1", 1},
        {"second bank is a text", {{Konto2, "I", "12", "34"}}, Konto2, "1234", "5678", "3434", 1},
        {"communication",
         {{FirstKomm, "I", "0711 ", "+49 711 "}},
         FirstKomm,
         "0711 123",
         "089 123",
         "+49 711 123",
         1},
        {"two rules, both must match",
         {{Name, "L", "Meier", "Mayer"}, {Ort, "L", "Ulm", "Neu-Ulm"}},
         Name,
         "Meier",
         "Meier",
         "Mayer",
         1},
        {"by itself", {{Name, "L", "Meier", "Meier"}}, Name, "Meier", "Huber", "Meier", 0},
        {"too long",
         {{Name, "L", "Meier", "Mayer"}, {PLZ, "I", "1", "1234567890123"}},
         Name,
         "Meier",
         "Huber",
         "Meier",
         0},
        {"protected",
         {{FirstKomm, "I", "0711", "+49 711"}},
         FirstKomm,
         "0711 123",
         "089 123",
         "0711 123",
         0,
         Setting::Protected},
        {"held",
         {{Name, "L", "Meier", "Mayer"}},
         Name,
         "Meier",
         "Huber",
         "Meier",
         0,
         Setting::Held},
        {"held in his own sheet",
         {{Name, "L", "Meier", "Mayer"}},
         Name,
         "Meier",
         "Huber",
         "Meier",
         0,
         Setting::HeldByMe},
        {"held by a mobile copy",
         {{Name, "L", "Meier", "Mayer"}},
         Name,
         "Meier",
         "Huber",
         "Meier",
         0,
         Setting::HeldMobile},
        {"invisible",
         {{Name, "L", "Meier", "Mayer"}},
         Name,
         "Meier",
         "Huber",
         "Meier",
         0,
         Setting::Invisible},
    };
    // The cases run one after the other on the same rows, so the values, the holder and the
    // visibility clause are set afresh each time.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Store(c.field, 1, c.before);
        Store(c.field, 2, c.other);
        Store(c.field, 3, c.before);
        // The town for the second rule of "two rules", where address 2 fails only that one,
        // and a postcode that the too long rule makes too long.
        for (int tesNr : {1, 2, 3}) {
            // This comes after the value under test has been stored, so a case that checks Ort or
            // PLZ would lose its starting value here.
            Store(Ort, tesNr, "Ulm");
            // In the too long case the 1 in 12345 becomes 13 characters, which makes 17 in all.
            // The name rule would fit, but the address is left whole.
            Store(PLZ, tesNr, "12345");
        }
        if (QLatin1String(c.what) == QLatin1String("two rules, both must match"))
            Store(Ort, 2, "Bonn");
        // A single blank stands for a free address. The check at the end trims what it reads, so
        // blank and empty compare as equal.
        const QString holder = c.setting == Setting::Held         ? QStringLiteral("Jemand Anderes")
                               : c.setting == Setting::HeldByMe   ? Me()
                               : c.setting == Setting::HeldMobile ? QStringLiteral("MOB7Tina")
                                                                  : QStringLiteral(" ");
        Exec(QStringLiteral("update ADRESSEN set SEMAPHORE = '%1' where TESNR = 1").arg(holder));
        // The empty string matters as much as the clause: the login outlives the case, and a
        // clause left standing would hide address 1 from the cases after it.
        login.SetDefaultWhere(c.setting == Setting::Invisible ? "ADRESSEN.TESNR <> 1" : "");
        const auto isProtected = [&c](int field, const CAdresse&) {
            return c.setting == Setting::Protected && field == FirstKomm;
        };

        CErsetzenErgebnis result;
        // Address 3 is passed as well, so Replace itself has to leave it out. The call returns
        // true even when no address changes.
        ASSERT_TRUE(CIOSuchenErsetzen(db.get()).Replace(&login, {1, 2, 3}, StoredRules(c.rules),
                                                        isProtected, &result));
        // The value of address 2 is not read back. If it were changed too, the count would be too
        // high.
        EXPECT_EQ(result.changed.size(), c.changed);
        const bool held = c.setting == Setting::Held || c.setting == Setting::HeldByMe ||
                          c.setting == Setting::HeldMobile;
        // Only an address in use counts as held. A protected field or an invisible address is
        // skipped without appearing in any of the counters checked here.
        EXPECT_EQ(result.held, held ? 1 : 0);
        const bool unfit = QLatin1String(c.what) == QLatin1String("too long") ||
                           QLatin1String(c.what) == QLatin1String("no such kind to write");
        EXPECT_EQ(result.tooLong, unfit ? 1 : 0);
        EXPECT_EQ(result.failed, 0);
        EXPECT_EQ(Stored(c.field, 1), QString::fromUtf8(c.after));
        EXPECT_EQ(Stored(c.field, 3), QString::fromUtf8(c.before)) << "outside the pool";
        if (QLatin1String(c.what) == QLatin1String("too long")) {
            EXPECT_EQ(Stored(PLZ, 1), "12345");
        }
        // The changed address carries the user and the time, and its lock is free again.
        EXPECT_EQ(Value("select MODIFYUSER from ADRESSEN where TESNR = 1") == Me(), c.changed == 1);
        if (c.changed == 1) {
            EXPECT_NE(Value("select MODIFYDATE from ADRESSEN where TESNR = 1"), "20000101000000");
        }
        // A held address keeps its holder: the run never frees a lock it did not take.
        EXPECT_EQ(Value("select SEMAPHORE from ADRESSEN where TESNR = 1").trimmed(),
                  held ? holder : QString());
        // Puts the stamps back, or the next case would find the user's name there and take it for
        // a change of its own.
        Exec("update ADRESSEN set MODIFYUSER = 'Fixture', MODIFYDATE = '20000101000000'");
    }
}

// The run is refused as a whole, which Replace reports by returning false; a run that merely finds
// nothing returns true.
TEST_P(ReplaceRunTest, ARuleOnAFieldTheUserMayNotChangeRefusesTheRun) {
    QString rights(100, QLatin1Char('1'));
    // The rights string holds one character per field, with field n at index n - 1. The 3 bars
    // Name, while TesNr and ModifyUser are refused without such a mark.
    rights[Name - 1] = QLatin1Char('3');
    login.SetFelder(rights);
    Store(Name, 1, "Meier");
    for (int field : {int(Name), int(TesNr), int(ModifyUser)}) {
        SCOPED_TRACE(field);
        CErsetzenErgebnis result;
        EXPECT_FALSE(CIOSuchenErsetzen(db.get()).Replace(
            &login, {1}, {CIOSuchenErsetzen::Rule(field, false, "Meier", "1", kKinds, "")}, nullptr,
            &result));
        EXPECT_TRUE(result.changed.isEmpty());
    }
    EXPECT_EQ(Stored(Name, 1), "Meier");
}

// The lock goes to somebody else between the run's lock and its write (just before the write
// takes the row, which then waits for nobody): the write fails, is reported by the address table
// and is not counted; nothing of the address changes.
TEST_P(ReplaceRunTest, AFailedWriteIsReportedAndNotCounted) {
    Store(Name, 1, "Meier");
    CLogIn other = login;
    // The theft needs a connection of its own, because it has to happen while the run is in the
    // middle of its work on the first one.
    std::unique_ptr<CExDatabase> otherDb = OpenConnection(&other);
    ASSERT_TRUE(otherDb);
    bool stolen = false;
    // The observer sees the statement text before the write takes the row. Setting the flag first
    // limits the theft to one, even if a statement with the same beginning follows.
    SqlTrace::SetObserver([&](const QByteArray& sql) {
        if (!stolen && sql.startsWith("update ADRESSEN set SEMAPHORE = SEMAPHORE")) {
            stolen = true;
            EXPECT_TRUE(otherDb->SQL_Execute(QStringLiteral(
                "update ADRESSEN set SEMAPHORE = 'Jemand Anderes' where TESNR = 1")));
        }
    });
    // The answer has to be waiting before the run starts, since the message appears during it.
    services.messages.Answer(IDOK);
    CErsetzenErgebnis result;
    const bool ran = CIOSuchenErsetzen(db.get()).Replace(
        &login, {1}, StoredRules({{Name, "L", "Meier", "Mayer"}}), nullptr, &result);
    // Taken off before the first ASSERT, which would leave the function at once. The observer
    // refers to local variables and must not outlive them, which is also why the result of the run
    // is kept in a variable.
    SqlTrace::SetObserver({});
    // A failed address does not make the run itself fail; it only shows in result.failed.
    ASSERT_TRUE(ran);
    EXPECT_TRUE(stolen);
    EXPECT_TRUE(result.changed.isEmpty());
    EXPECT_EQ(result.failed, 1);
    EXPECT_EQ(Shown(), QStringList{Msg(1079)});
    EXPECT_EQ(Stored(Name, 1), "Meier");
    EXPECT_EQ(Value("select MODIFYUSER from ADRESSEN where TESNR = 1"), "Fixture");
    // The new holder stays, so the run does not clear a lock that has passed to somebody else.
    EXPECT_EQ(Value("select SEMAPHORE from ADRESSEN where TESNR = 1").trimmed(), "Jemand Anderes");
    EXPECT_FALSE(db->IsInTransaction());
}

// The same text can be read differently by field: 12.3.2024 becomes 20240312 in Datum2 but stays
// as typed in Bank2. Level 6 is stored as 5 and 7 is refused, kinds are found in any letter case,
// and an empty date is accepted. Names keep their outer blanks.
TEST(ReplaceFormTest, TextsTakeTheFieldsStoredForm) {
    const struct {
        int field;
        const char* text;
        bool reads;
        const char* stored;
    } cases[] = {
        {Stufe, "6", true, "5"},
        {Stufe, "7", false, ""},
        {Art, "eheleute", true, "2"},
        {Art, "Verein", false, ""},
        {Datum2, "12.3.2024", true, "20240312"},
        {Datum2, "", true, ""},
        {Datum2, "Ostern", false, ""},
        {Bank2, "12.3.2024", true, "12.3.2024"},
        {RabattF, "3,5", true, "350"},
        {RabattF, "x", false, ""},
        {ZielF, "30", true, "30"},
        {Privat, "J", true, "1"},
        {Privat, "vielleicht", false, ""},
        {Name, " Meier ", true, " Meier "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.field) + " " + c.text);
        QString stored;
        EXPECT_EQ(CIOSuchenErsetzen::StoredForm(c.field, c.text, kKinds, "dd.MM.yyyy", &stored),
                  c.reads);
        // On a refusal only the return value is checked, so nothing is laid down about the content
        // of the output text.
        if (c.reads) {
            EXPECT_EQ(stored, QString::fromUtf8(c.stored));
        }
    }
}

// A field is offered only if its usage, its right and its kind all allow it. Right 2 on Vorname
// still passes and 3 on Name does not; usage 0 rules out Strasse. The fields from TesNr on are
// refused even with usage 1.
TEST(ReplaceFormTest, OnlyFieldsTheUserMayChangeAreOffered) {
    QString rights(100, QLatin1Char('1'));
    rights[Name - 1] = QLatin1Char('3');
    rights[Vorname - 1] = QLatin1Char('2');
    const struct {
        int field;
        const char* usage;
        bool offered;
    } cases[] = {
        {Vorname, "1", true},      {Name, "1", false},
        {Strasse, "0", false},     {FirstKomm, "k", true},
        {TesNr, "1", false},       {ModifyUser, "1", false},
        {Variante, "1", false},    {XStrasse, "1", false},
        {VornameName, "1", false}, {FirstAttribute + 1, "1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(CIOSuchenErsetzen::MayReplace(c.field, c.usage, rights), c.offered);
    }
}

// Tests written with TEST_P run only once their suite is instantiated. The ReplaceFormTest cases
// are plain tests and need no entry.
TES_DB_TEST_SUITE(ReplaceRunTest);

} // namespace ReplaceRunTestLocal
