// The full address object: its setters cut, its getters read a stored blank as empty, the
// resets, the copy, and the lookup by address code with codes that need quoting.

#include "history/IOAdressenVoll.h"
#include "testing/LookupTestFixture.h"

#include <gtest/gtest.h>
#include <sqlext.h>
#include <vector>

namespace {

// A code is padded to 18 characters only when, without its leading whitespace, it prints back
// unchanged as a 32-bit number. "042" would print as "42" and "-0" as "0", so both stay as they
// are.
TEST(AdressenVollCodeTest, NormalizeAdresseRightAlignsPlainNumbersOnly) {
    // Sixteen blanks plus the two characters of "42" or "-7" give the width of 18; "0" needs 17
    // blanks and the ten digits of 2147483647 need 8.
    const QString sixteen(16, QLatin1Char(' '));
    struct Case {
        QString code;
        QString normal;
    };
    // Leading whitespace goes even when no padding follows, as "  +42" becoming "+42" shows. A
    // trailing blank stays and keeps "42 " from counting as a number.
    const Case cases[] = {
        {"42", sixteen + "42"},
        {" 42", sixteen + "42"},
        {"\t\n 42", sixteen + "42"},
        {"-7", sixteen + "-7"},
        {"0", QString(17, QLatin1Char(' ')) + "0"},
        {"042", "042"},
        {"A42", "A42"},
        {"42 ", "42 "},
        {"  +42", "+42"},
        {"-0", "-0"},
        {"", ""},
        // Beyond 32 bits the number does not print back as itself.
        {"99999999999", "99999999999"},
        {"2147483647", QString(8, QLatin1Char(' ')) + "2147483647"},
        {"O'Neil", "O'Neil"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        EXPECT_EQ(CIOAdressenVoll::NormalizeAdresse(c.code), c.normal);
    }
}

class AdressenVollTest : public LookupTest {
protected:
    static constexpr int kLimit = 400000000;

    // An address with its three side rows; the code is stored as given.
    void AddRow(int nr, const QString& code, const QString& firma, const QString& name) {
        const QString n = QString::number(nr);
        // Literal quotes the texts, so that apostrophes and backslashes reach the table exactly as
        // the caller gave them; the lookup test depends on that.
        Exec(QStringLiteral("INSERT INTO ADRESSEN (TESNR, ADRESSE, FIRMA, NAME, STUFE, DATUM1, "
                            "CREATEUSER) VALUES (%1, %2, %3, %4, 3, '20240229', 'Anna')")
                 .arg(n, db->Literal(code), db->Literal(firma), db->Literal(name)));
        // KOMM1 holds a single blank, which the getter must give back as an empty text, while
        // KOMM25 shows that the last of the numbered fields is read too.
        Exec(QStringLiteral("INSERT INTO TESKOMM (TESNR, KOMM1, KOMM25) VALUES (%1, ' ', "
                            "'letzte')")
                 .arg(n));
        Exec(QStringLiteral("INSERT INTO TESBANK (TESNR, BANK1, SKONTOF, ZIELV) VALUES (%1, "
                            "'Bank', 2, 30)")
                 .arg(n));
        // Both values differ from the 250 zeros that ResetAttribute writes, so a reset that did
        // nothing would be noticed.
        Exec(QStringLiteral("INSERT INTO TESATTR (TESNR, ATTRNR1, ATTRNR2) VALUES (%1, '1', '01')")
                 .arg(n));
    }
};

TEST_P(AdressenVollTest, SettersCutToTheWidthAndGettersGiveTheTextUpToItsEnd) {
    CIOAdressenVoll full(&login, db.get(), CTesCommonObj::NoRowLocks, kLimit);
    struct Case {
        // Member pointers pair each setter with its getter, so one loop checks the result flag and
        // the kept text for all cases.
        bool (CIOAdressenVoll::*setter)(const QString&);
        QString (CIOAdressenVoll::*getter)() const;
        QString value;
        bool whole;
        QString kept;
    };
    // 40 characters but 41 bytes in UTF-8, because the umlaut takes two. A cut that counted bytes
    // would fail the first case.
    const QString u40 = QString(39, QLatin1Char('a')) + QString::fromUtf8("ü");
    // The flag tells whether the whole text fitted. "A\0B" counts as whole because its three
    // characters fit, yet the getter stops at the null character and gives "A"; the explicit
    // length 3 is needed to get the null into the QString at all.
    const Case cases[] = {
        {&CIOAdressenVoll::SetFirma, &CIOAdressenVoll::GetFirma, u40, true, u40},
        {&CIOAdressenVoll::SetFirma, &CIOAdressenVoll::GetFirma, u40 + "b", false, u40},
        {&CIOAdressenVoll::SetAttrNr1, &CIOAdressenVoll::GetAttrNr1, QString(251, '1'), false,
         QString(250, '1')},
        // Members without a column cut the same way.
        {&CIOAdressenVoll::SetxBriefanrede, &CIOAdressenVoll::GetxBriefanrede, u40 + "b", false,
         u40},
        {&CIOAdressenVoll::SetReserve6, &CIOAdressenVoll::GetReserve6, "abc", false, "ab"},
        {&CIOAdressenVoll::SetKomm25, &CIOAdressenVoll::GetKomm25, " ", true, ""},
        {&CIOAdressenVoll::SetLandkennung, &CIOAdressenVoll::GetLandkennung,
         QString::fromUtf8("A\0B", 3), true, "A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        EXPECT_EQ((full.*c.setter)(c.value), c.whole);
        EXPECT_EQ((full.*c.getter)(), c.kept);
    }
    // The number is taken without a range check, so a negative one is stored as well.
    EXPECT_TRUE(full.SetTesNr(-5));
    EXPECT_EQ(full.TESNR, -5);
    full.SetKomm1("eins");
    EXPECT_EQ(full.GetKomm(1), "eins");
    // KOMM25 still holds the single blank from the case table, since all cases work on the same
    // object.
    EXPECT_EQ(full.GetKomm(25), "");
    full.SetKomm25("fünfundzwanzig");
    EXPECT_EQ(full.GetKomm(25), QString::fromUtf8("fünfundzwanzig"));
    // Indexes outside 1 to 25 give an empty text instead of reaching past the fields.
    EXPECT_EQ(full.GetKomm(0), "");
    EXPECT_EQ(full.GetKomm(26), "");
}

TEST_P(AdressenVollTest, ResetsEmptyTheirPartOfARowReadAndTheCopyTakesEveryMember) {
    AddRow(7, "7", "Müller GmbH", "Groß");
    CIOAdressenVoll full(&login, db.get(), CTesCommonObj::NoRowLocks, kLimit);
    // One read fills the members from ADRESSEN and from the three side tables; the resets below
    // then empty these parts one at a time.
    ASSERT_EQ(full.ReadByKey(7), 1);
    EXPECT_EQ(full.GetKomm1(), "");
    EXPECT_EQ(full.GetKomm(25), "letzte");
    EXPECT_EQ(full.GetName(), QString::fromUtf8("Groß"));
    // AddRow does not fill these two members, so they are set by hand to have something for the
    // copy and for ResetStamm to act on.
    full.SetxAnrede("Herrn");
    full.SetReserve1("r");

    CIOAdressenVoll copy(&login, db.get(), CTesCommonObj::NoRowLocks, kLimit);
    copy = full;
    // Walking the field lists compares each listed member, so a column added to them later is
    // covered without a change here.
    for (const auto& text : CIOAdressenVoll::Fields().texts)
        EXPECT_EQ(copy.*text.field, full.*text.field) << text.name;
    for (const auto& number : CIOAdressenVoll::Fields().numbers)
        EXPECT_EQ(copy.*number.field, full.*number.field) << number.name;
    EXPECT_EQ(copy.GetxAnrede(), "Herrn");
    // The audit columns are the row's, not the object's members.
    EXPECT_EQ(copy.GetCreateUser(), "");

    // The address reset keeps the key and DATUM1. The row was stored with STUFE 3, so the 5 comes
    // from the reset itself.
    ASSERT_TRUE(full.ResetStamm());
    EXPECT_EQ(full.TESNR, 7);
    EXPECT_EQ(full.STUFE, 5);
    EXPECT_EQ(full.GetDatum1(), "20240229");
    EXPECT_EQ(full.GetAdresse(), "");
    EXPECT_EQ(full.GetFirma(), "");
    EXPECT_EQ(full.GetxAnrede(), "");
    EXPECT_EQ(full.GetReserve1(), "");
    EXPECT_EQ(full.GetCreateUser(), "");
    // The communication and commercial parts are not the address's own.
    EXPECT_EQ(full.GetKomm25(), "letzte");
    EXPECT_EQ(full.GetBank1(), "Bank");

    ASSERT_TRUE(full.ResetKomm());
    EXPECT_EQ(full.GetKomm25(), "");
    ASSERT_TRUE(full.ResetZusatz());
    EXPECT_EQ(full.GetBank1(), "");
    // DATUM1 survived ResetStamm and is emptied only here, together with the commercial fields.
    EXPECT_EQ(full.GetDatum1(), "");
    EXPECT_EQ(QList<int32_t>({full.SKONTOF, full.ZIELV}), QList<int32_t>({0, 0}));
    ASSERT_TRUE(full.ResetAttribute());
    // An empty attribute field is a row of 250 zeros, not an empty text.
    EXPECT_EQ(full.GetAttrNr1(), QString(250, '0'));
    EXPECT_EQ(full.GetAttrNr2(), QString(250, '0'));
    // The copy is a copy: none of it changed with the resets.
    EXPECT_EQ(copy.GetKomm25(), "letzte");
    EXPECT_EQ(copy.GetAttrNr2(), "01");
}

TEST_P(AdressenVollTest, FindByAdresseFindsTheExactCodeByFirmAndName) {
    // Plain numbers are stored in their padded form, which is what the lookup searches for after
    // it has normalized the code it is given.
    const QString number = CIOAdressenVoll::NormalizeAdresse("42");
    AddRow(1, number, "Zeta", "A");
    AddRow(2, number, "Alpha", "B");
    AddRow(3, "O'Neil", "O", "N");
    // The codes of rows 4 to 6 differ only in having one, no or two backslashes. A backslash lost
    // or doubled in quoting would find a neighbouring row instead.
    AddRow(4, "C:\\x", "C", "X");
    AddRow(5, "C:x", "C", "Y");
    AddRow(6, "C:\\\\x", "C", "Z");
    AddRow(7, "042", "N", "N");
    CIOAdressenVoll full(&login, db.get(), CTesCommonObj::NoRowLocks, kLimit);
    struct Case {
        QString code;
        std::vector<uint32_t> found;
    };
    // Rows 1 and 2 share a code and come back as 2, 1 because Alpha sorts before Zeta. The code
    // with OR in it must be compared as one text and so finds nothing.
    const Case cases[] = {
        {"42", {2, 1}},   {" 42", {2, 1}}, {"O'Neil", {3}},      {"C:\\x", {4}},
        {"C:\\\\x", {6}}, {"042", {7}},    {"x' OR '1'='1", {}}, {"43", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        // The list starts with a foreign number, so a lookup that appended without clearing would
        // fail in every case.
        QList<uint32_t> found = {99};
        // The result is the code of the last fetch, so SQL_NO_DATA is expected after hits as well
        // as after none.
        EXPECT_EQ(full.FindByAdresse(c.code, &found), SQL_NO_DATA);
        // As a vector: Qt compares two empty lists through memcmp of null pointers.
        EXPECT_EQ(std::vector<uint32_t>(found.begin(), found.end()), c.found);
    }
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();
}

TES_DB_TEST_SUITE(AdressenVollTest);

} // namespace
