// Postcodes: learning towns without doubles, the towns of a postcode and the copy of the table
// from another database, on every backend.

#include "postal/IOPLZ.h"
#include "testing/CopyTablesFixture.h"

class IOPLZTest : public CopyTablesTest {};

// AddIfNew answers 0 for a stored town, 1 for one already known and -1 when the key, postcode or
// town is empty or blank. The first two cases differ only in outer blanks, so the second must
// count as known. Another town or another country makes a new triple.
TEST_P(IOPLZTest, AddIfNewLearnsEachTripleOnceTrimmed) {
    CIOPLZ io(db.get());
    struct Case {
        QString id, plz, ort;
        int result;
    };
    const Case cases[] = {
        {"DEU", " 50667 ", QString::fromUtf8(" Köln "), 0},
        {"DEU", "50667", QString::fromUtf8("Köln"), 1},
        {"DEU", "50667", "Deutz", 0},
        {"AUT", "50667", QString::fromUtf8("Köln"), 0},
        {"IRL", "D02", "Baile Átha O'Cliath", 0},
        {"IRL", "D02", "Baile Átha O'Cliath", 1},
        {"IRL", "D04", "100%1 sicher %2", 0},
        {"DEU", "50667", "", -1},
        {"DEU", "50667", "   ", -1},
        {"DEU", " ", "Bonn", -1},
        {" ", "53111", "Bonn", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.id + "|" + c.plz + "|" + c.ort).toStdString());
        CPLZINT row;
        row.SetID(c.id);
        row.SetPLZ(c.plz);
        row.SetOrt(c.ort);
        EXPECT_EQ(io.AddIfNew(&row), c.result);
    }
    // Five of the cases answer 0, and each of them left exactly one row.
    EXPECT_EQ(Value("select count(*) from PLZINT"), "5");
    EXPECT_EQ(Value("select count(*) from PLZINT where ORT = 'Baile Átha O''Cliath'"), "1");

    QStringList towns{"left over"};
    EXPECT_EQ(io.ListOrte("DEU", "50667", &towns), SQL_NO_DATA);
    // The list is sorted by town and limited to the country: the Köln stored for AUT under the
    // same postcode does not add a second entry.
    EXPECT_EQ(towns, QStringList({"Deutz", QString::fromUtf8("Köln")}));
    EXPECT_EQ(io.ListOrte("DEU", "99999", &towns), SQL_NO_DATA);
    EXPECT_TRUE(towns.isEmpty());
}

// The values test what a copy may damage: quotes, a backslash, full column widths and two
// encodings side by side in one column.
TEST_P(IOPLZTest, ImportPLZCopiesWholeTownsIntoAnEmptiedTable) {
    const QString longPlz(15, '9');
    // Four characters and 46 more fill the 50 of the column, but "ß" takes two bytes in UTF-8, so
    // a limit counted in bytes would cut the last letter.
    const QString longOrt = QString::fromUtf8("Groß") + QString(46, 'o');
    OpenSource(
        {QString::fromUtf8("insert into PLZINT (ID, PLZ, ORT) values ('DEU', '80331', "
                           "'München')"),
         "insert into PLZINT (ID, PLZ, ORT) values ('IRL', 'D02', 'O''Brien\\')",
         "insert into PLZINT (ID, PLZ, ORT) values ('XXX', '" + longPlz + "', '" + longOrt + "')",
         // "Lüneburg Straße €" as an older copy kept it, in the Windows code page.
         "insert into PLZINT (ID, PLZ, ORT) values ('DEU', '21335', "
         "CAST(X'4CFC6E65627572672053747261DF652080' AS TEXT))"});
    Exec("insert into PLZINT (ID, PLZ, ORT) values ('DEU', '10115', 'Berlin')");
    CIOPLZ from(source.get());
    CIOPLZ to(db.get());
    // SQL_NO_DATA again means that the source was read to its end.
    EXPECT_EQ(to.ImportPLZ(&from, &to), SQL_NO_DATA);
    EXPECT_EQ(Value("select count(*) from PLZINT"), "4");
    EXPECT_EQ(Value("select count(*) from PLZINT where ORT = 'Berlin'"), "0");
    // This value is not valid UTF-8 and is read as Windows-1252, while "München" from the same
    // column is read as UTF-8, so the choice is made per value.
    EXPECT_EQ(Value("select ORT from PLZINT where PLZ = '21335'"),
              QString::fromUtf8("Lüneburg Straße €"));
    EXPECT_EQ(Value("select ORT from PLZINT where PLZ = '80331'"), QString::fromUtf8("München"));
    EXPECT_EQ(Value("select ORT from PLZINT where ID = 'IRL'"), "O'Brien\\");
    EXPECT_EQ(Value("select ORT from PLZINT where ID = 'XXX'"), longOrt);
    EXPECT_EQ(Value("select PLZ from PLZINT where ID = 'XXX'"), longPlz);
}

TES_DB_TEST_SUITE(IOPLZTest);
