// The wizard's settings on the database: the filter list with the built-in entries, archiving
// and deleting under the table lock, the assignable address fields and the structure of a text
// source.

#include "import/ImportSettings.h"

#include "FixtureBuilder.h"
#include "RawOdbc.h"
#include "RefusingTrigger.h"
#include "admin/IOFeldnamen.h"
#include "filters/IOImportFilter.h"
#include "lookup/IOKommMedien.h"
#include "testing/LookupTestFixture.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// Runs the import wizard's settings against a real database table and small source files. Filters
// go through CImportSettings into IMPORTFILTER under that table's lock and are read back by raw
// SQL, by a second connection or by the table object, so a wrong state in memory can't hide a
// wrong row. The order of calls matters: ListFilters fills the list that LoadEntry indexes, and
// the FILTERNR left in m_pFilter decides whether the next Archive replaces a row or adds one.
// Expected message boxes get their answers queued before the call that shows them.
class ImportSettingsTest : public LookupTest {
protected:
    // A text filter as the wizard composes it.
    void Compose(CImportSettings& settings) {
        settings.m_pFilter->TYP = -3;
        settings.m_pFilter->DATEI = QStringLiteral("/tmp/kunden.csv");
        settings.m_pFilter->FELDTRENNER = ';';
        settings.m_pFilter->TEXTZEICHEN = 2;
        // Three entries, one of them negative; AssignedCount() later expects 3, so -2 counts as
        // assigned too.
        settings.m_pFilter->FELDZUORDNUNGEN = CImportSettings::EncodeAssignment({0, 2, -2});
    }
};

TEST_P(ImportSettingsTest, FiltersAreArchivedListedLoadedAndDeleted) {
    CIOImportFilter table(db.get());
    CImportSettings settings;
    ASSERT_TRUE(settings.ListFilters(table, texts));
    EXPECT_EQ(settings.m_arrFilterNamen,
              QStringList({Msg(775), Msg(120), Msg(121), Msg(886), Msg(888)}));
    // Runs parallel to the names: index 2 is Msg(121) with type 1, which the built-in entry loaded
    // at the end of this test relies on.
    EXPECT_EQ(settings.m_arrFilterTyp, QList<uint32_t>({4, 0, 1, 5, 6}));

    Compose(settings);
    // The leading blanks must not reach the table: the second user's list shows plain "Kunden".
    ASSERT_TRUE(settings.Archive(QStringLiteral("  Kunden"), table, login));
    EXPECT_EQ(settings.m_pFilter->FILTERNR, 1);
    // An empty SEMAPHORE shows that Archive gave the lock back; a lock left behind would block the
    // second user's Archive below.
    EXPECT_EQ(Value("SELECT SEMAPHORE FROM DBINFO WHERE TABLENAME = 'IMPORTFILTER'").trimmed(), "");

    // Another user sees it, with who made it, and loads it.
    CLogIn other;
    other.SetVollerName(QStringLiteral("Bernd Berger"));
    auto second = OpenConnection(&other);
    CIOImportFilter otherTable(second.get());
    CImportSettings seen;
    ASSERT_TRUE(seen.ListFilters(otherTable, texts));
    ASSERT_EQ(seen.m_arrFilterNamen.size(), 6);
    EXPECT_EQ(seen.m_arrFilterNamen.last(), "Kunden");
    // The five built-in entries take indexes 0 to 4, so 5 is the first stored filter.
    ASSERT_TRUE(seen.LoadEntry(5, &otherTable, texts));
    EXPECT_EQ(seen.m_pFilter->FELDZUORDNUNGEN, settings.m_pFilter->FELDZUORDNUNGEN);
    EXPECT_EQ(seen.m_pFilter->TYP, -3);
    EXPECT_EQ(seen.AssignedCount(), 3);
    EXPECT_TRUE(otherTable.CreatedText(*seen.m_pFilter).contains("Anna Admin"));

    // Archived again under a new name it replaces its row and takes the smallest number.
    ASSERT_TRUE(seen.Archive(QStringLiteral("Kunden 2"), otherTable, other));
    EXPECT_EQ(Value("SELECT COUNT(*) FROM IMPORTFILTER"), "1");
    EXPECT_EQ(Value("SELECT NAME FROM IMPORTFILTER WHERE FILTERNR = 1"), "Kunden 2");

    ASSERT_TRUE(seen.DeleteFilter(otherTable, other));
    EXPECT_EQ(Value("SELECT COUNT(*) FROM IMPORTFILTER"), "0");

    // A built-in entry.
    ASSERT_TRUE(seen.LoadEntry(2, &otherTable, texts));
    EXPECT_EQ(seen.m_pFilter->TYP, 1);
    // The table is empty by now, so this number belongs to no stored row.
    EXPECT_EQ(seen.m_pFilter->FILTERNR, 1);
    EXPECT_EQ(seen.m_pFilter->NAME, Msg(121));
    // An index past the end of the list fails and leaves -1 as the loaded entry instead of keeping
    // the previous one.
    EXPECT_FALSE(seen.LoadEntry(9, &otherTable, texts));
    EXPECT_EQ(seen.m_nGeladen, -1);
}

