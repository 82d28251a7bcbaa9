// The import of a generated update file with every section: what is taken over, what is
// found present, what is reported and left out; the test run writes nothing and predicts the
// number table.

#include "import/UpdateFormatImport.h"

#include "GoldenFile.h"
#include "ImportTablesFixture.h"
#include "address/IOAdressen.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// Nothing is escaped, so a tab or line break inside a field would shift every field or line behind
// it.
QString Tabs(const QStringList& fields) {
    return fields.join(QLatin1Char('\t')) + QLatin1Char('\n');
}

// Line 1 of an address: 34 fields, those not given empty.
QString AddressLine(const QMap<int, QString>& given) {
    QStringList fields;
    // The keys are the field numbers counted from 1, and QMap's value gives an empty string for a
    // missing one. An address named with field 22 alone still has 33 tabs, which keeps each field
    // in its place.
    for (int f = 1; f <= 34; ++f)
        fields << given.value(f);
    return Tabs(fields);
}

// The six lines of an address with its entries, attributes and notes.
QString Address(const QMap<int, QString>& line1, const QStringList& komm,
                const QStringList& attributes, const QStringList& noteFields) {
    return AddressLine(line1) + Tabs({"x", "Sparkasse", "37050198", "12345", "", "", "Konto 2"}) +
           Tabs({"x", "Zentrale", "1", "2", "3", "4", "5", "6", "DE123", "V-9"}) +
           Tabs(QStringList{"x", QString::number(komm.size())} + komm) +
           Tabs(QStringList{"x", QString::number(attributes.size())} + attributes) +
           Tabs(QStringList{"x", QString::number(noteFields.size() / 9)} + noteFields);
}

