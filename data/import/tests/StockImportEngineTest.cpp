// The import of another stock, end to end: a source with every data group, numbered otherwise
// than the target and on another database system, brought in by the engine; a test run that
// writes nothing, a second import that adds no row, and a source that is no stock of ours.

#include "import/StockImportEngine.h"

#include "Clipboard.h"
#include "ScopedTestServices.h"
#include "Services.h"
#include "address/Adresse.h"
#include "admin/AdminUser.h"
#include "admin/IOAdminUser.h"
#include "import/ImportProtocol.h"
#include "import/ImportSettings.h"
#include "testing/StockImportFixture.h"

#include "ExampleStock.h"
#include "OdbcInstaller.h"
#include "RefusingTrigger.h"
#include "core/BoundStatement.h"
#include "defaults/VorgabenImport.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <iostream>

namespace {
const QStringList kTables = {
    "ADRESSEN",  "TESKOMM",     "TESBANK",   "TESATTR",       "TESNOTIZ", "TESLINKS",
    "ADMINUSER", "ADMINGRUPPE", "ATTRIBUTE", "KOMMUNIKATION", "LABELS",   "AUSFORMATE",
    "VGTITEL",   "GVAKTION",    "GVARTIKEL", "GVTESARTIKEL",  "PELLFORM"};
} // namespace

class StockImportEngineTest : public StockImportTest {
protected:
    void SetUp() override {
        StockImportTest::SetUp();
        settings.m_pFilter->TYP = CImportSettings::Stock2010;
        settings.m_arrDatengruppen = QList<unsigned>(CImportSettings::DataGroupCount, 1);
        settings.m_arrDatengruppen[30] = 0; // codes in use: skip the address
    }
    // The target: two addresses (1 with the code K7), group Verkauf as 7, medium Fax as 5,
    // attribute Kunde as 4, a campaign, an article and a gift of its own.
    void FillTarget() {
        RawOdbc raw;
        ASSERT_TRUE(raw.Connect(ConnectString()));
        FixtureBuilder builder(raw, Dialect());
        ASSERT_TRUE(builder.AddAddresses(2, 7, 0, 1)) << builder.LastError().toStdString();
        Run(raw, {"update ADRESSEN set ADRESSE = 'K7' where TESNR = 1",
                  "insert into ADMINGRUPPE (GRUPPENR, GRUPPEBEZ, FUNKTIONEN, FELDER) values (7, "
                  "'Verkauf', 'alt', 'alt')",
                  "insert into KOMMUNIKATION (KOMMNR, KOMMBEZ) values (5, 'Fax')",
                  "insert into ATTRIBUTE (ATTRNR, ATTRBEZ) values (4, 'Kunde')",
                  "insert into GVAKTION (AKTIONNR, BEZ, VON, BIS) values (1, 'Sommer', "
                  "'20250101', '20251231')",
                  "insert into GVARTIKEL (ARTNR, BEZ, NETTO, UST, BESTAND) values (1, 'Buch', "
                  "1000, 19, 5)",
                  "insert into GVTESARTIKEL (NR, ARTNR, AKTIONNR, MENGE, STESNR, ETESNR, DATUM) "
                  "values (1, 1, 1, 1, 1, 2, '20250601')"});
    }
    // The source: the same users, group Verkauf as 3 with a user in it, Fax as 3, Kunde as 2,
    // addresses 5 to 7 (7 with the code K7), 5 and 6 linked, a title, a label and an output
    // format of the user, the campaign as 2, an article and a gift from 5 to 6, a sender row
    // for 5 and the global one on 6.
    void FillSource() {
        OpenSource([](FixtureBuilder& b, RawOdbc& r) {
            ASSERT_TRUE(b.AddAddresses(3, 3, 0, 5)) << b.LastError().toStdString();
            QString flags(250, QLatin1Char('0'));
            flags[1] = QLatin1Char('1');
            Run(r, {"update ADRESSEN set ADRESSE = 'A1' where TESNR = 5",
                    "update ADRESSEN set ADRESSE = 'B2' where TESNR = 6",
                    "update ADRESSEN set ADRESSE = 'K7' where TESNR = 7",
                    "update TESKOMM set KOMM3 = '030 1234' where TESNR = 5",
                    "update TESATTR set ATTRNR1 = '" + flags + "' where TESNR = 5",
                    "insert into TESLINKS (NR, LTESNR, KOMMENT) values (5, 6, 'Chef')",
                    "insert into TESLINKS (NR, LTESNR, KOMMENT) values (6, 5, 'Assistenz')",
                    "insert into ADMINGRUPPE (GRUPPENR, GRUPPEBEZ, FUNKTIONEN, FELDER) values (3, "
                    "'Verkauf', 'neu', 'neu')",
                    "insert into ADMINUSER (USERNR, GRUPPENR, STUFE, BENUTZERATTRIBUT, VOLLERNAME, "
                    "NAME, AKTIVIN) values (9, 3, 2, 2, 'Vera Verkauf', 'vera', '__________')",
                    "insert into KOMMUNIKATION (KOMMNR, KOMMBEZ) values (3, 'Fax')",
                    "insert into ATTRIBUTE (ATTRNR, ATTRBEZ) values (2, 'Kunde')",
                    "insert into VGTITEL (TITELNR, TITELSTATUS, TITELKURZBEZ, TITELLANGBEZ) "
                    "values (6, 0, 'Dr. med.', 'Doktor der Medizin')",
                    "insert into LABELS (LABELNR, USERNR, BEZ) values (4, 9, 'Veras Etikett')",
                    "insert into AUSFORMATE (FORMATNR, FORMATBEZ, FORMATLGRUPPENID, "
                    "FORMATLABELNR) values (1, 'Brief', 0, 4)",
                    "insert into GVAKTION (AKTIONNR, BEZ, VON, BIS) values (2, 'Sommer', "
                    "'20250101', '20251231')",
                    "insert into GVARTIKEL (ARTNR, BEZ, NETTO, UST, BESTAND) values (3, 'Wein', "
                    "800, 19, 9)",
                    "insert into GVTESARTIKEL (NR, ARTNR, AKTIONNR, MENGE, STESNR, ETESNR, DATUM) "
                    "values (1, 3, 2, 2, 5, 6, '20250601')",
                    "insert into PELLFORM (TESNR, USERNR, DURCHWAHL, NAME) values (5, 3, 12, "
                    "'Absender A1')",
                    "insert into TESNOTIZ (TESNR, NOTIZNR, STUFE, PRIVAT, NOTIZ1, WVUSERNR) values "
                    "(5, 1, 5, 0, 'Rückruf', 9)",
                    "insert into PELLFORM (TESNR, USERNR, DURCHWAHL, NAME) values (6, -1, 0, "
                    "'Vorgabe')"});
        });
    }
    int Import(bool testRun) {
        CImportContext context;
        context.settings = &settings;
        context.protocol = &protocol;
        context.login = &login;
        context.current = db.get();
        context.source = source.get();
        context.texts = &texts;
        return engine.Run(context, testRun);
    }
    QStringList Counts() {
        QStringList counts;
        for (const QString& table : kTables)
            counts << table + "=" + Value("select count(*) from " + table);
        return counts;
    }
    QStringList Lines() const {
        QStringList lines;
        for (const auto& line : protocol.Lines())
            lines << line.text;
        return lines;
    }
    // The target a new stock with the shipped defaults and one administrator, the source the
    // example stock of 300 addresses, an SQLite file in `folder`.
    void NewStockFromTheExampleStock(const QTemporaryDir& folder) {
        Exec("delete from ADMINUSER where USERNR <> 1");
        Exec(
            QString::fromUtf8("update ADMINUSER set VOLLERNAME = 'Maria Müller' where USERNR = 1"));
        {
            CVorgabenImport defaults(db.get(), DatenTxt::Program::Userdesk);
            defaults.SetShowProgress(false);
            ASSERT_TRUE(defaults.RunAutomatic(CVorgabenImport::DefaultPath()));
        }
        const QString file = folder.filePath("Beispiel.db");
        QString error;
        ASSERT_TRUE(ExampleStock::Write(file, 300, &error)) << error.toStdString();
        source = std::make_unique<CExDatabase>();
        source->m_pTexts = &texts;
        ASSERT_TRUE(source->OpenEx(
            QString("Driver={%1};Database=%2").arg(COdbcInstaller::SqliteDriverName(), file),
            CDatabase::noOdbcDialog));
    }
    // The numbers of the count lines under the step's last heading: present here, read from
    // the source, replaced, added, not taken over (-1 for a line that is not there).
    QList<int> StepCounts(int heading) const {
        const QStringList lines = Lines();
        QList<int> counts(5, -1);
        const qsizetype at = lines.lastIndexOf(Msg(heading));
        if (at < 0)
            return counts;
        const int messages[] = {44, 45, 43, 46, 1575};
        for (qsizetype i = at + 1; i < lines.size() && !lines[i].isEmpty(); ++i) {
            const QString number = lines[i].section(' ', 0, 0);
            for (int m = 0; m < 5; ++m)
                if (counts[m] < 0 && lines[i] == Msg(messages[m], {number}))
                    counts[m] = number.toInt();
        }
        return counts;
    }