TEST_P(ImportSettingsTest, TheFiftyFirstFilterAndAFilterWithoutTheLockAreRefused) {
    CIOImportFilter table(db.get());
    CImportSettings settings;
    for (int i = 1; i <= 50; ++i) {
        Compose(settings);
        // Archive leaves the number it gave in FILTERNR. Without the reset to 0 each pass would
        // replace the row of the pass before, and the table would never fill up to 50.
        settings.m_pFilter->FILTERNR = 0;
        ASSERT_TRUE(settings.Archive(QStringLiteral("F%1").arg(i), table, login)) << i;
    }
    settings.m_pFilter->FILTERNR = 0;
    services.messages.Answer(IDOK);
    EXPECT_FALSE(settings.Archive(QStringLiteral("F51"), table, login));
    EXPECT_EQ(Shown().last(), Msg(334, {"50"}));
    EXPECT_EQ(Value("SELECT COUNT(*) FROM IMPORTFILTER"), "50");

    SetLockHolder("IMPORTFILTER", "Bernd Berger");
    const qsizetype before = Shown().size();
    // Two boxes are expected, one from the refused lock and then Msg(337), so two answers are
    // queued.
    services.messages.Answer(IDOK);
    services.messages.Answer(IDOK);
    // Number 7 belongs to a stored filter, so this is a replacement; the row must still be called
    // F7 afterwards.
    settings.m_pFilter->FILTERNR = 7;
    EXPECT_FALSE(settings.Archive(QStringLiteral("ohne Sperre"), table, login));
    EXPECT_EQ(Shown().last(), Msg(337));
    EXPECT_GT(Shown().size(), before + 1); // the refused lock told who holds it
    EXPECT_EQ(Value("SELECT NAME FROM IMPORTFILTER WHERE FILTERNR = 7"), "F7");
}

// Archiving a loaded filter again replaces its row only with the new one: an insert that the
// database refuses leaves the filter stored as it was, and the wizard's filter as composed.
TEST_P(ImportSettingsTest, ARefusedInsertKeepsTheArchivedFilter) {
    CIOImportFilter table(db.get());
    CImportSettings settings;
    Compose(settings);
    ASSERT_TRUE(settings.Archive(QStringLiteral("Kunden"), table, login));
    ASSERT_TRUE(settings.ListFilters(table, texts));
    ASSERT_TRUE(settings.LoadEntry(CImportSettings::BuiltInCount, &table, texts));
    // Differs from the stored {0, 2, -2}, so the checks below can tell the composed filter from
    // the archived one.
    settings.m_pFilter->FELDZUORDNUNGEN = CImportSettings::EncodeAssignment({1, -3});
    // The trigger refuses just this one name. It can stay in place while the last Archive, as
    // "Kunden 2", goes through.
    const RefusingTrigger trigger(Kind(), "REFUSE_FILTER", "INSERT", "IMPORTFILTER",
                                  "NEW.NAME = 'Kunden neu'");
    for (const QString& sql : trigger.create)
        Exec(sql);

    const qsizetype shown = Shown().size();
    services.messages.Answer({IDOK, IDOK});
    EXPECT_FALSE(settings.Archive(QStringLiteral("Kunden neu"), table, login));
    EXPECT_EQ(Shown().size(), shown + 2) << Shown().join('|').toStdString();
    EXPECT_EQ(Shown().last(), Msg(285));
    EXPECT_EQ(Value("SELECT COUNT(*) FROM IMPORTFILTER"), "1");
    EXPECT_EQ(Value("SELECT NAME FROM IMPORTFILTER WHERE FILTERNR = 1"), "Kunden");
    CImportFilter stored;
    ASSERT_EQ(table.Read(1, &stored), 0);
    EXPECT_EQ(stored.FELDZUORDNUNGEN, CImportSettings::EncodeAssignment({0, 2, -2}));
    EXPECT_EQ(Value("SELECT SEMAPHORE FROM DBINFO WHERE TABLENAME = 'IMPORTFILTER'").trimmed(), "");
    // The number has to survive the failure: the next Archive needs it to replace the stored row
    // rather than add a second one.
    EXPECT_EQ(settings.m_pFilter->FILTERNR, 1);
    EXPECT_EQ(settings.m_pFilter->FELDZUORDNUNGEN, CImportSettings::EncodeAssignment({1, -3}));

    // Under a name the database takes, the composed filter replaces the stored one.
    ASSERT_TRUE(settings.Archive(QStringLiteral("Kunden 2"), table, login));
    EXPECT_EQ(Value("SELECT COUNT(*) FROM IMPORTFILTER"), "1");
    ASSERT_EQ(table.Read(settings.m_pFilter->FILTERNR, &stored), 0);
    EXPECT_EQ(stored.NAME, "Kunden 2");
    EXPECT_EQ(stored.FELDZUORDNUNGEN, CImportSettings::EncodeAssignment({1, -3}));
}