// The fixture lays a full update file over prepared tables and leaves the context ready for the
// engine. A test that needs another file calls Write, which replaces the text under the same path,
// or points DATEI elsewhere.
class UpdateFormatImportTest : public ImportTablesTest {
protected:
    void CreateTables() override {
        ImportTablesTest::CreateTables();
        // A fatal assertion inside a called function leaves only that function, so the macro is
        // needed to stop here when the defaults could not be added.
        ASSERT_NO_FATAL_FAILURE(AddDefaults([](FixtureBuilder& builder) {
            return builder.AddAddressDefaults() && builder.AddCommunicationKinds() &&
                   builder.AddAttributes(3) && builder.AddFieldNames();
        }));
        // The row translates the old country code X. Together with the login's own code it gives
        // the three outcomes tested: 502 with X becomes NL, 501 with no code takes D, and 503 with
        // the unknown ZZ keeps it.
        Exec("INSERT INTO LKZL (ID, LAND, OLDID) VALUES ('NL', 'Niederlande', 'X')");
        login.Landkennung = QStringLiteral("D");
    }
    void SetUp() override {
        ImportTablesTest::SetUp();
        // A fatal failure in the base SetUp returns only from there; without this check the code
        // below would go on with a database that may not be ready.
        if (HasFatalFailure())
            return;
        // An address under number 1000: the new ones follow it.
        CAdresse present;
        CIOAdressen table(db.get());
        table.Read(0, &present);
        present.ADRESSE = QStringLiteral("ALT");
        // The file's k-th address is expected at 1000 + k, so this number fixes the 1001 to 1003
        // used throughout the tests.
        ASSERT_EQ(table.Add(&present, &login, 1000), 1000);

        // The note is 600 a, one bar and 599 b, which puts the bar at character 601, inside the
        // third piece of 250. That piece covers characters 501 to 750 and so holds 100 a, a line
        // break for the bar and 149 b.
        const QString note = QString(600, QLatin1Char('a')) + QStringLiteral("|") +
                             QString(599, QLatin1Char('b')); // 1200 characters
        // The sections follow each other in the fixed order of the format and each header must
        // give the exact number of records below it, since the next header is found by counting
        // lines. A record added here also moves the line numbers 32 and 86 expected in the
        // messages.
        QString text = QStringLiteral("Tessaro 4.02 Update\n");
        text += "#3\n" + Tabs({"20000", "Verwaltung"}) + Tabs({"20001", "Administratoren"}) +
                Tabs({"30000", "Fremd"});
        // The fifth field is the old group number from the section above and the last one names an
        // attribute. Login name neu comes twice with different attributes, so the stored attribute
        // shows which record was taken.
        text += "#5\n" + Tabs({"0", "mmueller", "pw", "1", "20001", ""}) +
                Tabs({"0", "neu", "pw", "5", "20000", "Kunde"}) +
                Tabs({"0", "neu", "pw", "5", "20000", "Unbekannt"}) +
                Tabs({"0", "chefin", "pw", "9", "20001", ""}) +
                Tabs({"0", "fremd", "pw", "1", "30000", ""});
        text += "#2\n" + Tabs({"9", "Nachname", "Name"}) + Tabs({"18", "Alte PLZ", "APLZ"});
        text += "#2\n" + Tabs({"0", "Sehr geehrter"}) + Tabs({"0", "Liebe Freunde"});
        // Apostrophe, backslash, percent sign and underscore have a meaning in SQL strings or LIKE
        // patterns; the text has to reach the table unchanged all the same.
        text += "#1\n" + Tabs({"0", "O'Brien \\ 100% _x_"});
        text += "#2 Einträge\n" + Tabs({"0", "Dr.", "Doktor"}) + Tabs({"0", "Mag.", "Magister"});
        text += "#2\n" + Tabs({"0", "Herr"}) + Tabs({"0", "Madame"});
        // The old numbers 7 and 9 return in the attribute filter and in the first address, where
        // they must be turned into the new numbers 1 and 4.
        text += "#2\n" + Tabs({"7", "Kunde", "5", "1", "Warnung", "j"}) +
                Tabs({"9", "Neukunde", "3", "1", "Achtung", "jein"});
        // Old medium 0 is a kind already present, 3 is a new one and 30 lies outside the numbers
        // that are mapped, so it is reported and gets no kind.
        text += "#3\n" + Tabs({"0", "Telefon", "1"}) + Tabs({"3", "Pager", "1"}) +
                Tabs({"30", "Fremdmedium", "0"});
        // The accepted field string has 2 + 38 + 1 = 41 characters. The 123 of the second record
        // is too short and must fail without stopping the import.
        text += "#2\n" + Tabs({"0", "Nach Firma", "01" + QString(38, QLatin1Char('0')) + "1"}) +
                Tabs({"0", "Kaputt", "123"});
        text += "#1\n";
        // This section has 43 lines to its one record. With one line more or less, the header of
        // section 12 would not be where the count leads.
        for (int l = 0; l < 43; ++l)
            text += QStringLiteral("Bereich %1\n").arg(l);
        // The two lists are the attributes an address must have and those it must not have, 20
        // places each, with 0 for an unused place. Old 7 goes into the first and old 9 into the
        // second.
        QStringList with(20, "0"), without(20, "0");
        with[0] = "7";
        without[0] = "9";
        text += "#1\n" + Tabs(QStringList{"0", "Kunden ohne Neukunden", "1", "0"} + with + without);
        text += "#3\n";
        // The first address carries the awkward values: a date that is none, an entry of the
        // unknown medium 99, a note that is too long and one of its dates unreadable. The other
        // two mainly vary the second field and the country code.
        text +=
            Address({{1, "501"},
                     {2, "0"},
                     {4, "3"},
                     {5, "K-1"},
                     {16, "O'Neil \\ 50% _a_"},
                     {17, "Eva"},
                     {22, "53111"},
                     {26, "Bonn"},
                     {27, "17.05.1970"},
                     {28, "kein Datum"},
                     {31, "01.02.2003 10:11:12"},
                     {33, "alt"}},
                    {"0;0228 1", "3;Pager-1", "99;Fremd"}, {"7", "9"},
                    {"5", "01.02.2003 10:00", "anna", "", "", note, "31.12.2004", "kaputt", "neu"});
        text += Address({{1, "502"}, {5, "K-1"}, {6, "Müller GmbH"}, {16, "Zwei"}, {20, "X"}}, {},
                        {}, {});
        text += Address({{1, "503"}, {2, "3"}, {5, "K-1"}, {16, "Drei"}, {20, "ZZ"}}, {}, {}, {});
        // The text is kept so that a test can change one header and write the file again.
        content = text;
        path = dir.filePath(QStringLiteral("update.txt"));
        Write(text);
        settings.m_pFilter->TYP = CImportSettings::UpdateFormat;
        settings.m_pFilter->DATEI = path;
        context = {&settings, &protocol, &login, db.get(), nullptr, &texts};
    }
    // The file is closed when the function ends, so the engine finds all of it on disk. A failed
    // open leaves only this function, and the calling test goes on.
    void Write(const QString& text) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
    }
    // The text must match the whole line and the first match decides, so a text written by several
    // runs gives the image of the earliest. The result is -1 where no line has it.
    int ImageOf(const QString& text) const {
        for (const auto& line : protocol.Lines())
            if (line.text == text)
                return line.image;
        return -1;
    }
    // The lines are joined into one string, so contains() on it also finds a message that is only
    // part of a line; ImageOf is the stricter test.
    QString Lines() const {
        QStringList lines;
        for (const auto& line : protocol.Lines())
            lines << line.text;
        return lines.join('\n');
    }
    // Only numbers of rows are compared. A changed row does not show here, which is why the field
    // caption is read separately where the test run is checked.
    QString Counts() {
        QStringList counts;
        for (const char* table : {"ADRESSEN", "TESNOTIZ", "KOMMUNIKATION", "ATTRIBUTE", "VGANREDEN",
                                  "VGBRIEFANREDEN", "VGPOSITIONEN", "VGTITEL", "ADMINGRUPPE",
                                  "ADMINUSER", "SORTIERFILTER", "ATTRIBUTSFILTER"})
            counts << Value(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table)));
        return counts.join(' ');
    }

    QTemporaryDir dir;
    QString content;
    QString path;
    CImportProtocol protocol;
};

