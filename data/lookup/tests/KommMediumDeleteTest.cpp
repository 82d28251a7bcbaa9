// Deleting communication kind 3 takes its field 203 out of everything that refers to it, in one
// transaction, and leaves kind 4 alone: the next kind that is given number 3 starts empty.

#include "core/BoundStatement.h"
#include "lookup/IOKommMedien.h"
#include "output/IOAFormate.h"
#include "testing/LookupTestFixture.h"

namespace {

// Elements as a definition writes them: kind, number, value, each ended by a tab.
QString El(const char* kind, int number, const char* value) {
    return QStringLiteral("%1\t%2\t%3\t")
        .arg(QLatin1String(kind))
        .arg(number)
        .arg(QString::fromUtf8(value));
}

TEST(FormatFieldRemoval, DropsTheFieldsElementsInBothSectionsOnly) {
    const QString name = El("1", 4, "p");
    const QString fax = El("k", 204, " Fax");
    const QString mobile = El("k", 205, " Mobil");
    const QString tab = El("f", 994, "Tabulatorzeichen");
    const struct {
        const char* name;
        QString definition;
        QString expected;
    } cases[] = {
        {"data and head", name + fax + tab + mobile + "\n" + El("t", 204, "Fax") + "\n",
         name + tab + mobile + "\n\n"},
        {"only the field", fax + "\n\n", "\n\n"},
        {"other fields", name + mobile + "\n\n", name + mobile + "\n\n"},
        {"a typed text that reads like the number", El("t", 999, "204") + "\n\n",
         El("t", 999, "204") + "\n\n"},
        // A broken section is left as it is rather than cut in the wrong place.
        {"not whole elements", "k\t204\t Fax\n\n", "k\t204\t Fax\n\n"},
        {"empty", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CIOAFormate::WithoutField(c.definition, 204), c.expected) << c.name;
}

class KommMediumDeleteTest : public LookupTest {
protected:
    QString Me() const { return login.GetVollerName(); }

    // Column 1 of every row, joined by "|".
    QString Column(const QString& sql) {
        CBoundStatement statement(db.get());
        EXPECT_TRUE(SQL_SUCCEEDED(statement.Execute(sql, QStringLiteral("KommMediumDeleteTest"))))
            << sql.toStdString();
        QString value;
        statement.BindText(&value, 250);
        QStringList values;
        while (SQL_SUCCEEDED(statement.Fetch()))
            values << value;
        return values.join(QLatin1Char('|'));
    }

    QString Definition(const QString& format) {
        CIOAFormate formats(db.get(), &login);
        CAFormat record;
        EXPECT_EQ(formats.Read2(format, &record), 0);
        return record.DefinitionText();
    }

    void StoreFormat(int number, const QString& name, const QString& definition) {
        Exec(QStringLiteral("insert into AUSFORMATE (FORMATNR, FORMATBEZ, FORMATLABELNR, "
                            "FORMATLGRUPPENID) values (%1, '%2', 0, 0)")
                 .arg(number)
                 .arg(name));
        const QStringList pieces = CIOAFormate::Pieces(definition);
        for (qsizetype i = 0; i < pieces.size(); ++i)
            Exec(QStringLiteral("insert into AFCHOP (FORMATBEZ, FORMATLGRUPPENID, CHOPNR, "
                                "FORMATDEF) values ('%1', 0, %2, '%3')")
                     .arg(name)
                     .arg(i)
                     .arg(pieces.at(i)));
    }
};

TEST_P(KommMediumDeleteTest, TakesTheFieldOutOfAddressesReleasesFiltersAndFormats) {
    SetLockHolder("KOMMUNIKATION", Me());
    for (const char* row : {"1, 1, 'Telefon'", "2, 2, 'Email'", "3, 3, 'Fax'", "4, 4, 'Mobil'"})
        Exec(QStringLiteral("insert into KOMMUNIKATION (KOMMNR, KOMMPRIOR, KOMMBEZ) values (%1)")
                 .arg(QLatin1String(row)));
    Exec("insert into TESKOMM (TESNR, KOMM3, KOMM4) values (1, '0221 1', '0171 1')");
    for (const char* row : {"1, 1, 203", "1, 1, 204", "2, 1, 203"})
        Exec(QStringLiteral("insert into DATENSCHUTZ (NR, TESNR, FELDNR, SCHUTZ) values (%1, 1)")
                 .arg(QLatin1String(row)));
    // The condition on 203 stands in line 2 of the range filter and in line 10 of the search
    // filter; the lines on 204 stay.
    Exec("insert into BEREICHSFILTER (FILTERNR, USERNR, NAME, FELDNR1, VON1, BIS1, FELDNR2, "
         "VON2, BIS2) values (1, 1, 'B', 204, 'a', 'b', 203, 'c', 'd')");
    Exec("insert into SUCHFILTER (FILTERNR, USERNR, NAME, FELDNR1, KRIT1, WIE1, FELDNR10, "
         "KRIT10, WIE10) values (1, 1, 'S', 204, 'x', '1', 203, 'y', '2')");
    // A definition longer than one piece, the fax element across the border of two pieces.
    QString data;
    while (data.size() < 240)
        data += El("1", 4, "p");
    const QString fax = El("k", 204, " Fax");
    const QString mobile = El("k", 205, " Mobil");
    StoreFormat(1, "Liste", data + fax + mobile + "\n" + El("t", 204, "Fax") + "\n");
    ASSERT_GT(CIOAFormate::Pieces(Definition("Liste")).size(), 1);
    StoreFormat(2, "Ohne", mobile + "\n\n");

    CIOKommMedien kinds(db.get());
    CKommMedium record;
    record.KommNr = 3;
    record.ModifyUser = Me();
    ASSERT_EQ(kinds.Delete(record), 1);

    EXPECT_EQ(Column("select KOMMNR from KOMMUNIKATION order by KOMMNR"), "1|2|4");
    EXPECT_EQ(Column("select KOMM3 from TESKOMM"), "");
    EXPECT_EQ(Column("select KOMM4 from TESKOMM"), "0171 1");
    EXPECT_EQ(Column("select FELDNR from DATENSCHUTZ order by FELDNR"), "204");
    EXPECT_EQ(Column("select FELDNR1 from BEREICHSFILTER"), "204");
    EXPECT_EQ(Column("select FELDNR2 from BEREICHSFILTER"), "0");
    EXPECT_EQ(Column("select VON2 from BEREICHSFILTER") + Column("select BIS2 from BEREICHSFILTER"),
              "");
    EXPECT_EQ(Column("select FELDNR10 from SUCHFILTER"), "0");
    EXPECT_EQ(Column("select KRIT1 from SUCHFILTER"), "x");
    EXPECT_EQ(Column("select KRIT10 from SUCHFILTER"), "");
    EXPECT_EQ(Definition("Liste"), data + mobile + "\n\n");
    EXPECT_EQ(Definition("Ohne"), mobile + "\n\n");
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();

    // The freed number is given again, to a kind without anything of the former one.
    CKommMedium next;
    kinds.MakeNew(&next, QStringLiteral("Pager"), &login);
    next.ModifyUser = Me();
    EXPECT_EQ(kinds.Add(&next, true), 3);
}

// A stock without the privacy table loses its kinds all the same.
TEST_P(KommMediumDeleteTest, AStockWithoutPrivacyReleasesDeletesToo) {
    SetLockHolder("KOMMUNIKATION", Me());
    Exec("DROP TABLE DATENSCHUTZ");
    Exec("insert into KOMMUNIKATION (KOMMNR, KOMMPRIOR, KOMMBEZ) values (3, 1, 'Fax')");
    CIOKommMedien kinds(db.get());
    CKommMedium record;
    record.KommNr = 3;
    record.ModifyUser = Me();
    EXPECT_EQ(kinds.Delete(record), 1);
    EXPECT_EQ(Column("select KOMMNR from KOMMUNIKATION"), "");
}

} // namespace

TES_DB_TEST_SUITE(KommMediumDeleteTest);