    CImportSettings settings;
    CImportProtocol protocol;
    CStockImportEngine engine;
};

TEST_P(StockImportEngineTest, AStockOfAnotherSystemComesInUnderThisStocksNumbers) {
    FillTarget();
    FillSource();
    const QStringList before = Counts();
    ASSERT_EQ(Import(true), 1);
    EXPECT_EQ(Counts(), before);
    EXPECT_EQ(Value("select FUNKTIONEN from ADMINGRUPPE where GRUPPENR = 7"), "alt");
    EXPECT_TRUE(Lines().contains(Msg(33, {"3", "3"}))) << Lines().join("\n").toStdString();
    EXPECT_FALSE(Lines().contains(Msg(46, {"0"})));

    ASSERT_EQ(Import(false), 1);
    // The same-named group keeps its number and takes the source's rights; its user is in it.
    EXPECT_EQ(Value("select FUNKTIONEN from ADMINGRUPPE where GRUPPENR = 7"), "neu");
    EXPECT_EQ(Value("select count(*) from ADMINGRUPPE"), "3");
    EXPECT_EQ(Value("select GRUPPENR from ADMINUSER where VOLLERNAME = 'Vera Verkauf'"), "7");
    EXPECT_EQ(Value("select BENUTZERATTRIBUT from ADMINUSER where VOLLERNAME = 'Vera Verkauf'"),
              "4");
    // Addresses 5 and 6 as 3 and 4; 7 with the code in use is left out.
    EXPECT_EQ(Value("select count(*) from ADRESSEN"), "4");
    EXPECT_EQ(Value("select ADRESSE from ADRESSEN where TESNR = 3"), "A1");
    EXPECT_EQ(Value("select KOMM5 from TESKOMM where TESNR = 3"), "030 1234");
    EXPECT_EQ(Value("select substr(ATTRNR1, 1, 5) from TESATTR where TESNR = 3"), "00010");
    EXPECT_EQ(Value("select KOMMENT from TESLINKS where NR = 3 and LTESNR = 4"), "Chef");
    EXPECT_EQ(Value("select KOMMENT from TESLINKS where NR = 4 and LTESNR = 3"), "Assistenz");
    EXPECT_EQ(Value("select TITELKURZBEZ from VGTITEL"), "Dr. med.");
    // The follow-up of the note is Vera's here.
    EXPECT_EQ(Value("select WVUSERNR from TESNOTIZ where TESNR = 3"),
              Value("select USERNR from ADMINUSER where VOLLERNAME = 'Vera Verkauf'"));
    EXPECT_EQ(Value("select NOTIZ1 from TESNOTIZ where TESNR = 3"), QString::fromUtf8("Rückruf"));
    // The label is the user's here, the output format prints on it.
    const QString vera = Value("select USERNR from ADMINUSER where VOLLERNAME = 'Vera Verkauf'");
    const QString label = Value("select LABELNR from LABELS where BEZ = 'Veras Etikett'");
    EXPECT_EQ(Value("select USERNR from LABELS where BEZ = 'Veras Etikett'"), vera);
    EXPECT_EQ(Value("select FORMATLABELNR from AUSFORMATE where FORMATBEZ = 'Brief'"), label);
    // The gift joins this stock's gift 1, which stays as it was.
    EXPECT_EQ(Value("select count(*) from GVTESARTIKEL"), "2");
    EXPECT_EQ(Value("select ETESNR from GVTESARTIKEL where NR = 1"), "2");
    EXPECT_EQ(Value("select AKTIONNR from GVTESARTIKEL where NR <> 1"), "1");
    EXPECT_EQ(Value("select STESNR from GVTESARTIKEL where NR <> 1"), "3");
    EXPECT_EQ(Value("select ETESNR from GVTESARTIKEL where NR <> 1"), "4");
    EXPECT_EQ(Value("select ARTNR from GVTESARTIKEL where NR <> 1"),
              Value("select ARTNR from GVARTIKEL where BEZ = 'Wein'"));
    // The sender rows follow their addresses; this stock had no global sender and takes it.
    EXPECT_EQ(Value("select USERNR from PELLFORM where TESNR = 3"), "3");
    EXPECT_EQ(Value("select TESNR from PELLFORM where USERNR = -1"), "4");
    // The number table of the addresses on the clipboard, announced in the protocol.
    const QString clip = CServices::Clipboard().Text();
    EXPECT_TRUE(clip.endsWith("5\t3\n6\t4\n7\t0\n")) << clip.toStdString();
    ASSERT_GE(Lines().size(), 2);
    EXPECT_EQ(Lines()[Lines().size() - 2], Msg(340));
    // The last line counts what was not taken over: address 7, whose code is in use, and the
    // entries of the source's fields 1, 2, 4 and 5, for which it has no kind itself.
    int orphans = 0;
    for (int n : {1, 2, 4, 5})
        orphans += SourceValue(QStringLiteral("select count(*) from TESKOMM where TESNR in (5, 6) "
                                              "and TRIM(KOMM%1) <> ''")
                                   .arg(n))
                       .toInt();
    EXPECT_EQ(Lines().last(), Msg(1598, {"1", QString::number(orphans), "0", "0"}));
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();

    // Again, after the source changed: changed fields are taken over, no row is added.
    RawOdbc raw;
    ASSERT_TRUE(raw.Connect(SourceConnect()));
    Run(raw, {"update ADMINGRUPPE set FUNKTIONEN = 'neuer' where GRUPPENR = 3",
              "update VGTITEL set TITELLANGBEZ = 'Dr. der Medizin' where TITELNR = 6",
              "update GVARTIKEL set NETTO = 900 where ARTNR = 3"});
    const QStringList after = Counts();
    ASSERT_EQ(Import(false), 1);
    EXPECT_EQ(Counts(), after);
    EXPECT_EQ(Value("select FUNKTIONEN from ADMINGRUPPE where GRUPPENR = 7"), "neuer");
    EXPECT_EQ(Value("select NETTO from GVARTIKEL where BEZ = 'Wein'"), "900");
    EXPECT_EQ(Value("select TITELLANGBEZ from VGTITEL"), "Dr. der Medizin");
}