TEST_P(UpdateFormatImportTest, EverySectionIsTakenOverOrReported) {
    const QString before = Counts();
    const QString caption =
        Value("SELECT FELDBEZ FROM FELDNAMEN WHERE FELDNR = 20 AND LANGUAGE = 1");
    services.messages.Answer({});
    CUpdateFormatImport engine;
    // The test run comes first, on untouched tables, and must predict the numbers that the real
    // run then gives out. After a real run the prediction would start from other numbers.
    ASSERT_EQ(engine.ImportUpdateFormat(context, true), 1);
    EXPECT_EQ(Counts(), before) << "a test run writes nothing";
    EXPECT_EQ(Value("SELECT FELDBEZ FROM FELDNAMEN WHERE FELDNR = 20 AND LANGUAGE = 1"), caption);
    const QString table = "501\t1001\n502\t1002\n503\t1003\n";
    EXPECT_EQ(services.clipboard.Text(), table);
    // The list is indexed by the old medium number. A test run inserts no kind and so has no
    // number to enter; the real run puts 7 here.
    EXPECT_EQ(engine.m_arrKommNrNeu[3], 0) << "new in the test run";

    // The clipboard is emptied so that the table found after the real run cannot be the one the
    // test run left.
    services.clipboard.SetText(QString());
    ASSERT_EQ(engine.ImportUpdateFormat(context, false), 1) << Lines().toStdString();
    EXPECT_EQ(services.clipboard.Text(), table) << "the test run's prediction holds";

    // Lookups: present names found, new ones inserted; texts stored as written.
    EXPECT_EQ(engine.m_arrKommNrNeu[0], 1);
    // Six kinds are present, so the new Pager becomes the seventh. The address's entry for old
    // medium 3 then has to land in KOMM7.
    EXPECT_EQ(engine.m_arrKommNrNeu[3], 7);
    EXPECT_EQ(Value("SELECT KOMMBEZ FROM KOMMUNIKATION WHERE KOMMNR = 7"), "Pager");
    // This list follows the order of the records, not the old numbers: old 7 is found as 1, and
    // old 9 comes after the three present attributes as 4.
    EXPECT_EQ(engine.m_arrAttrNrNeu, QList<uint32_t>({1, 4}));
    EXPECT_EQ(Value("SELECT ATTREINMALIG FROM ATTRIBUTE WHERE ATTRNR = 4"), "j");
    EXPECT_EQ(Value("SELECT ATTRWARNDEL FROM ATTRIBUTE WHERE ATTRNR = 4"), "j");
    // The pattern has a percent sign in place of the apostrophe, which would end the SQL string.
    // The full text is compared on the C++ side.
    EXPECT_EQ(Value("SELECT POSITIONBEZ FROM VGPOSITIONEN WHERE POSITIONBEZ LIKE 'O%Brien%'"),
              "O'Brien \\ 100% _x_");
    EXPECT_EQ(Value("SELECT TITELLANGBEZ FROM VGTITEL WHERE TITELKURZBEZ = 'Mag.'"), "Magister");
    EXPECT_EQ(ImageOf("Dr. Doktor"), CImportProtocol::Present);
    EXPECT_EQ(ImageOf("Madame"), CImportProtocol::Passed);
    EXPECT_TRUE(Lines().contains(Msg(1231, {"32", "30"}))) << Lines().toStdString();

    // Groups: the present name maps to that group; a number outside the range gets none.
    const QString verwaltung =
        Value("SELECT GRUPPENR FROM ADMINGRUPPE WHERE GRUPPEBEZ = 'Verwaltung'");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM ADMINGRUPPE"), "3");
    EXPECT_EQ(Value("SELECT GRUPPENR FROM ADMINUSER WHERE NAME = 'chefin'"), "1");
    // Group 30000 was refused, so its user is still stored but with group 0.
    EXPECT_EQ(Value("SELECT GRUPPENR FROM ADMINUSER WHERE NAME = 'fremd'"), "0");
    EXPECT_EQ(Value("SELECT GRUPPENR FROM ADMINUSER WHERE VOLLERNAME = 'neu'"), verwaltung);
    // The first record's attribute Kunde was mapped to 1. The second record of the same login
    // name, with Unbekannt, must not overwrite it.
    EXPECT_EQ(Value("SELECT BENUTZERATTRIBUT FROM ADMINUSER WHERE VOLLERNAME = 'neu'"), "1");
    // The second record of the login name finds it present: one user to a login name.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM ADMINUSER WHERE NAME = 'neu'"), "1");
    EXPECT_EQ(ImageOf("mmueller"), CImportProtocol::Present);
    EXPECT_TRUE(Lines().contains(Msg(1236, {"chefin"})));
    EXPECT_TRUE(Lines().contains(Msg(1234, {"5", "30000"})));

    // Field captions, sort and attribute filters.
    EXPECT_EQ(Value("SELECT FELDBEZ FROM FELDNAMEN WHERE FELDNR = 20 AND LANGUAGE = 1"),
              "Nachname");
    EXPECT_EQ(Value("SELECT FELDNR1 FROM SORTIERFILTER WHERE NAME = 'Nach Firma'"), "-5");
    EXPECT_EQ(ImageOf("Kaputt" + Msg(13)), CImportProtocol::Failed);
    const QString flags =
        Value("SELECT ATTRNR1 FROM ATTRIBUTSFILTER WHERE NAME = 'Kunden ohne Neukunden'");
    // Each place stands for one new attribute number: 1 at place 1 means Kunde is required, and 2
    // at place 4 means Neukunde is excluded.
    EXPECT_EQ(flags.left(4), "1002");

    // Addresses under base + k with what their lines hold.
    const struct {
        int tesNr;
        const char* column;
        const char* value;
    } expected[] = {
        {1001, "NAME", "O'Neil \\ 50% _a_"},
        {1001, "ART", "1"},
        {1001, "VARIANTE", "0"},
        {1001, "STUFE", "3"},
        {1001, "LANDKENNUNG", "D"},
        {1001, "DATUM1", "19700517"},
        {1001, "DATUM2", "kein Dat"},
        {1001, "CREATEDATE", "20030201101112"},
        {1001, "BANK1", "Sparkasse"},
        {1001, "KONTO2", "Konto 2"},
        {1001, "IDNUMMERV", "V-9"},
        {1002, "ART", "0"},
        {1002, "VARIANTE", "1"},
        {1002, "LANDKENNUNG", "NL"},
        {1003, "VARIANTE", "3"},
        {1003, "LANDKENNUNG", "ZZ"},
    };
    // The join also proves that each address has its row in TESBANK, because without one the query
    // would find nothing. The column names are unqualified, so a column listed above must occur in
    // only one of the two tables.
    for (const auto& e : expected)
        EXPECT_EQ(Value(QStringLiteral("SELECT %1 FROM ADRESSEN A, TESBANK B WHERE A.TESNR = "
                                       "B.TESNR AND A.TESNR = %2")
                            .arg(QLatin1String(e.column))
                            .arg(e.tesNr)),
                  QString::fromUtf8(e.value))
            << e.tesNr << " " << e.column;
    EXPECT_EQ(Value("SELECT KOMM1 FROM TESKOMM WHERE TESNR = 1001"), "0228 1");
    EXPECT_EQ(Value("SELECT KOMM7 FROM TESKOMM WHERE TESNR = 1001"), "Pager-1");
    // Old attributes 7 and 9 became 1 and 4, so places 1 and 4 of the string are set.
    EXPECT_EQ(Value("SELECT SUBSTR(ATTRNR1, 1, 4) FROM TESATTR WHERE TESNR = 1001"), "1001");
    // The note of 1,200 characters keeps 1,000; its follow-up user is the imported one.
    EXPECT_EQ(Value("SELECT NOTIZ3 FROM TESNOTIZ WHERE TESNR = 1001"),
              QString(100, 'a') + "\n" + QString(149, 'b'));
    // The fourth piece is full, which makes 4 times 250 characters; the last 200 of the 1,200 are
    // dropped.
    EXPECT_EQ(Value("SELECT LENGTH(NOTIZ4) FROM TESNOTIZ WHERE TESNR = 1001"), "250");
    EXPECT_EQ(Value("SELECT VORLAGE FROM TESNOTIZ WHERE TESNR = 1001"), "20041231");
    // An unreadable end date becomes the far date 99991231 instead of failing the note, whereas
    // the unreadable DATUM2 above keeps the first eight characters of its text.
    EXPECT_EQ(Value("SELECT WVENDE FROM TESNOTIZ WHERE TESNR = 1001"), "99991231");
    EXPECT_EQ(Value("SELECT TAGDATUM FROM TESNOTIZ WHERE TESNR = 1001"), "20030201");
    EXPECT_EQ(Value("SELECT WVUSERNR FROM TESNOTIZ WHERE TESNR = 1001"),
              Value("SELECT USERNR FROM ADMINUSER WHERE VOLLERNAME = 'neu'"));
    EXPECT_EQ(ImageOf(Msg(31, {"3", "3"})), CImportProtocol::Plain) << Lines().toStdString();
    EXPECT_TRUE(Lines().contains(Msg(1231, {"86", "99"}))) << "the address's medium";
}