TEST_P(ImportSettingsTest, EveryAssignmentValueReadsBackEqual) {
    // Save is called directly here and not through Archive, so the test enters the login as lock
    // holder itself.
    SetLockHolder("IMPORTFILTER", login.GetVollerName());
    CIOImportFilter table(db.get());
    // The two strings of 250 characters together hold every value from 1 to 255: low has 1 to 250,
    // high has 251 to 255 in its first five places and 255 in the rest.
    QString low, high(250, QChar(255));
    for (int b = 1; b <= 250; ++b)
        low.append(QChar(b));
    for (int b = 251; b <= 255; ++b)
        high[b - 251] = QChar(b);
    int nr = 1;
    for (const QString& encoded : {low, high}) {
        CImportFilter f;
        table.MakeNew(&f, QStringLiteral("Bytes"), login);
        f.FILTERNR = nr++;
        f.FELDZUORDNUNGEN = encoded;
        ASSERT_EQ(table.Save(f), 1);
        CImportFilter read;
        ASSERT_EQ(table.Read(f.FILTERNR, &read), 0);
        EXPECT_EQ(read.FELDZUORDNUNGEN, encoded);
    }
}

TEST_P(ImportSettingsTest, AddressFieldsAreCaptionedAndMediaByTheirNames) {
    {
        RawOdbc raw;
        ASSERT_TRUE(raw.Connect(ConnectString())) << raw.LastError().toStdString();
        FixtureBuilder builder(raw, Dialect());
        ASSERT_TRUE(builder.AddCommunicationKinds() && builder.AddFieldNames())
            << builder.LastError().toStdString();
    }
    CIOFeldnamen fieldNames(db.get());
    CIOKommMedien media(db.get());
    CImportSettings settings;
    settings.BuildTargetFields(fieldNames, media, 1);
    ASSERT_EQ(settings.m_arrZielFeldNr.size(), settings.m_arrZielFeldNamen.size());
    ASSERT_FALSE(settings.m_arrZielFeldNr.isEmpty());
    EXPECT_TRUE(std::is_sorted(settings.m_arrZielFeldNr.begin(), settings.m_arrZielFeldNr.end()));
    // indexOf gives -1 for a missing field, and the assertion stops the test before that is used
    // as an index. The position also fits the names because both lists run parallel.
    const qsizetype name = settings.m_arrZielFeldNr.indexOf(20);
    ASSERT_GE(name, 0);
    EXPECT_EQ(settings.m_arrZielFeldNamen.at(name), Value("SELECT FELDBEZ FROM FELDNAMEN WHERE "
                                                          "FELDNR = 20 AND LANGUAGE = 1"));
    // Field 201 takes its caption from the communication kind with KOMMNR 1, not from FELDNAMEN
    // like field 20.
    const qsizetype komm = settings.m_arrZielFeldNr.indexOf(201);
    ASSERT_GE(komm, 0);
    EXPECT_EQ(settings.m_arrZielFeldNamen.at(komm),
              Value("SELECT KOMMBEZ FROM KOMMUNIKATION WHERE KOMMNR = 1"));
}

TEST_P(ImportSettingsTest, TheTextStructureComesFromTheFirstLine) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("k.csv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The semicolon inside the quotes must not split the field, so the first line has two fields
    // and not three. The bytes fc and f6 are single-byte umlauts and not valid UTF-8, which is why
    // the encoding is set to Ansi below.
    file.write("\"Name; Zusatz\";Ort\nM\xfcller;K\xf6ln\n");
    file.close();
    CImportSettings settings;
    settings.m_pFilter->DATEI = path;
    settings.m_pFilter->FELDTRENNER = ';';
    settings.m_pFilter->TEXTZEICHEN = 2;
    settings.m_pFilter->TYP = -3;
    settings.m_encoding = CTextImportReader::Encoding::Ansi;
    ASSERT_TRUE(settings.ReadTextStructure(texts));
    EXPECT_EQ(settings.m_arrQuellFelder, QStringList({"Name; Zusatz", "Ort"}));
    // The index of the last field, not the count: two fields give 1.
    EXPECT_EQ(settings.m_nLetztesFeld, 1);
    // The same file with type 3 gets numbered names instead of the texts of its first line.
    settings.m_pFilter->TYP = 3;
    ASSERT_TRUE(settings.ReadTextStructure(texts));
    EXPECT_EQ(settings.m_arrQuellFelder, QStringList({"Feld 1", "Feld 2"}));

    services.messages.Answer(IDOK);
    // The file holds no tab, so its first line can't be split; that is refused with another
    // message than the missing file below.
    settings.m_pFilter->FELDTRENNER = '\t';
    EXPECT_FALSE(settings.ReadTextStructure(texts));
    EXPECT_EQ(Shown().last(), Msg(329));
    services.messages.Answer(IDOK);
    settings.m_pFilter->DATEI = dir.filePath(QStringLiteral("fehlt.csv"));
    EXPECT_FALSE(settings.ReadTextStructure(texts));
    EXPECT_EQ(Shown().last(), Msg(299));
}

TES_DB_TEST_SUITE(ImportSettingsTest);

} // namespace