TEST_P(StockImportEngineTest, AnAccessFileIsRefusedAndNothingWritten) {
    FillTarget();
    // What a data source on an Access file gives: a connection whose tables are not ours.
    QTemporaryDir folder;
    const QString path = folder.filePath("Adressen.mdb");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QByteArray jet("\x00\x01\x00\x00Standard Jet DB\x00", 20);
    jet.append(QByteArray(2048 - jet.size(), '\0'));
    file.write(jet);
    file.close();
    source = std::make_unique<CExDatabase>();
    source->m_pTexts = &texts;
    source->OpenEx(QString("DRIVER={SQLite3};Database=%1").arg(path), CDatabase::noOdbcDialog);
    const QStringList before = Counts();
    EXPECT_EQ(Import(false), 0);
    EXPECT_EQ(Counts(), before);
    ASSERT_FALSE(protocol.Lines().isEmpty());
    EXPECT_EQ(protocol.Lines().last().text, Msg(1204));
    EXPECT_EQ(protocol.Lines().last().image, CImportProtocol::Failed);
}

TEST_P(StockImportEngineTest, ATableAnotherUserHoldsIsNotWrittenAndSaysSo) {
    FillTarget();
    FillSource();
    SetLockHolder("ADMINGRUPPE", "Bernd Other");
    // The lock's own box names the holder, once.
    services.messages.Answer({IDOK});
    settings.m_arrDatengruppen = QList<unsigned>(CImportSettings::DataGroupCount, 0);
    settings.m_arrDatengruppen[7] = 1;
    ASSERT_EQ(Import(false), 1);
    EXPECT_EQ(Value("select FUNKTIONEN from ADMINGRUPPE where GRUPPENR = 7"), "alt");
    EXPECT_EQ(Value("select count(*) from ADMINGRUPPE"), "3");
    const auto& lines = protocol.Lines();
    const auto refused =
        std::find_if(lines.begin(), lines.end(), [](const auto& l) { return l.text == Msg(1200); });
    ASSERT_NE(refused, lines.end());
    EXPECT_EQ(refused->image, CImportProtocol::Failed);
    EXPECT_EQ(Value("select SEMAPHORE from DBINFO where TABLENAME = 'ADMINGRUPPE'"), "Bernd Other");
}

