// The statements generated for each database system, as whole strings.

#include "DdlGenerator.h"

#include <gtest/gtest.h>

namespace {

Schema Sample() {
    Schema schema;
    QString error;
    const bool ok = schema.Parse(
        QStringLiteral("table T\n  NR int\n  NAME text(40)\n  LOCKBY text(20) default ' '\n"
                       "  AMOUNT float\n  NOTE memo\n  key NR\n  index NAME\n"
                       "  unique NAME, NR\n  index LOCKBY\n"
                       "table POOL\n  NR int\n"),
        QStringLiteral("rows T NR, NAME\n1, 'O''Neil \\ Söhne'\n"), &error);
    EXPECT_TRUE(ok) << error.toStdString();
    return schema;
}

} // namespace

TEST(DdlGeneratorTest, StatementsPerDialect) {
    const struct {
        SqlDialect dialect;
        QStringList expected;
    } cases[] = {
        {SqlDialect::SQLite,
         {"CREATE TABLE T (NR INTEGER NOT NULL, NAME VARCHAR(40), LOCKBY VARCHAR(20) DEFAULT ' ', "
          "AMOUNT REAL, NOTE TEXT, PRIMARY KEY (NR))",
          "CREATE INDEX T_I1 ON T (NAME)", "CREATE UNIQUE INDEX T_U1 ON T (NAME, NR)",
          "CREATE INDEX T_I2 ON T (LOCKBY)", "CREATE TABLE POOL (NR INTEGER)",
          "INSERT INTO T (NR, NAME) VALUES (1, 'O''Neil \\ Söhne')"}},
        {SqlDialect::PostgreSQL,
         {"CREATE TABLE T (NR INTEGER NOT NULL, NAME VARCHAR(40), LOCKBY VARCHAR(20) DEFAULT ' ', "
          "AMOUNT DOUBLE PRECISION, NOTE TEXT, PRIMARY KEY (NR))",
          "CREATE INDEX T_I1 ON T (NAME)", "CREATE UNIQUE INDEX T_U1 ON T (NAME, NR)",
          "CREATE INDEX T_I2 ON T (LOCKBY)", "CREATE TABLE POOL (NR INTEGER)",
          "INSERT INTO T (NR, NAME) VALUES (1, 'O''Neil \\ Söhne')"}},
        {SqlDialect::MariaDB,
         {"CREATE TABLE T (NR INT NOT NULL, NAME VARCHAR(40), LOCKBY VARCHAR(20) DEFAULT ' ', "
          "AMOUNT DOUBLE, NOTE LONGTEXT, PRIMARY KEY (NR)) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 "
          "COLLATE=utf8mb4_unicode_ci",
          "CREATE INDEX T_I1 ON T (NAME)", "CREATE UNIQUE INDEX T_U1 ON T (NAME, NR)",
          "CREATE INDEX T_I2 ON T (LOCKBY)",
          "CREATE TABLE POOL (NR INT) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 "
          "COLLATE=utf8mb4_unicode_ci",
          "INSERT INTO T (NR, NAME) VALUES (1, 'O''Neil \\\\ Söhne')"}},
    };
    const Schema schema = Sample();
    for (const auto& c : cases) {
        const QStringList got = DdlGenerator(c.dialect).CreateAll(schema);
        EXPECT_EQ(got.join('\n').toStdString(), c.expected.join('\n').toStdString());
    }
}
