// The address record: emptying each of its parts, the communication entries by number, the
// attribute flags in their two columns and the time stamps read in the user's locale.

#include "address/Adresse.h"
#include "ScopedTestServices.h"
#include "address/IOAdressenColumns.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>

namespace {

// Checks the address record in memory: the resets of its parts, the numbered access to
// communication entries and attribute flags, the time stamp setters, and the getters that read a
// lone blank as empty. Each fixture test starts with a new CAdresse. The reset tests walk
// CAdresse::Fields(), whose entries pair a column name with a member pointer, so a field is
// reached by name without a second list of members. The last test needs no fixture: it holds
// AdresseFieldCodes() against those same lists and against the column lists of AdressenColumns.
class AdresseTest : public ::testing::Test {
protected:
    // Every field holds a value that no reset gives.
    void FillEveryField() {
        for (const auto& number : CAdresse::Fields().numbers)
            address.*number.field = 77;
        // Each text field is filled to its own width, so the expected value in the reset test has
        // to be built from that same width.
        for (const auto& text : CAdresse::Fields().texts)
            address.*text.field = QString(text.width, QLatin1Char('q'));
    }

    // Declared before the address, so the services are in place before the record is built and go
    // only after it.
    ScopedTestServices services;
    CAdresse address;
};

// Numbers run from 1 without leading zeros: Names("KOMM", 3) gives KOMM1, KOMM2 and KOMM3.
std::set<std::string> Names(const char* prefix, int count) {
    std::set<std::string> names;
    for (int i = 1; i <= count; ++i)
        names.insert(prefix + std::to_string(i));
    return names;
}

// These sets stand apart from the record's own lists. A column that moves to another reset part
// has to move here too, or the reset test fails.
const std::set<std::string> kKomm = Names("KOMM", 25);
const std::set<std::string> kAttribute = {"ATTRNR1", "ATTRNR2"};
const std::set<std::string> kZusatz = {
    "DATUM1",  "DATUM2",  "DATUM3",  "DATUM4",  "SONSTIGES", "FILIALEVON", "BANK1",
    "KONTO1",  "BLZ1",    "BANK2",   "KONTO2",  "BLZ2",      "IDNUMMERF",  "IDNUMMERV",
    "SKONTOF", "SKONTOV", "RABATTF", "RABATTV", "ZIELF",     "ZIELV"};

// Stamm is whatever the other sets leave over, so a new column is expected to be emptied by
// ResetStamm until its name is put into one of them. TESNR belongs to no part: even the full Reset
// must leave it.
bool InStamm(const std::string& name) {
    return name != "TESNR" && !kKomm.count(name) && !kAttribute.count(name) && !kZusatz.count(name);
}

TEST_F(AdresseTest, EachResetEmptiesItsPartOnly) {
    const struct {
        const char* part;
        // Holds a pointer to a member function; the address passed as the argument becomes the
        // object it is called on.
        std::function<bool(CAdresse&)> reset;
        std::function<bool(const std::string&)> inPart;
    } cases[] = {
        {"Stamm", &CAdresse::ResetStamm, InStamm},
        {"Attribute", &CAdresse::ResetAttribute,
         [](const std::string& n) { return kAttribute.count(n) > 0; }},
        {"Zusatz", &CAdresse::ResetZusatz,
         [](const std::string& n) { return kZusatz.count(n) > 0; }},
        {"Komm", &CAdresse::ResetKomm, [](const std::string& n) { return kKomm.count(n) > 0; }},
        {"all", &CAdresse::Reset, [](const std::string& n) { return n != "TESNR"; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.part);
        // Filled again on each pass, because the previous reset has already emptied its part and
        // the check for untouched fields would fail there.
        FillEveryField();
        EXPECT_TRUE(c.reset(address));
        for (const auto& number : CAdresse::Fields().numbers) {
            const std::string name = number.name;
            // STUFE is the one number whose reset value is not 0. After ResetStamm it must be 5,
            // after ResetKomm still 77.
            const int expected = !c.inPart(name) ? 77 : name == "STUFE" ? 5 : 0;
            EXPECT_EQ(address.*number.field, expected) << name;
        }
        for (const auto& text : CAdresse::Fields().texts) {
            const std::string name = text.name;
            // An empty attribute column is 250 zeros and not an empty text, since a flag is found
            // by its position.
            const QString expected = !c.inPart(name) ? QString(text.width, QLatin1Char('q'))
                                     : kAttribute.count(name) ? QString(250, QLatin1Char('0'))
                                                              : QString();
            EXPECT_EQ(address.*text.field, expected) << name;
        }
    }
}

TEST_F(AdresseTest, CommunicationEntriesByNumber) {
    address.ResetKomm();
    for (int n = 1; n <= 25; ++n)
        ASSERT_TRUE(address.SetKomm(n, QStringLiteral("entry %1").arg(n)));
    // Each number reaches its own field.
    for (const auto& text : CAdresse::Fields().texts) {
        const QString name = QString::fromLatin1(text.name);
        if (name.startsWith(QLatin1String("KOMM"))) {
            // Cutting off the four letters leaves the number, so KOMM17 must hold "entry 17"; two
            // swapped fields would show here.
            EXPECT_EQ(address.*text.field, QStringLiteral("entry ") + name.mid(4));
        }
    }
    // Valid numbers are 1 to 25; the neighbours on both sides are refused with false, unlike a
    // text that is too long.
    EXPECT_FALSE(address.SetKomm(0, QStringLiteral("x")));
    EXPECT_FALSE(address.SetKomm(26, QStringLiteral("x")));
    // Too long: accepted as a call, the entry stays.
    EXPECT_TRUE(address.SetKomm(3, QString(151, QLatin1Char('9'))));
    EXPECT_EQ(address.KOMM3, QStringLiteral("entry 3"));
    // 150 characters is the longest entry that still replaces the old one.
    EXPECT_TRUE(address.SetKomm(3, QString(150, QLatin1Char('9'))));
    EXPECT_EQ(address.GetKomm(3), QString(150, QLatin1Char('9')));

    // Reading outside the range gives an empty text. Qt compares a null and an empty QString as
    // equal, so either passes.
    EXPECT_EQ(address.GetKomm(0), QString());
    EXPECT_EQ(address.GetKomm(26), QString());
    address.SetKomm(25, QStringLiteral(" "));
    EXPECT_EQ(address.GetKomm(25), QString());
    EXPECT_EQ(address.KOMM25, QString()); // emptied in place
}

TEST_F(AdresseTest, AttributeFlagsLieInTwoColumns) {
    address.ResetAttribute();
    // The cases are the first and last flag of each column. Counted from zero, flag 251 is 250,
    // which is column 1 with rest 0, so it lies at the start of ATTRNR2.
    const struct {
        int n;
        const QString* column;
        int at;
    } cases[] = {{1, &address.ATTRNR1, 0},
                 {250, &address.ATTRNR1, 249},
                 {251, &address.ATTRNR2, 0},
                 {500, &address.ATTRNR2, 249}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        // The cases share one record, so this also shows that the flags set before did not spill
        // into this one.
        EXPECT_EQ(address.GetAttribute(c.n), QLatin1Char('0'));
        EXPECT_TRUE(address.SetAttribute(c.n, QLatin1Char('1')));
        EXPECT_EQ(c.column->at(c.at), QLatin1Char('1'));
        EXPECT_EQ(address.GetAttribute(c.n), QLatin1Char('1'));
    }
    // Flags 1 and 250 here, 251 and 500 in the other column: a higher count would mean a write to
    // a wrong place.
    EXPECT_EQ(address.ATTRNR1.count(QLatin1Char('1')), 2);
    EXPECT_EQ(address.ATTRNR2.count(QLatin1Char('1')), 2);
    // Setting a flag replaces a character and must not lengthen the column.
    EXPECT_EQ(address.ATTRNR1.size(), 250);
    EXPECT_FALSE(address.SetAttribute(0, QLatin1Char('1')));
    EXPECT_FALSE(address.SetAttribute(501, QLatin1Char('1')));

    // A column read shorter than 250 characters: the missing flags are not set.
    address.ATTRNR2 = QStringLiteral("01");
    // Flag 252 is position 1 of ATTRNR2, the second character of "01"; flag 400 would be position
    // 149, past its end.
    EXPECT_EQ(address.GetAttribute(252), QLatin1Char('1'));
    EXPECT_EQ(address.GetAttribute(400), QLatin1Char('0'));
    // Flag 260 is position 9: the two characters are filled up with zeros to nine and the flag
    // becomes the tenth. The column grows only as far as needed, not to 250.
    EXPECT_TRUE(address.SetAttribute(260, QLatin1Char('1')));
    EXPECT_EQ(address.ATTRNR2, QStringLiteral("0100000001"));
}

TEST_F(AdresseTest, TimeStampsAreReadInTheUsersLocale) {
    // The stored form is year, month, day, hour, minute and second in 14 digits. Single digits are
    // padded, so 1.2.2026 9:05:07 becomes 20260201090507, and missing seconds become 00. A year of
    // two digits may fall in either century: 09 is 2009, 45 is 1945.
    const struct {
        const char* picture;
        const char* text;
        const char* stored;
    } cases[] = {
        {"dd.MM.yyyy", "24.12.2009 10:15:00", "20091224101500"},
        {"dd.MM.yyyy", "1.2.2026 9:05:07", "20260201090507"},
        {"dd.MM.yyyy", "24.12.2009 10:15", "20091224101500"},
        {"dd.MM.yy", "24.12.09 10:15:00", "20091224101500"},
        {"dd.MM.yy", "24.12.45 10:15:00", "19451224101500"},
        {"M/d/yyyy", "12/24/2009 10:15:00", "20091224101500"},
        {"dd/MM/yyyy", "24/12/2009 23:59:59", "20091224235959"},
        {"yyyy-MM-dd", "2009-12-24 10:15:00", "20091224101500"},
        // The system's own stamps are read under every locale.
        {"M/d/yyyy", "24.12.2009 10:15:00", "20091224101500"},
        // No date and time: stored as it stands.
        {"dd.MM.yyyy", "Weihnachten", "Weihnachten"},
        {"dd.MM.yyyy", "31.02.2009 10:00:00", "31.02.2009 10:00:00"},
        {"dd.MM.yyyy", "24.12.2009", "24.12.2009"},
        {"dd.MM.yyyy", "20091224101500", "20091224101500"},
        {"dd.MM.yyyy", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.picture) + " " + c.text);
        // The date picture must be set before the setters run, as they read the text by it.
        services.locale.Set(QString::fromLatin1(c.picture), QString(), QStringLiteral("DEU"));
        EXPECT_TRUE(address.SetCreateDate(QString::fromLatin1(c.text)));
        EXPECT_EQ(address.CREATEDATE, QString::fromLatin1(c.stored));
        EXPECT_TRUE(address.SetModifyDate(QString::fromLatin1(c.text)));
        EXPECT_EQ(address.MODIFYDATE, QString::fromLatin1(c.stored));
    }
}

TEST_F(AdresseTest, TooLongTimeStampLeavesTheField) {
    ASSERT_TRUE(address.SetCreateDate(QStringLiteral("24.12.2009 10:15:00")));
    // This text is no date, so it would be stored as it stands, and 21 characters are too many.
    // Here the call returns false, whereas SetKomm returns true for an entry that is too long.
    EXPECT_FALSE(address.SetCreateDate(QString(21, QLatin1Char('x'))));
    EXPECT_EQ(address.CREATEDATE, QStringLiteral("20091224101500"));
    // Read as a stamp it would fit; the text of 21 characters is a date and time.
    EXPECT_TRUE(address.SetModifyDate(QStringLiteral("24.12.2009   10:15:00")));
    // Also 21 characters, yet accepted: what counts is the length of the 14 digits to be stored,
    // not of the text passed in.
    EXPECT_EQ(address.MODIFYDATE, QStringLiteral("20091224101500"));
}

TEST_F(AdresseTest, GettersReadAFieldOfOneBlankAsEmptyAndLeaveIt) {
    const struct {
        QString* field;
        std::function<QString(const CAdresse&)> get;
    } cases[] = {
        {&address.ADRESSE, &CAdresse::GetAdresse}, {&address.PLZ, &CAdresse::GetPLZ},
        {&address.ORT, &CAdresse::GetOrt},         {&address.PPLZ, &CAdresse::GetPPLZ},
        {&address.PFORT, &CAdresse::GetPFOrt},     {&address.GPLZ, &CAdresse::GetGPLZ},
        {&address.GKORT, &CAdresse::GetGKOrt},
    };
    for (const auto& c : cases) {
        *c.field = QStringLiteral(" ");
        EXPECT_EQ(c.get(address), QString());
        // The getter must not clean up the field itself, unlike the communication entries, where
        // the blank is gone from the field afterwards.
        EXPECT_EQ(*c.field, QStringLiteral(" "));
        *c.field = QStringLiteral(" 1");
        // Only a field of exactly one blank counts as empty; a leading blank before other text is
        // kept.
        EXPECT_EQ(c.get(address), QStringLiteral(" 1"));
    }
}

} // namespace