TEST_P(StockImportEngineTest, TheChosenGroupsRunTheirStepsInOrder) {
    FillSource();
    const struct {
        QList<int> groups;
        QList<int> headings;
    } cases[] = {
        // Users alone: their own step, without the attributes.
        {{9}, {219}},
        // The addresses run the media and the users themselves, before "ADRESSEN:".
        {{0, 9, 24}, {185, 458, 219, 139}},
        {{11}, {206}},
        {{24, 23, 16}, {458, 387, 168}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.headings.first());
        settings.m_arrDatengruppen = QList<unsigned>(CImportSettings::DataGroupCount, 0);
        for (int g : c.groups)
            settings.m_arrDatengruppen[g] = 1;
        const qsizetype from = protocol.Lines().size();
        ASSERT_EQ(Import(true), 1);
        QStringList shown;
        for (qsizetype i = from; i < protocol.Lines().size(); ++i)
            shown << protocol.Lines()[i].text;
        QStringList headings;
        for (int h : c.headings)
            headings << Msg(h);
        QStringList found;
        for (const QString& line : shown)
            if (line.endsWith(':'))
                found << line;
        EXPECT_EQ(found, headings) << shown.join("\n").toStdString();
        // A test run counts both stocks of each step and writes nothing.
        auto counted = [&](int message) {
            const QString tail = Msg(message, {""});
            return std::count_if(shown.begin(), shown.end(),
                                 [&](const QString& line) { return line.endsWith(tail); });
        };
        EXPECT_EQ(counted(44), c.headings.size());
        EXPECT_EQ(counted(45), c.headings.size());
        EXPECT_EQ(counted(46), 0);
    }
}