// Another session holds a row at the number of the file's second address (a console's open
// insert): that address is named as held, once and without a box, counted as not imported and
// left out of the table of numbers, the others go in; once the row is free, a second run stores
// it.
TEST_P(UpdateFormatImportTest, AnAddressWhoseNumberAnotherSessionHoldsIsNamedAndTheNextRunTakesIt) {
    if (Kind() == TestBackend::SQLite)
        GTEST_SKIP() << "SQLite has no row locks: a second writer waits for the whole file";
    // Console and engine run in the same thread, and the console gives its lock back only further
    // down. The engine's wait can therefore end only by running out, so it is made short.
    ShortenLockWait();
    CLogIn tool;
    // The lock has to belong to another session, so the console needs a connection and a login of
    // its own; a row inserted through the fixture's connection would not block the engine.
    std::unique_ptr<CExDatabase> console = OpenConnection(&tool);
    ASSERT_TRUE(console && console->BeginTrans());
    ASSERT_TRUE(console->SQL_Execute(
        "INSERT INTO ADRESSEN (TESNR, VARIANTE, ADRESSE, NAME) VALUES (1002, 0, 'KONSOLE', 'X')"));
    services.messages.Answer({});
    {
        // The object is limited to this block, so what it sets for the connection covers the first
        // run and not the second.
        const CExDatabase::HeldInProtocol heldInProtocol(db.get());
        CUpdateFormatImport engine;
        ASSERT_EQ(engine.ImportUpdateFormat(context, false), 1) << Lines().toStdString();
    }
    const QString line = Msg(1543, {"K-1", "Zwei"});
    // The count starts at a given line because both runs write into one protocol; the second run
    // must be judged by its own lines only.
    const auto named = [&](qsizetype from) {
        return std::count_if(protocol.Lines().begin() + from, protocol.Lines().end(),
                             [&](const CImportProtocol::Line& l) {
                                 return l.text == line && l.image == CImportProtocol::Failed;
                             });
    };
    EXPECT_EQ(named(0), 1) << Lines().toStdString();
    EXPECT_FALSE(Lines().contains(Msg(893))) << Lines().toStdString();
    EXPECT_TRUE(Lines().contains(Msg(31, {"2", "3"}))) << Lines().toStdString();
    // The held number leaves a gap: 503 stays at 1003 and does not move up to 1002, so the numbers
    // remain those a test run predicts.
    EXPECT_EQ(services.clipboard.Text(), "501\t1001\n503\t1003\n");
    for (const QString& shown : services.messages.Texts())
        EXPECT_FALSE(shown.contains(Msg(1540).left(30))) << shown.toStdString();
    // The rollback frees number 1002 and removes the console's row, so the second run can store
    // the address that was left out.
    ASSERT_TRUE(console->Rollback());
    EXPECT_EQ(Value("SELECT COUNT(*) FROM ADRESSEN WHERE TESNR IN (1001, 1003)"), "2");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM ADRESSEN WHERE NAME = 'Zwei'"), "0");

    const qsizetype first = protocol.Lines().size();
    CUpdateFormatImport again;
    ASSERT_EQ(again.ImportUpdateFormat(context, false), 1) << Lines().toStdString();
    EXPECT_EQ(named(first), 0) << Lines().toStdString();
    EXPECT_EQ(Value("SELECT COUNT(*) FROM ADRESSEN WHERE NAME = 'Zwei'"), "1");
}

