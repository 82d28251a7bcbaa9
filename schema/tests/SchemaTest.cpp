// Reading the schema description: malformed descriptions are refused with their line, and the
// built-in description holds what the programs' statements rely on.

#include "Schema.h"

#include <gtest/gtest.h>

namespace {

struct BadCase {
    const char* what;
    const char* tables;
    const char* rows;
    const char* error;
};

} // namespace

TEST(SchemaTest, RefusesMalformedDescriptions) {
    const BadCase cases[] = {
        {"column before a table", "A int\n", "", "line 1: column outside a table"},
        {"unknown type", "table T\n  A string\n", "", "line 2: cannot read 'A string'"},
        {"zero width", "table T\n  A text(0)\n", "", "line 2: text width must be positive"},
        {"column twice", "table T\n  A int\n  a int\n", "", "line 3: column a twice in T"},
        {"range hits a column", "table T\n  K2 int\n  K1..3 int\n", "",
         "line 3: column K2 twice in T"},
        {"key of no column", "table T\n  A int\n  key B\n", "", "line 3: B is no column of T"},
        {"table without columns", "table T\ntable U\n  A int\n", "",
         "line 2: table T has no columns"},
        {"default too long", "table T\n  A text(1) default 'xy'\n", "",
         "line 2: text longer than the 1 characters of A"},
        {"rows of no table", "table T\n  A int\n", "rows U A\n", "line 1: no table U"},
        {"too few values", "table T\n  A int\n  B text(2)\n", "rows T A, B\n1\n",
         "line 2: 1 values for 2 columns"},
        {"text too long", "table T\n  A text(2)\n", "rows T A\n'abc'\n",
         "line 2: text longer than the 2 characters of A"},
        {"number into text", "table T\n  A text(2)\n", "rows T A\n12\n",
         "line 2: column A takes a text"},
        {"unclosed text", "table T\n  A text(9)\n", "rows T A\n'ab\n",
         "line 2: cannot read the values ''ab'"},
    };
    for (const BadCase& c : cases) {
        Schema schema;
        QString error;
        EXPECT_FALSE(schema.Parse(QString::fromUtf8(c.tables), QString::fromUtf8(c.rows), &error))
            << c.what;
        EXPECT_EQ(error.toStdString(), c.error) << c.what;
    }
}

TEST(SchemaTest, ReadsRangesKeysDefaultsAndQuotedValues) {
    Schema schema;
    QString error;
    ASSERT_TRUE(schema.Parse(QStringLiteral("# c\ntable T\n  NR int\n  K1..3 text(5) default ' '\n"
                                            "  M memo notnull\n  key NR\n  unique K1, K2\n"),
                             QStringLiteral("rows T NR, K1\n7, 'it''s'\n-1, 'Müß'\n"), &error))
        << error.toStdString();
    const SchemaTable* t = schema.Table(QStringLiteral("t"));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->ColumnNames(), (QStringList{"NR", "K1", "K2", "K3", "M"}));
    EXPECT_TRUE(t->Column("nr")->notNull);
    EXPECT_FALSE(t->Column("K2")->notNull);
    EXPECT_TRUE(t->Column("M")->notNull);
    EXPECT_EQ(t->Column("K3")->width, 5);
    EXPECT_EQ(t->Column("K3")->defaultValue, " ");
    ASSERT_EQ(t->indexes.size(), 1);
    EXPECT_TRUE(t->indexes[0].unique);
    ASSERT_EQ(schema.Rows().size(), 1);
    ASSERT_EQ(schema.Rows()[0].rows.size(), 2);
    EXPECT_EQ(schema.Rows()[0].rows[0][1].value, "it's");
    EXPECT_EQ(schema.Rows()[0].rows[1][0].value, "-1");
    EXPECT_EQ(schema.Rows()[0].rows[1][1].value, QString::fromUtf8("Müß"));
}

// Inserts without a column list depend on the number and order of these columns.
TEST(SchemaTest, BuiltinTablesHaveThePositionalLayouts) {
    const struct {
        const char* table;
        int columns;
        const char* first;
        const char* last;
    } cases[] = {
        {"ADRESSEN", 57, "TESNR", "EXTLOCKS"},        {"TESKOMM", 26, "TESNR", "KOMM25"},
        {"TESBANK", 17, "TESNR", "SONSTIGES"},        {"TESATTR", 3, "TESNR", "ATTRNR2"},
        {"TESNOTIZ", 16, "TESNR", "MODIFYDATE"},      {"SAMMELPOOL", 2, "USERNR", "TESNR"},
        {"USERLOG", 7, "LOGNR", "ANSCHRIFT"},         {"FELDINFO", 8, "FELDNR", "FELDCHECK"},
        {"FELDNAMEN", 10, "FELDNR", "MODIFYDATE"},    {"LABELUSERPRINTERS", 5, "LABELNR", "PORT"},
        {"LABELS", 39, "LABELNR", "MODIFYDATE"},      {"DARSTELLUNG", 94, "DNR", "MODIFYDATE"},
        {"AUSWERTUNG", 46, "FILTERNR", "MODIFYDATE"}, {"UEINST", 39, "USERNR", "SPRACHE"},
    };
    const Schema& schema = Schema::Builtin();
    for (const auto& c : cases) {
        const SchemaTable* t = schema.Table(QString::fromLatin1(c.table));
        ASSERT_TRUE(t) << c.table;
        EXPECT_EQ(t->columns.size(), c.columns) << c.table;
        EXPECT_EQ(t->columns.first().name, c.first) << c.table;
        EXPECT_EQ(t->columns.last().name, c.last) << c.table;
    }
    // The output pool holds an address twice when a list names it twice.
    EXPECT_TRUE(schema.Table("TEMPPOOL")->primaryKey.isEmpty());
    EXPECT_EQ(schema.Table("ADRESSEN")->primaryKey, QStringList{"TESNR"});
    EXPECT_GE(schema.Table("ADMINUSER")->Column("PASSWORT")->width, 128);
}

TEST(SchemaTest, BuiltinRowsLockEveryTableThatIsLocked) {
    const Schema& schema = Schema::Builtin();
    QStringList locks;
    QString version;
    for (const SchemaRows& rows : schema.Rows()) {
        for (const auto& row : rows.rows) {
            if (rows.table == "DBINFO")
                locks << row[0].value;
            if (rows.table == "ADMININFO")
                version = row[rows.columns.indexOf("VERSION")].value;
        }
    }
    EXPECT_EQ(locks.removeDuplicates(), 0);
    for (const char* name : {"ADMINUSER", "ADRESSEN", "DARSTELLUNGEN", "AUSWERTUNGEN", "ARTIKEL",
                             "AKTIONEN", "VGABTEILUNGEN", "AKTEN", "TESLINKS", "PELLFORM"})
        EXPECT_TRUE(locks.contains(QString::fromLatin1(name))) << name;
    // The logon refuses anything below the last upgrade step.
    EXPECT_EQ(version, "20084011");
}