// Logged on, a mobility scheme and a copy out are the marks of the stock they were set in: a
// user of this stock keeps his own, a new user arrives with none. A user row the database
// refuses is named as not written, not counted, and stays as it was.
TEST_P(StockImportEngineTest, UsersKeepThisStocksLogonAndMobileState) {
    const QString weiss = QString::fromUtf8("Hans-Peter Weiß");
    const QString oezdemir = QString::fromUtf8("Ayşe Özdemir");
    FillSource();
    RawOdbc raw;
    ASSERT_TRUE(raw.Connect(SourceConnect()));
    // In the other stock Weiß and Vera are logged on and have a copy out, under the key the
    // same user number gives here as well.
    for (const auto& [nr, name] : {std::pair{3, weiss}, std::pair{9, QString("Vera Verkauf")}})
        Run(raw, {QStringLiteral("update ADMINUSER set AKTIVIN = 'C_________', LOGINTIME = "
                                 "'01.12.2026 09:00:00', POS1 = '4', POS2 = '01.12.2026 "
                                 "09:30:00', CHECK1 = '%1', STUFE = 5 where USERNR = %2")
                      .arg(CAdminUser::MobileKey(nr, name), QString::number(nr))});
    Run(raw, {"update ADMINUSER set STUFE = 5 where USERNR = 2"});
    // Here Weiß may go mobile read-only, Özdemir has a copy out, and Schäfer's row is refused.
    Exec("update ADMINUSER set POS1 = '1' where USERNR = 3");
    Exec(QStringLiteral("update ADMINUSER set POS1 = '3', POS2 = '02.12.2026 10:00:00', CHECK1 "
                        "= '%1' where USERNR = 4")
             .arg(CAdminUser::MobileKey(4, oezdemir)));
    const RefusingTrigger trigger(Kind(), "REFUSE_USER", "UPDATE", "ADMINUSER",
                                  "NEW.USERNR = 2 AND NEW.STUFE = 5");
    for (const QString& sql : trigger.create)
        Exec(sql);
    settings.m_arrDatengruppen = QList<unsigned>(CImportSettings::DataGroupCount, 0);
    settings.m_arrDatengruppen[9] = 1;
    // Each user by full name: logged on, logon time, scheme, copy out since, its key, level.
    const auto marks = [this] {
        CIOAdminUser users(db.get(), &login);
        QList<uint32_t> numbers;
        QStringList names;
        users.List1(&numbers, &names);
        QStringList rows;
        for (uint32_t nr : numbers) {
            CAdminUser u;
            users.ReadByNr(int(nr), &u);
            rows << QStringList{u.GetVollerName(),
                                StripBlanked(u.AktivIn),
                                StripBlanked(u.LoginTime),
                                StripBlanked(u.Pos1),
                                u.GetPos2(),
                                StripBlanked(u.Check1),
                                QString::number(u.STUFE)}
                        .join('|');
        }
        return rows;
    };
    const QStringList before = marks();
    ASSERT_EQ(before.size(), 4);
    const QString key4 = CAdminUser::MobileKey(4, oezdemir);
    // In the order of full names; Schäfer and Müller (the one importing) stay as they were.
    const QStringList expected = {
        oezdemir + "|__________||3|02.12.2026 10:00:00|" + key4 + "|3",
        weiss + "|__________||1|||5",
        before[2],
        before[3],
        "Vera Verkauf|__________||0|||5",
    };
    const qsizetype shown = Shown().size();
    services.messages.Answer({IDOK, IDOK});
    ASSERT_EQ(Import(false), 1);
    EXPECT_EQ(marks().join('\n').toStdString(), expected.join('\n').toStdString());
    EXPECT_EQ(Shown().size(), shown + 2) << Shown().join('|').toStdString();
    EXPECT_TRUE(Lines().contains(Msg(893)));
    EXPECT_TRUE(Lines().contains(Msg(43, {"3"}))) << Lines().join('\n').toStdString();
    EXPECT_TRUE(Lines().contains(Msg(46, {"1"})));
}

// The sender reconciliation's media: the source's Fax (3) is this stock's Fax (5).
TEST_P(StockImportEngineTest, TheSenderReconciliationTakesTheMediaStepWithItsNumbers) {
    FillTarget();
    FillSource();
    CImportContext context;
    context.settings = &settings;
    context.protocol = &protocol;
    context.login = &login;
    context.current = db.get();
    context.source = source.get();
    context.texts = &texts;
    CStockSenderMedia media;
    QList<int32_t> from, to;
    media.SchrittKommMedien(context, false, &from, &to);
    ASSERT_EQ(from.size(), to.size());
    const qsizetype fax = from.indexOf(3);
    ASSERT_GE(fax, 0) << Lines().join("\n").toStdString();
    EXPECT_EQ(to[fax], 5);
    EXPECT_EQ(Value("select count(*) from KOMMUNIKATION where KOMMBEZ = 'Fax'"), "1");

    CAdresse adresse;
    adresse.ResetKomm();
    *adresse.Komm(3) = "030 1234";
    media.ReworkKomms(from, to, &adresse);
    EXPECT_EQ(*adresse.Komm(5), "030 1234");
    EXPECT_TRUE(adresse.Komm(3)->isEmpty());
}

// The example stock moved into a new stock, as an office moving in does it: the new stock has
// the shipped defaults and its first administrator, Maria Müller (mmueller), the example stock
// the same logon name for Martina Müller. Every address, every communication entry and every
// user arrives; Martina is Maria here.
TEST_P(StockImportEngineTest, TheExampleStockMovesIntoANewStockWhole) {
    QTemporaryDir folder;
    NewStockFromTheExampleStock(folder);
    ASSERT_EQ(Import(false), 1);

    QStringList komm;
    for (int n = 1; n <= 25; ++n)
        komm << QString("(select count(*) from TESKOMM where TRIM(KOMM%1) <> '')").arg(n);
    const QString values = "select " + komm.join(" + ");
    const struct {
        const char* what;
        QString sql;
    } counts[] = {{"addresses", "select count(*) from ADRESSEN"},
                  {"communication entries", values},
                  {"mobile numbers", "select count(*) from TESKOMM where TRIM(KOMM3) <> ''"},
                  {"users", "select count(*) from ADMINUSER"}};
    for (const auto& c : counts) {
        std::cout << "[ example stock ] " << Backend().name << ": " << c.what << " "
                  << SourceValue(c.sql).toStdString() << " in the source, "
                  << Value(c.sql).toStdString() << " in the target\n";
        EXPECT_EQ(Value(c.sql), SourceValue(c.sql)) << c.what;
    }
    EXPECT_EQ(Value("select count(distinct NAME) from ADMINUSER"), "4");
    EXPECT_EQ(Value("select VOLLERNAME from ADMINUSER where NAME = 'mmueller'"),
              QString::fromUtf8("Maria Müller"));
    EXPECT_TRUE(Lines().contains(Msg(1595, {QString::fromUtf8("Martina Müller"), "mmueller",
                                            QString::fromUtf8("Maria Müller"), "mmueller"})))
        << Lines().join("\n").toStdString();
    std::cout << "[ example stock ] " << Backend().name << ": " << Lines().last().toStdString()
              << "\n";
    EXPECT_EQ(Lines().last(), Msg(1598, {"0", "0", "0", "0"}));
}