TEST_P(UpdateFormatImportTest, AFileNotReadWholeIsRefusedAndAnEmptyOneSaysSoOnce) {
    const QString before = Counts();
    services.messages.Answer({});
    CUpdateFormatImport engine;

    // Four addresses named, three there: nothing of the file is imported.
    const qsizetype at = content.lastIndexOf(QStringLiteral("#3\n"));
    const QString line = QString::number(content.left(at).count(QLatin1Char('\n')) + 1);
    // The three characters skipped are the old header with its line break, so only the count
    // changes and the three addresses stay as they were.
    Write(content.left(at) + QStringLiteral("#4\n") + content.mid(at + 3));
    EXPECT_EQ(engine.ImportUpdateFormat(context, false), 0);
    EXPECT_EQ(Counts(), before);
    EXPECT_EQ(ImageOf(Msg(1230, {line, "4", "3"})), CImportProtocol::Failed)
        << Lines().toStdString();
    EXPECT_TRUE(Shown().isEmpty());

    // A file that no longer opens is named with the system's reason, not passed as read.
    settings.m_pFilter->DATEI = dir.filePath(QStringLiteral("fehlt.txt"));
    // The test opens the missing file itself to get the system's own wording, which differs
    // between platforms and languages.
    QFile missing(settings.m_pFilter->DATEI);
    ASSERT_FALSE(missing.open(QIODevice::ReadOnly));
    EXPECT_EQ(engine.ImportUpdateFormat(context, true), 0);
    EXPECT_EQ(ImageOf(Msg(1238, {settings.m_pFilter->DATEI, missing.errorString()})),
              CImportProtocol::Failed)
        << Lines().toStdString();

    // An empty file misses all twelve sections that are read: one message says so.
    settings.m_pFilter->DATEI = path;
    Write(QString());
    services.messages.Answer(IDOK);
    // Unlike the damaged and the missing file, the empty one gives 1: it is read, with nothing in
    // it, and the protocol ends with 0 of 0.
    EXPECT_EQ(engine.ImportUpdateFormat(context, true), 1);
    EXPECT_EQ(Shown(), QStringList{Msg(106)});
    EXPECT_TRUE(Lines().contains(Msg(33, {"0", "0"})));
}

