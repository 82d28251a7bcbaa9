// Stored import definitions under the table lock, and the address fields an import sets by
// field code with their conversions.

#include "address/Adresse.h"
#include "filters/IOImportFilter.h"
#include "testing/LookupTestFixture.h"

#include <QDateTime>
#include <sqlext.h>

namespace {

// Checks import definitions as they are saved, read and listed through CIOImportFilter, and the
// conversion of single values into an address by SetFieldValue. The storage tests start from the
// definition that Filter builds and must name a lock holder before saving, since Save stores
// nothing without the lock. Where a message is expected, its answer is queued before the call. The
// conversion tests run tables of inputs against an address record; the date test needs no database
// and sets up its own services for each date picture.
class ImportFilterTest : public LookupTest {
protected:
    CImportFilter Filter(int nr, const QString& name) {
        CImportFilter f;
        // MakeNew comes first, as it stamps the user and the dates; the values set below then
        // complete the record.
        CIOImportFilter(db.get()).MakeNew(&f, name, login);
        f.FILTERNR = nr;
        // The apostrophe and the backslashes have to survive the SQL literal, which the read-back
        // comparison checks.
        f.DATEI = QStringLiteral("C:\\Import\\kunden's.csv");
        f.DRIVER = QStringLiteral("Text");
        f.TYP = 2;
        f.FELDTRENNER = ';';
        f.SATZTRENNER = 10;
        f.TEXTZEICHEN = '"';
        f.FELDLAENGEN = QStringLiteral("10,20");
        // The assignment text carries numbers as characters. 6 and 21 are control characters and
        // 255 lies outside ASCII, so the round trip also proves that such characters are stored
        // unchanged.
        f.FELDZUORDNUNGEN = QString(QChar(6)) + QChar(21) + QChar(255);
        return f;
    }
};

TEST_P(ImportFilterTest, FiltersAreStoredUnderTheLockAndReadBack) {
    CIOImportFilter table(db.get());
    CImportFilter filter = Filter(3, "Kunden");
    // Without the lock, Save shows message 337, answers 0 and leaves the table empty, as the count
    // confirms.
    services.messages.Answer(IDOK);
    EXPECT_EQ(table.Save(filter), 0);
    EXPECT_EQ(Shown().last(), Msg(337));
    EXPECT_EQ(Value("SELECT COUNT(*) FROM IMPORTFILTER"), "0");

    SetLockHolder("IMPORTFILTER", login.GetVollerName());
    ASSERT_EQ(table.Save(filter), 1);
    ASSERT_EQ(table.Save(Filter(1, "Adressen")), 1);
    filter.NAME = QStringLiteral("Kunden neu");
    ASSERT_EQ(table.Save(filter), 1); // replaces the row of its number
    EXPECT_EQ(Value("SELECT COUNT(*) FROM IMPORTFILTER"), "2");

    CImportFilter read;
    ASSERT_EQ(table.Read(3, &read), SQL_SUCCESS);
    // Walks the field tables instead of naming members, so a field added to them is compared
    // without a change here.
    for (const auto& f : CImportFilter::Fields().numbers)
        EXPECT_EQ(read.*f.field, filter.*f.field) << f.name;
    for (const auto& f : CImportFilter::Fields().texts)
        EXPECT_EQ(read.*f.field, filter.*f.field) << f.name;
    EXPECT_EQ(table.Read(9, &read), SQL_NO_DATA);
    // Number 0 answers 0, the same value as a successful read, but empties the record. The stale
    // name proves that nothing from the earlier read remains.
    read.NAME = QStringLiteral("stale");
    EXPECT_EQ(table.Read(0, &read), 0);
    EXPECT_TRUE(read.NAME.isEmpty());

    QList<uint32_t> numbers, kinds;
    QStringList names;
    // SQL_NO_DATA is the normal end of the list here, not an error. The three lists run in
    // parallel: the same index in each describes one filter.
    EXPECT_EQ(table.List(&numbers, &names, &kinds), SQL_NO_DATA);
    EXPECT_EQ(numbers, QList<uint32_t>({1, 3}));
    EXPECT_EQ(names, QStringList({"Adressen", "Kunden neu"}));
    EXPECT_EQ(kinds, QList<uint32_t>({2, 2}));
}

TEST_P(ImportFilterTest, AFailedInsertKeepsTheFormerRow) {
    SetLockHolder("IMPORTFILTER", login.GetVollerName());
    CIOImportFilter table(db.get());
    ASSERT_EQ(table.Save(Filter(1, "alt")), 1);
    // The unique index exists only to make a save fail: filter 2 takes the name "zwei", so saving
    // filter 1 under that name breaks it.
    Exec("CREATE UNIQUE INDEX IMPORTFILTER_NAME ON IMPORTFILTER (NAME)");
    ASSERT_EQ(table.Save(Filter(2, "zwei")), 1);
    services.messages.Answer(IDNO);
    services.messages.Answer(IDOK);
    EXPECT_EQ(table.Save(Filter(1, "zwei")), 0);
    // Row 1 must be as it was before the call and no transaction may stay open, so whatever the
    // save had already done has to be rolled back.
    EXPECT_FALSE(db->IsInTransaction());
    EXPECT_EQ(Value("SELECT NAME FROM IMPORTFILTER WHERE FILTERNR = 1"), "alt");
}

TEST_P(ImportFilterTest, ANewFilterIsStampedAndItsNameCut) {
    CIOImportFilter table(db.get());
    CImportFilter filter;
    // 40 characters is the longest name kept whole, and an empty answer means nothing was cut.
    EXPECT_TRUE(table.MakeNew(&filter, QString(40, 'n'), login).isEmpty());
    EXPECT_EQ(filter.CREATEUSER, "Anna Admin");
    EXPECT_EQ(filter.MODIFYUSER, "Anna Admin");
    EXPECT_TRUE(QDateTime::fromString(filter.CREATEDATE, "dd.MM.yyyy HH:mm:ss").isValid())
        << filter.CREATEDATE.toStdString();
    const QString name(45, 'x');
    // 45 characters are 5 too many: the message names the full text and the 5, and the stored name
    // is 39 characters plus a star, 40 again.
    EXPECT_EQ(table.MakeNew(&filter, name, login), Msg(812, {name, "5"}) + "\n");
    EXPECT_EQ(filter.NAME, QString(39, 'x') + "*");
}

TEST_P(ImportFilterTest, FieldValuesAreConvertedByCode) {
    login.Landkennung = QStringLiteral("CH");
    // Options are twelve digits, each switching one rule by its position. The second governs texts
    // that are too long, the third fills an empty country from the login, and the fourth keeps a
    // salutation whole.
    const QString zeros = QStringLiteral("000000000000");
    const QString noCut = QStringLiteral("010000000000");
    const QString firm45(45, 'F');
    // The result counts the characters over the limit, so 45 for a field of 40 gives 5, whether
    // the text is cut or left out; -1 marks an unreadable date.
    const struct {
        int code;
        QString value;
        QString options;
        const char* field; // the text field looked at, or the number field
        QString stored;
        int result;
    } cases[] = {
        {1, " 123.9", zeros, "TESNR", "123", 0},
        {3, "7x", zeros, "ART", "7", 0},
        {4, "9", zeros, "STUFE", "6", 0},
        {4, "-1", zeros, "STUFE", "6", 0},
        {4, "3", zeros, "STUFE", "3", 0},
        {49, "2,5", zeros, "SKONTOF", "2", 0},
        {5, "Müller's GmbH", zeros, "FIRMA", "Müller's GmbH", 0},
        {5, firm45, zeros, "FIRMA", QString(40, 'F'), 5},
        {5, firm45, noCut, "FIRMA", "vorher", 5},
        {5, firm45, "kurz", "FIRMA", QString(40, 'F'), 5}, // other lengths count as zeros
        {10, "Sehr geehrter Herr Meier", zeros, "BANREDE", "Sehr geehrter", 0},
        {10, "Sehr geehrte Frau Meier", zeros, "BANREDE", "Sehr geehrte", 0},
        {10, "Sehr geehrter Herr Meier", "000100000000", "BANREDE", "Sehr geehrter Herr Meier", 0},
        {56, "Sehr geehrte Damen", zeros, "BANREDE2", "Sehr geehrte", 0},
        {12, "Herrn", zeros, "ANREDE", "Herr", 0},
        {58, "Herrn Dr.", "000100000000", "ANREDE2", "Herrn Dr.", 0},
        {22, "", "001000000000", "LANDKENNUNG", "CH", 0},
        {22, "", zeros, "LANDKENNUNG", "", 0},
        {22, "DEUT", zeros, "LANDKENNUNG", "vorher", 1},
        {22, "DEUT", "020000000000", "LANDKENNUNG", "DEU", 1},
        {45, "24.12.2006", zeros, "DATUM1", "20061224", 0},
        {48, "kein Datum", zeros, "DATUM4", "", -1}, // emptied, and answered for a report
        {2, QString(19, 'a'), zeros, "ADRESSE", "vorher", 0},
        {76, "24.12.2006 10:30:00", zeros, "CREATEDATE", "20061224103000", 0},
        {201, "+49 221 1", zeros, "KOMM1", "+49 221 1", 0},
        {225, QString(152, 'k'), zeros, "KOMM25", QString(150, 'k'), 2},
        {225, QString(152, 'k'), noCut, "KOMM25", "vorher", 2},
        {11, "egal", zeros, "xBriefanrede", "vorher", 0},
        {226, "egal", zeros, "NAME", "vorher", 0},
        {0, "egal", zeros, "NAME", "vorher", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QString::number(c.code), c.value).toStdString());
        CAdresse adresse;
        // Every text starts as "vorher", which tells a field left alone from one that was emptied:
        // too long a country code stays "vorher", while a bad date in DATUM4 becomes empty.
        for (const auto& f : CAdresse::Fields().texts)
            adresse.*f.field = QStringLiteral("vorher");
        EXPECT_EQ(CIOImportFilter::SetFieldValue(&adresse, login, c.code, c.value, c.options),
                  c.result);
        QString stored;
        bool found = false;
        for (const auto& f : CAdresse::Fields().numbers)
            if (QLatin1String(f.name) == QLatin1String(c.field)) {
                stored = QString::number(adresse.*f.field);
                found = true;
            }
        for (const auto& f : CAdresse::Fields().texts)
            if (QLatin1String(f.name) == QLatin1String(c.field)) {
                stored = adresse.*f.field;
                found = true;
            }
        // A misspelt field name would leave stored empty and pass in the rows that expect an empty
        // text.
        ASSERT_TRUE(found) << c.field;
        EXPECT_EQ(stored, c.stored);
    }
}