// The field-code table against the record: each column it names is a field of CAdresse with
// the table's type and width, a composed code names several columns of one table, and the
// codes that read columns are those the dynamic reader read before the table.
TEST(AdresseFieldCodes, EveryCodeNamesFieldsOfTheRecord) {
    std::map<std::string, int> texts;
    std::set<std::string> numbers;
    for (const auto& field : CAdresse::Fields().texts)
        texts[field.name] = field.width;
    for (const auto& field : CAdresse::Fields().numbers)
        numbers.insert(field.name);
    // The four tables as the reads and writes know them.
    std::vector<std::set<std::string>> tables;
    for (const QStringList* columns : {&AdressenColumns::Adressen(), &AdressenColumns::Komm(),
                                       &AdressenColumns::Bank(), &AdressenColumns::Attr()}) {
        tables.emplace_back();
        for (const QString& column : *columns)
            tables.back().insert(column.toStdString());
    }
    // Gives the position of the first table that lists the column, or -1 when none does.
    const auto tableOf = [&tables](const std::string& column) {
        for (size_t t = 0; t < tables.size(); ++t) {
            if (tables[t].count(column))
                return int(t);
        }
        return -1;
    };

    std::set<int> codes;
    int previous = 0;
    for (const CAdresseFieldCode& entry : AdresseFieldCodes()) {
        SCOPED_TRACE(entry.code);
        // Strictly rising codes rule out duplicates, and the start at 0 rules out codes below 1.
        EXPECT_GT(entry.code, previous);
        previous = entry.code;
        codes.insert(entry.code);
        // Compares addresses: the lookup must return the entry in the table itself, not an equal
        // copy.
        EXPECT_EQ(AdresseFieldCodeOf(entry.code), &entry);
        // Stops the test here, because first() must not be called on an empty list.
        ASSERT_FALSE(entry.columns.isEmpty());
        const std::string first = entry.columns.first().toStdString();
        for (const QString& column : entry.columns) {
            const std::string name = column.toStdString();
            EXPECT_TRUE(texts.count(name) || numbers.count(name)) << name;
            EXPECT_EQ(tableOf(name), tableOf(first)) << name;
            // Needed beside the comparison above: two columns that no table lists would both give
            // -1 and pass as equal.
            EXPECT_NE(tableOf(name), -1) << name;
        }
        // The type decides which lookup knows the code: a number or text code is found by its own
        // lookup only, a composed one by neither.
        switch (entry.type) {
        case CAdresseFieldCode::Type::Number:
            ASSERT_EQ(entry.columns.size(), 1);
            EXPECT_TRUE(numbers.count(first)) << first;
            EXPECT_EQ(entry.width, 0);
            ASSERT_NE(AdresseNumberFieldOf(entry.code), nullptr);
            EXPECT_EQ(AdresseNumberFieldOf(entry.code)->name, first);
            EXPECT_EQ(AdresseTextFieldOf(entry.code), nullptr);
            break;
        case CAdresseFieldCode::Type::Text:
            ASSERT_EQ(entry.columns.size(), 1);
            ASSERT_TRUE(texts.count(first)) << first;
            // The count was asserted just before, so the access by key cannot add a column with
            // width 0.
            EXPECT_EQ(entry.width, texts[first]) << first;
            ASSERT_NE(AdresseTextFieldOf(entry.code), nullptr);
            EXPECT_EQ(AdresseTextFieldOf(entry.code)->name, first);
            EXPECT_EQ(AdresseNumberFieldOf(entry.code), nullptr);
            break;
        case CAdresseFieldCode::Type::Composed:
            EXPECT_GT(entry.columns.size(), 1);
            EXPECT_EQ(entry.width, 0);
            EXPECT_EQ(AdresseTextFieldOf(entry.code), nullptr);
            EXPECT_EQ(AdresseNumberFieldOf(entry.code), nullptr);
            break;
        }
        // The named fields have their caption under the code's own number.
        if (entry.code < AdressFieldCode::FirstAttribute) {
            EXPECT_EQ(entry.caption, entry.code);
        }
    }

    std::set<int> expected;
    for (int code = AdressFieldCode::TesNr; code <= AdressFieldCode::Firmen; ++code)
        expected.insert(code);
    // 81 is a gap in the run of named codes and is checked below to have no entry.
    expected.erase(81);
    for (int code = AdressFieldCode::FirstKomm; code <= AdressFieldCode::LastKomm; ++code)
        expected.insert(code);
    for (int code = AdressFieldCode::FirstAttribute; code <= AdressFieldCode::LastAttribute; ++code)
        expected.insert(code);
    // Comparing whole sets finds a missing code as well as one too many.
    EXPECT_EQ(codes, expected);
    // Codes without an entry must give null and not a neighbouring entry; 200 and 226 lie directly
    // beside the 25 communication codes.
    for (int code : std::initializer_list<int>{0, 81, AdressFieldCode::Vorgang,
                                               AdressFieldCode::Aktenzeichen, 200, 226, 249, 750})
        EXPECT_EQ(AdresseFieldCodeOf(code), nullptr) << code;
}
