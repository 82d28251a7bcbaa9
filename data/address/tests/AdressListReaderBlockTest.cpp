// The block read of whole addresses: what one statement per table gives for a block of numbers
// is, address by address, what the single read gives, for every kind of row that hangs on an
// address.

#include "AddressTestFixture.h"
#include "address/AdressListReader.h"

#include <gtest/gtest.h>

namespace {

// Every field of the record as "name=value", numbers and texts.
template <class Record> QStringList Dump(const Record& r) {
    // The field tables drive the dump: each entry pairs a name with a member pointer, so a field
    // listed in Fields() is compared without a change here, and one missing from both tables is
    // not compared at all.
    QStringList lines;
    for (const auto& field : Record::Fields().numbers)
        lines << QStringLiteral("%1=%2").arg(QLatin1String(field.name)).arg(r.*field.field);
    // Both values go into one arg() call, which fills the placeholders in a single pass: a stored
    // text that itself contains "%1" stays as it is.
    for (const auto& field : Record::Fields().texts)
        lines << QStringLiteral("%1=%2").arg(QLatin1String(field.name), r.*field.field);
    return lines;
}

// Keeps the vector's order and puts "--" before each element, so two reads that return the same
// rows in a different order, or divide them differently, give different lists.
template <class Element>
QStringList DumpAll(const std::vector<std::unique_ptr<Element>>& elements) {
    QStringList lines;
    for (const auto& element : elements)
        lines << QStringLiteral("--") << Dump(*element);
    return lines;
}

// Dump is called for the base CAdresse explicitly, which takes its field tables; the child rows
// follow. Each heading stands even when its list is empty, so a row filed under the wrong kind
// cannot pass unnoticed.
QStringList DumpMeta(const CMetaAdresse& meta) {
    return Dump<CAdresse>(meta) << QStringLiteral("notes") << DumpAll(meta.m_Notizen)
                                << QStringLiteral("documents") << DumpAll(meta.m_Dokumente)
                                << QStringLiteral("links") << DumpAll(meta.m_TesLinks);
}

class AdressListReaderBlockTest : public AddressWriteTest {};

// The single read is the yardstick: the two results are compared with each other, not with texts
// written out here.
TEST_P(AdressListReaderBlockTest, TheBlockReadGivesEveryAddressAsTheSingleReadDoes) {
    CAdressListReader reader(db.get());
    // Each case an address with one kind of row hanging on it (or none).
    const struct {
        const char* what;
        QStringList rows; // statements, %1 the address's number
    } cases[] = {
        {"nothing but the four rows", {}},
        {"communication, bank and attributes",
         {QStringLiteral("UPDATE TESKOMM SET KOMM1 = 'O''Brien \\ 1', KOMM25 = 'äß' WHERE TESNR = "
                         "%1"),
          QStringLiteral("UPDATE TESBANK SET BANK1 = 'Sparkasse KölnBonn' WHERE TESNR = %1")}},
        {"notes, by day date and then number, one with NULL columns",
         {QStringLiteral("INSERT INTO TESNOTIZ (TESNR, NOTIZNR, NOTIZ1, TAGDATUM) VALUES (%1, 3, "
                         "'später', '20260102')"),
          QStringLiteral("INSERT INTO TESNOTIZ (TESNR, NOTIZNR, NOTIZ1, NOTIZ4, TAGDATUM, STUFE, "
                         "PRIVAT, WVUSERNR, VORLAGE, WVENDE, CreateUser, CreateDate) VALUES (%1, "
                         "5, 'früher', 'Ende', '20260101', 4, 1, 2, '20260301', '99991231', "
                         "'Mia Müller', '01.01.2026 09:00:00')"),
          QStringLiteral("INSERT INTO TESNOTIZ (TESNR, NOTIZNR, NOTIZ1, TAGDATUM) VALUES (%1, 1, "
                         "'gleich', '20260102')"),
          QStringLiteral("INSERT INTO TESNOTIZ (TESNR, NOTIZNR) VALUES (%1, 9)")}},
        {"documents, by the time their creation names, none named first",
         {QStringLiteral("INSERT INTO TESDOKS (TESNR, DOKNR, FILENAME, CreateDate) VALUES (%1, 1, "
                         "'b.odt', '02.01.2025 10:00:00')"),
          QStringLiteral("INSERT INTO TESDOKS (TESNR, DOKNR, FILENAME, PATH, NOTIZ, STUFE, PRIVAT, "
                         "WVUSERNR, VORLAGE, CreateDate) VALUES (%1, 2, 'a.odt', 'C:\\Brief', "
                         "'Notiz', 3, 1, 2, '20260301', '01.02.2024 10:00:00')"),
          QStringLiteral("INSERT INTO TESDOKS (TESNR, DOKNR, FILENAME) VALUES (%1, 3, 'c.odt')")}},
        {"links, by the linked number",
         {QStringLiteral("INSERT INTO TESLINKS (NR, LTESNR, KOMMENT, CreateUser) VALUES (%1, 7, "
                         "'Chef', 'Anna')"),
          QStringLiteral("INSERT INTO TESLINKS (NR, LTESNR, KOMMENT) VALUES (%1, 2, 'Büro')"),
          // A link to it from another address is not its own.
          QStringLiteral("INSERT INTO TESLINKS (NR, LTESNR, KOMMENT) VALUES (1, %1, 'zu ihr')")}},
    };
    // Runs parallel to cases: the address of cases[i] is numbers[i], here 10 to 14.
    QList<int32_t> numbers;
    int32_t nr = 10;
    for (const auto& c : cases) {
        CAdresse a;
        a.Reset();
        a.NAME = QString::fromUtf8(c.what).left(CAdresse::NAMEWidth);
        a.SetAttribute(1, QLatin1Char('1'));
        a.SetAttribute(251, QLatin1Char('1'));
        a.SetDatum1(QStringLiteral("20240229"));
        a.SetSkontoF(3);
        // The address has to exist under exactly this number before its statements run, since they
        // name it through %1 and an UPDATE needs a row to change.
        ASSERT_EQ(reader.Add(&a, &login, nr), nr);
        for (const QString& sql : c.rows)
            ASSERT_TRUE(db->SQL_Execute(sql.arg(nr))) << sql.toStdString();
        numbers << nr++;
    }
    // Rows of a number outside the block and an address that is not there at all.
    ASSERT_TRUE(db->SQL_Execute(QStringLiteral(
        "INSERT INTO TESNOTIZ (TESNR, NOTIZNR, NOTIZ1, TAGDATUM) VALUES (1, 1, 'x', '20260101')")));
    // Appended last, so that the indexes of the real cases still match.
    numbers << 99;

    std::unordered_map<int32_t, CMetaAdresse> block;
    // Six numbers are asked for and five addresses expected: a number without an address is left
    // out of the map and does not make the read fail.
    ASSERT_TRUE(reader.ReadMetaBlock(numbers, &block));
    EXPECT_EQ(block.size(), size_t(std::size(cases)));
    EXPECT_EQ(block.count(99), 0u);
    // Counts over cases, not numbers, which leaves out the trailing 99.
    for (qsizetype i = 0; i < qsizetype(std::size(cases)); ++i) {
        SCOPED_TRACE(cases[i].what);
        CMetaAdresse single;
        ASSERT_TRUE(reader.ReadMeta(numbers.at(i), &single));
        // find() rather than operator[], which would insert an empty address for a missing number
        // and hide the gap.
        const auto found = block.find(numbers.at(i));
        ASSERT_NE(found, block.end());
        EXPECT_EQ(DumpMeta(found->second), DumpMeta(single));
    }
}

} // namespace

TES_DB_TEST_SUITE(AdressListReaderBlockTest);