// One file gives every user the same dates: only the explicit forms count, whatever the
// desktop's date picture.
TEST(ImportDateTest, DatesAreReadInExplicitFormsUnderEveryLocale) {
    // The same text goes to two fields that treat failure differently: DATUM1 is emptied, while
    // CREATEDATE keeps the text as given. A missing time becomes zeros, and 9:05 is stored as
    // 090500.
    const struct {
        const char* text;
        const char* date;  // DATUM1
        const char* stamp; // CREATEDATE
    } cases[] = {
        {"24.12.2006", "20061224", "20061224000000"},
        {"1.2.2006", "20060201", "20060201000000"},
        {" 2006-12-24 ", "20061224", "20061224000000"},
        {"24.12.2006 9:05", "20061224", "20061224090500"},
        {"2006-12-24 10:30:15", "20061224", "20061224103015"},
        {"24.12.06", "", "24.12.06"},     // no two-digit years
        {"12/24/2006", "", "12/24/2006"}, // the English desktop's picture
        {"31.02.2006", "", "31.02.2006"}, // no such day
        {"2006-1-5", "", "2006-1-5"},     // ISO with two digits only
        {"24.12.2006 25:00", "", "24.12.2006 25:00"},
        {"kein Datum", "", "kein Datum"},
        {"", "", ""},
    };
    for (const char* picture : {"dd.MM.yyyy", "M/d/yy"}) {
        // Built anew in each pass, so the second picture does not inherit settings from the first.
        ScopedTestServices services;
        services.locale.Set(QString::fromLatin1(picture), QStringLiteral("/"),
                            QStringLiteral("USA"));
        CLogIn login;
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(picture) + " " + c.text);
            CAdresse adresse;
            // A text that is no date is answered -1, for the caller to report it.
            const bool refused = !*c.date && *c.text;
            EXPECT_EQ(CIOImportFilter::SetFieldValue(&adresse, login, 45, c.text, QString()),
                      refused ? -1 : 0);
            EXPECT_EQ(adresse.DATUM1, QString::fromLatin1(c.date));
            // The stamp field answers 0 even for "24.12.06", since the text is kept and nothing is
            // lost.
            EXPECT_EQ(CIOImportFilter::SetFieldValue(&adresse, login, 76, c.text, QString()), 0);
            EXPECT_EQ(adresse.CREATEDATE, QString::fromLatin1(c.stamp));
        }
    }
}

TES_DB_TEST_SUITE(ImportFilterTest);

} // namespace