TEST_P(UpdateFormatImportTest, AUserGetsAFullNameOfHisOwnAndALogonNameComesInOnce) {
    // A login name of full width whose full name and every one with ones appended are taken:
    // appending a "1" and cutting back to the column's width once ran forever.
    const QString name(20, QLatin1Char('n'));
    // The 21 users take the name followed by 0 to 20 ones, that is every length from 20 to 40
    // characters. The free name expected below is also 40 long: 19 n and 21 ones, so the last n
    // had to give way.
    for (int ones = 0; ones <= 20; ++ones)
        Exec(QStringLiteral("INSERT INTO ADMINUSER (USERNR, VOLLERNAME, NAME) VALUES (%1, '%2', "
                            "'u%1')")
                 .arg(QString::number(100 + ones), name + QString(ones, QLatin1Char('1'))));
    // The same login name twice: the second record finds it present.
    QString text = QStringLiteral("Kopf\n#0\n#2\n");
    for (int k = 0; k < 2; ++k)
        text += Tabs({"0", name, "pw", "1", "", ""});
    // One empty section, the users and eleven empty sections make the thirteen the format
    // requires.
    Write(text + QStringLiteral("#0\n").repeated(11));
    services.messages.Answer({});
    CUpdateFormatImport engine;
    ASSERT_EQ(engine.ImportUpdateFormat(context, false), 1);
    EXPECT_EQ(Value(QStringLiteral("SELECT VOLLERNAME FROM ADMINUSER WHERE NAME = '%1'").arg(name)),
              name.left(19) + QString(21, QLatin1Char('1')));
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM ADMINUSER WHERE NAME = '%1'").arg(name)),
              "1");
    EXPECT_EQ(std::count_if(protocol.Lines().begin(), protocol.Lines().end(),
                            [&](const auto& line) {
                                return line.text == name && line.image == CImportProtocol::Present;
                            }),
              1);
}