// Both stocks hold the shipped lookup lists (the field captions in two languages, the
// professions with a row without a name): every step's count lines are rows, those read from
// the source are replaced, added or not taken over, and they add up; a second import replaces
// what the first added and leaves out the addresses whose codes are in use.
TEST_P(StockImportEngineTest, EveryStepCountsTheRowsItReadReplacedAddedAndLeftOut) {
    QTemporaryDir folder;
    NewStockFromTheExampleStock(folder);
    const struct {
        int heading;
        const char* table;
    } steps[] = {{185, "ATTRIBUTE"},    {387, "FELDNAMEN"},  {471, "LKZL"},
                 {168, "VGANREDEN"},    {232, "VGBERUFE"},   {651, "VGTITEL"},
                 {575, "VGPOSITIONEN"}, {516, "VGZUSATZ"},   {224, "ADMINGRUPPE"},
                 {424, "IMPORTFILTER"}, {197, "AUSFORMATE"}, {139, "ADRESSEN"}};
    QHash<QString, int> before;
    for (const auto& step : steps)
        before[step.table] = Value(QString("select count(*) from ") + step.table).toInt();
    // One profession the target refuses to replace: reported, left as it was, and counted as
    // not taken over.
    const QString refusedRow = "select BERUFBEZ, MODIFYUSER from VGBERUFE where BERUFNR = 2";
    const QString refusedBefore = Value(refusedRow);
    ASSERT_FALSE(refusedBefore.isEmpty());
    const RefusingTrigger trigger(Kind(), "REFUSE_BERUF", "UPDATE", "VGBERUFE", "NEW.BERUFNR = 2");
    for (const QString& sql : trigger.create)
        Exec(sql);
    for (const int run : {1, 2}) {
        SCOPED_TRACE(run);
        // The connection's report of the refused row, without the feedback mail, and the
        // table's word that it was not written.
        services.messages.Answer({IDNO, IDOK});
        ASSERT_EQ(Import(false), 1);
        const QStringList lines = Lines();
        const qsizetype berufe = lines.lastIndexOf(Msg(232));
        ASSERT_GE(berufe, 0);
        const qsizetype end = lines.indexOf(QString(), berufe);
        EXPECT_EQ(lines.mid(berufe, end < 0 ? -1 : end - berufe).count(Msg(893)), 1)
            << lines.join('\n').toStdString();
        EXPECT_EQ(Value(refusedRow), refusedBefore);
        EXPECT_GE(StepCounts(232)[4], 1);
        for (const auto& step : steps) {
            SCOPED_TRACE(step.table);
            const QString count = QString("select count(*) from ") + step.table;
            const QList<int> c = StepCounts(step.heading);
            const int here = Value(count).toInt();
            EXPECT_EQ(c[0], before[step.table]);
            EXPECT_EQ(c[1], SourceValue(count).toInt());
            EXPECT_EQ(c[3], here - before[step.table]);
            EXPECT_EQ(c[2] + c[3] + c[4], c[1]) << Lines().join('\n').toStdString();
            before[step.table] = here;
        }
        // Both stocks' captions are the shipped ones: each row of both languages replaced once.
        const int captions = SourceValue("select count(*) from FELDNAMEN").toInt();
        EXPECT_EQ(StepCounts(387), (QList<int>{captions, captions, captions, 0, 0}));
        // The addresses come in once; the second time their codes are in use, and every one is
        // left out (the setting skips such an address).
        const QList<int> addresses = StepCounts(139);
        EXPECT_EQ(addresses[3], run == 1 ? 300 : 0);
        EXPECT_EQ(addresses[4], run == 1 ? 0 : 300);
    }
}

// Communication entries, the source an SQLite stock on the fixture's six kinds ("Mobiltelefon"
// as 3) with telephone, fax, mobile, e-mail and web entries, the target a new stock on the
// shipped 25 ("Mobil" as 3): every entry comes in under the kind of its name or, failing that,
// under the kind of its number that is for the same medium. Where there is neither and no
// place for a new kind, nothing is written, and the protocol names the kind and what to do.
class StockImportKindsTest : public StockImportEngineTest {
protected:
    void FillStocks() {
        RawOdbc raw;
        ASSERT_TRUE(raw.Connect(ConnectString()));
        FixtureBuilder builder(raw, Dialect());
        ASSERT_TRUE(builder.AddShippedCommunicationKinds()) << builder.LastError().toStdString();
        OpenSource(
            [](FixtureBuilder& b, RawOdbc&) {
                ASSERT_TRUE(b.AddCommunicationKinds() && b.AddAddresses(40, 5, 0, 1))
                    << b.LastError().toStdString();
            },
            true);
    }
    static QString Filled(int n) {
        return QStringLiteral("select count(*) from TESKOMM where TRIM(KOMM%1) <> ''").arg(n);
    }
    // The entries of field n of every address, by address code.
    static QStringList Entries(CExDatabase* pDb, int n) {
        CBoundStatement statement(pDb);
        statement.Execute(QStringLiteral("select A.ADRESSE, K.KOMM%1 from ADRESSEN A, TESKOMM K "
                                         "where K.TESNR = A.TESNR and TRIM(K.KOMM%1) <> ''")
                              .arg(n),
                          QStringLiteral("Entries"));
        QString code, entry;
        statement.BindText(&code, 18);
        statement.BindText(&entry, 150);
        QStringList entries;
        while (SQL_SUCCEEDED(statement.Fetch()))
            entries << code.trimmed() + '=' + entry;
        entries.sort();
        return entries;
    }
};