// Communication entries of one address that land on one kind: the later value stands and each
// earlier one is named in the protocol, as is a value whose medium got no kind; none moves into
// the slot of another kind.
TEST_P(UpdateFormatImportTest, EntriesOfOneKindKeepTheLaterAndNameTheOthers) {
    QStringList media25, entries26;
    // Medium m gets the entry v followed by m, so a value found in a column tells which medium it
    // came from. With six kinds present, media 0 to 18 become kinds 7 to 25 and 19 to 24 get none.
    for (int m = 0; m < 25; ++m) {
        media25 << Tabs({QString::number(m), QStringLiteral("Medium %1").arg(m), "1"});
        entries26 << QStringLiteral("%1;v%1").arg(m);
    }
    // This second entry for medium 0 meets v0 in kind 7 and replaces it, while v0 is reported
    // after the values without a kind because the entries are taken in order.
    entries26 << QStringLiteral("0;noch");
    // In the second case media 0 and 5 are both Telefon and meet on kind 1, so 0228 9 replaces
    // 0228 1. In the third the entry without a medium number counts as medium 0, and as its value
    // is equal nothing is reported.
    const struct Case {
        const char* name;
        QStringList media;   // records of section 9
        QStringList entries; // line 4 of the one address
        QList<std::pair<int, QString>> komm;
        QList<std::pair<int, QStringList>> reported; // message and its texts but the line
    } cases[] = {
        {"two entries of one medium",
         {Tabs({"0", "Telefon", "1"})},
         {"0;0228 1", "0;0228 2"},
         {{1, "0228 2"}, {2, ""}},
         {{1475, {"0228 1", "1"}}}},
        {"two media of the present kind and two of another",
         {Tabs({"0", "Telefon", "1"}), Tabs({"4", "E-Mail", "0"}), Tabs({"5", "Telefon", "1"})},
         {"0;0228 1", "4;a@b.de", "5;0228 9", "4;c@d.de"},
         {{1, "0228 9"}, {4, "c@d.de"}, {2, ""}, {3, ""}},
         {{1475, {"0228 1", "1"}}, {1475, {"a@b.de", "4"}}}},
        {"one value twice",
         {Tabs({"0", "Telefon", "1"})},
         {"0;0228 1", "0228 1"},
         {{1, "0228 1"}},
         {}},
        // Six kinds are present: of 25 new media 19 get one, and 26 entries more than fill them.
        {"more entries than kinds",
         media25,
         entries26,
         {{7, "noch"}, {8, "v1"}, {25, "v18"}, {1, ""}, {6, ""}},
         {{1476, {"v19", "19"}},
          {1476, {"v20", "20"}},
          {1476, {"v21", "21"}},
          {1476, {"v22", "22"}},
          {1476, {"v23", "23"}},
          {1476, {"v24", "24"}},
          {1475, {"v0", "7"}}}},
    };
    services.messages.Answer({});
    // Kinds added by one case stay for the next, so the case that uses up the free ones has to be
    // the last.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write("Kopf\n" + QStringLiteral("#0\n").repeated(8) +
              QStringLiteral("#%1\n").arg(c.media.size()) + c.media.join(QString()) +
              QStringLiteral("#0\n").repeated(3) + "#1\n" +
              Address({{1, "700"}, {5, "KOMM"}}, c.entries, {}, {}));
        // Before the address stand the first line, eight empty sections, the media header with its
        // records, three empty sections and the address header: 14 lines plus the media. The
        // entries are in the address's fourth line, hence 18.
        const QString commLine = QString::number(18 + c.media.size());
        // Both messages begin with the line number up to the colon. This prefix keeps warnings
        // about other lines, such as those of the media section, out of the comparison.
        const QString ofLine = Msg(1475, {commLine, "", ""}).section(':', 0, 0) + ':';
        const qsizetype before = protocol.Lines().size();
        CUpdateFormatImport engine;
        ASSERT_EQ(engine.ImportUpdateFormat(context, false), 1) << Lines().toStdString();
        // Each case adds one address behind the earlier ones, so the highest number is the one
        // just imported.
        const QString tesNr = Value("SELECT MAX(TESNR) FROM ADRESSEN");
        for (const auto& [n, value] : c.komm)
            EXPECT_EQ(Value(QStringLiteral("SELECT KOMM%1 FROM TESKOMM WHERE TESNR = %2")
                                .arg(n)
                                .arg(tesNr)),
                      value)
                << "KOMM" << n;
        QStringList expected, warned;
        for (const auto& [message, texts] : c.reported)
            expected << Msg(message, QStringList{commLine} + texts);
        for (qsizetype i = before; i < protocol.Lines().size(); ++i)
            if (const auto& line = protocol.Lines().at(i);
                line.image == CImportProtocol::Warning && line.text.startsWith(ofLine))
                warned << line.text;
        // The joined texts are compared, so the order of the warnings counts as well as their
        // wording, and one too many or too few fails.
        EXPECT_EQ(warned.join('\n').toStdString(), expected.join('\n').toStdString());
    }
}

// The update file of tests/golden read whole: the addresses it makes, column by column, are those
// of the expected file.
TEST_P(UpdateFormatImportTest, TheExpectedFileIsReadIntoTheExpectedAddresses) {
    settings.m_pFilter->DATEI = GoldenFile::PathOf(QStringLiteral("update.txt"));
    services.messages.Answer({});
    CUpdateFormatImport engine;
    ASSERT_EQ(engine.ImportUpdateFormat(context, false), 1) << Lines().toStdString();
    // The table of old and new numbers comes first in the compared text, so a shift in numbering
    // fails even if all columns agree.
    QString stored = services.clipboard.Text();
    const char* columns[] = {
        "A.ADRESSE",   "A.ART",   "A.VARIANTE", "A.STUFE",       "A.FIRMA",      "A.VORNAME",
        "A.NAME",      "A.PLZ",   "A.ORT",      "A.LANDKENNUNG", "A.DATUM1",     "A.CREATEDATE",
        "B.BANK1",     "B.BLZ1",  "B.KONTO1",   "B.KONTO2",      "B.FILIALEVON", "B.IDNUMMERF",
        "B.IDNUMMERV", "K.KOMM1", "K.KOMM2"};
    // The range relies on the address 1000 from SetUp and on three addresses in the file. A number
    // with no row in one of the joined tables would show as lines with no stored values behind the
    // column names.
    for (int tesNr = 1001; tesNr <= 1003; ++tesNr) {
        stored += QStringLiteral("-- %1\n").arg(tesNr);
        for (const char* column : columns)
            stored += QLatin1String(column) + QLatin1Char('=') +
                      Value(QStringLiteral("SELECT %1 FROM ADRESSEN A, TESBANK B, TESKOMM K WHERE "
                                           "A.TESNR = B.TESNR AND A.TESNR = K.TESNR AND A.TESNR = "
                                           "%2")
                                .arg(QLatin1String(column), QString::number(tesNr))) +
                      QLatin1Char('\n');
    }
    GoldenFile::ExpectSame(stored.toUtf8(), QStringLiteral("update-adressen.txt"));
}

// TEST_P bodies run only once the suite is instantiated with its parameters, here the database
// backends that Kind() tells apart.
TES_DB_TEST_SUITE(UpdateFormatImportTest);

} // namespace