TEST_P(StockImportKindsTest, EveryEntryFindsItsKindByNameOrByNumberOrNothingIsWritten) {
    FillStocks();
    ASSERT_EQ(Value("select count(*) from ADRESSEN"), "0");
    const QString mobiles = SourceValue(Filled(3));
    ASSERT_GT(mobiles.toInt(), 0);

    // The target's third kind is something else, and every place is taken.
    Exec("update KOMMUNIKATION set KOMMBEZ = 'Pager' where KOMMNR = 3");
    const QStringList before = Counts();
    for (const bool testRun : {true, false}) {
        SCOPED_TRACE(testRun ? "test run" : "import");
        ASSERT_EQ(Import(testRun), 1);
        EXPECT_EQ(Counts(), before);
        EXPECT_EQ(Lines().last(), Msg(1591));
        EXPECT_EQ(protocol.Lines().last().image, CImportProtocol::Failed);
        EXPECT_TRUE(Lines().contains(Msg(1590, {"Mobiltelefon (" + mobiles + ")", "0"})))
            << Lines().join("\n").toStdString();
    }

    // As shipped, the mobile numbers go to "Mobil": the same medium under the same number.
    Exec("update KOMMUNIKATION set KOMMBEZ = 'Mobil' where KOMMNR = 3");
    ASSERT_EQ(Import(false), 1);
    EXPECT_EQ(Value("select count(*) from ADRESSEN"), "40");
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(Value(Filled(n)), SourceValue(Filled(n)));
        EXPECT_EQ(Entries(db.get(), n), Entries(source.get(), n));
    }
    EXPECT_EQ(Value("select count(*) from KOMMUNIKATION"), "25");
    EXPECT_EQ(Value("select KOMMBEZ from KOMMUNIKATION where KOMMNR = 3"), "Mobil");
    EXPECT_TRUE(Lines().contains(Msg(1593, {"Mobiltelefon", "Mobil", "3"})))
        << Lines().join("\n").toStdString();
    EXPECT_FALSE(Lines().contains(Msg(892, {""})));
    EXPECT_EQ(Lines().last(), Msg(1598, {"0", "0", "0", "0"}));
}

// A kind the target refuses to insert: its entries would have no place, so neither users nor
// addresses are written; the refusal is reported and not counted as new. Once the target takes
// it, the entries are under the new kind's number.
TEST_P(StockImportKindsTest, AKindTheTargetRefusesStopsTheRunBeforeUsersAndAddresses) {
    FillStocks();
    // One place free, and no kind here for the mobile numbers: it goes into the free place.
    Exec("update KOMMUNIKATION set KOMMBEZ = 'Pager' where KOMMNR = 3");
    Exec("delete from KOMMUNIKATION where KOMMNR = 25");
    const RefusingTrigger trigger(Kind(), "REFUSE_KIND", "INSERT", "KOMMUNIKATION",
                                  "NEW.KOMMBEZ = 'Mobiltelefon'");
    for (const QString& sql : trigger.create)
        Exec(sql);
    const QStringList before = Counts();
    services.messages.Answer({IDNO, IDOK, IDNO, IDOK});
    ASSERT_EQ(Import(false), 1);
    EXPECT_EQ(Counts(), before);
    const QStringList lines = Lines();
    EXPECT_TRUE(lines.contains(Msg(893))) << lines.join("\n").toStdString();
    // The media step counts no new kind.
    const qsizetype media = lines.lastIndexOf(Msg(458));
    ASSERT_GE(media, 0);
    EXPECT_TRUE(lines.mid(media).contains(Msg(46, {"0"}))) << lines.join("\n").toStdString();
    EXPECT_TRUE(lines.contains(Msg(1590, {"Mobiltelefon (" + SourceValue(Filled(3)) + ")", "1"})));
    EXPECT_EQ(lines.last(), Msg(1592));
    EXPECT_FALSE(lines.contains(Msg(219)));

    for (const QString& sql : trigger.drop)
        Exec(sql);
    services.messages = TestMessageBox();
    ASSERT_EQ(Import(false), 1);
    EXPECT_EQ(Value("select KOMMBEZ from KOMMUNIKATION where KOMMNR = 25"), "Mobiltelefon");
    EXPECT_EQ(Entries(db.get(), 25), Entries(source.get(), 3));
    EXPECT_EQ(Value(Filled(3)), "0");
    EXPECT_EQ(Lines().last(), Msg(1598, {"0", "0", "0", "0"}));
}

TES_DB_TEST_SUITE(StockImportKindsTest);

// Users, the source an SQLite stock: paired by logon name first, then by full name, each
// pairing and clash in the protocol; no two users of one logon name are written, a user of
// this stock keeps his logon name, and a refused user is reported and not counted.
TEST_P(StockImportEngineTest, UsersArePairedByLogonNameAndNoLogonNameIsWrittenTwice) {
    const QString weiss = QString::fromUtf8("Hans-Peter Weiß");
    const QString oezdemir = QString::fromUtf8("Ayşe Özdemir");
    const QString juergen = QString::fromUtf8("Jürgen Schäfer");
    const QString jutta = QString::fromUtf8("Jutta Schäfer");
    Exec(QStringLiteral("update ADMINUSER set VOLLERNAME = '%1' where USERNR = 2").arg(jutta));
    const QString jutta2 = Value("select STUFE from ADMINUSER where USERNR = 2");
    OpenSource(
        [&](FixtureBuilder&, RawOdbc& r) {
            Run(r, {"update ADMINUSER set NAME = 'aoez' where USERNR = 4",
                    "update ADMINUSER set STUFE = 7 where USERNR = 2",
                    QStringLiteral("insert into ADMINUSER (USERNR, GRUPPENR, STUFE, VOLLERNAME, "
                                   "NAME) values (9, 2, 1, '%1', 'jutta')")
                        .arg(jutta),
                    "insert into ADMINUSER (USERNR, GRUPPENR, STUFE, VOLLERNAME, NAME) values "
                    "(10, 2, 1, 'Vera Verkauf', 'vera')",
                    "insert into ADMINUSER (USERNR, GRUPPENR, STUFE, VOLLERNAME, NAME) values "
                    "(11, 2, 1, 'Rita Refus', 'rita')",
                    "insert into LABELS (LABELNR, USERNR, BEZ) values (4, 9, 'Juttas Etikett')"});
        },
        true);
    const RefusingTrigger trigger(Kind(), "REFUSE_RITA", "INSERT", "ADMINUSER",
                                  "NEW.NAME = 'rita'");
    for (const QString& sql : trigger.create)
        Exec(sql);
    settings.m_arrDatengruppen = QList<unsigned>(CImportSettings::DataGroupCount, 0);
    settings.m_arrDatengruppen[9] = 1;
    settings.m_arrDatengruppen[22] = 1;
    const QStringList pairings = {
        Msg(1594, {weiss, "hweiss", weiss, "hweiss"}),
        Msg(1595, {juergen, "jschaefer", jutta, "jschaefer"}),
        Msg(1594, {Me(), "mmueller", Me(), "mmueller"}),
        Msg(1596, {oezdemir, "aoez", oezdemir, "aoezdemir"}),
        Msg(1597, {jutta, "jutta", jutta + " (jschaefer)"}),
    };
    const QStringList before = Counts();
    ASSERT_EQ(Import(true), 1);
    EXPECT_EQ(Counts(), before);
    for (const QString& line : pairings)
        EXPECT_TRUE(Lines().contains(line)) << line.toStdString();

    const qsizetype from = Lines().size();
    services.messages.Answer({IDNO, IDOK});
    ASSERT_EQ(Import(false), 1);
    const QStringList lines = Lines().mid(from);
    for (const QString& line : pairings)
        EXPECT_EQ(lines.count(line), 1) << line.toStdString() << "\n"
                                        << lines.join("\n").toStdString();
    EXPECT_TRUE(lines.contains(Msg(893)));
    EXPECT_TRUE(lines.contains(Msg(46, {"1"}))) << "Vera alone is new";
    EXPECT_EQ(lines.last(), Msg(1598, {"0", "0", "2", "0"}));
    EXPECT_EQ(Value("select count(*) from ADMINUSER"), "5");
    EXPECT_EQ(Value("select count(distinct NAME) from ADMINUSER"), "5");
    // Jutta here stays as she is; Özdemir keeps his logon name; Vera is new.
    EXPECT_EQ(Value("select VOLLERNAME from ADMINUSER where NAME = 'jschaefer'"), jutta);
    EXPECT_EQ(Value("select STUFE from ADMINUSER where USERNR = 2"), jutta2);
    EXPECT_EQ(Value("select NAME from ADMINUSER where USERNR = 4"), "aoezdemir");
    EXPECT_EQ(Value("select count(*) from ADMINUSER where NAME in ('vera', 'jutta', 'rita')"), "1");
    // The label of the user not taken over is the one's who has her name here.
    EXPECT_EQ(Value("select USERNR from LABELS where BEZ = 'Juttas Etikett'"), "2");
}

TEST(StockImportEngine, ReworkKommsMovesEntriesToTheTargetNumbers) {
    CStockImportEngine engine;
    CAdresse adresse;
    adresse.ResetKomm();
    *adresse.Komm(3) = "drei";
    *adresse.Komm(5) = "fünf";
    *adresse.Komm(6) = "sechs";
    *adresse.Komm(7) = "sieben";
    ScopedTestServices services;
    services.messages.Answer({IDOK});
    engine.ReworkKomms({3, 5, 6}, {4, 2, 30}, &adresse);
    EXPECT_EQ(*adresse.Komm(4), "drei");
    EXPECT_EQ(*adresse.Komm(2), "fünf");
    for (int n : {3, 5, 6, 7})
        EXPECT_TRUE(adresse.Komm(n)->isEmpty()) << n;
    // Medium 7 has no entry: the box; medium 6 would go past the columns: dropped.
    EXPECT_EQ(services.messages.Texts(), QStringList{"Overflow: ReworkKomms"});
}

TES_DB_TEST_SUITE(StockImportEngineTest);
