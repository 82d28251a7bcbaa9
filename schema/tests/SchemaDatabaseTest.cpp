// The generated schema on every database system: the catalogue holds each table with the
// described columns in their order, types and widths; the keys and defaults work as the
// programs need them.

#include "SchemaDatabase.h"
#include "CatalogReader.h"
#include "CreateSchema.h"
#include "DbTest.h"
#include "Schema.h"

class SchemaDatabaseTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        ASSERT_TRUE(m_db.Connect(ConnectString())) << m_db.LastError().toStdString();
        QString failed;
        ASSERT_TRUE(CreateSchema(
            DialectOf(Kind()), [this](const QString& sql) { return SQL_SUCCEEDED(m_db.Exec(sql)); },
            &failed))
            << failed.toStdString() << "\n"
            << m_db.LastError().toStdString();
    }

    RawOdbc m_db;
};

TEST_P(SchemaDatabaseTest, CatalogueMatchesTheDescription) {
    ExpectCatalogueMatches(m_db, Schema::Builtin());
}

TEST_P(SchemaDatabaseTest, EveryColumnCanBeNamedUnquoted) {
    // The programs write names unquoted and in any case; a reserved word would break them.
    for (const SchemaTable& table : Schema::Builtin().Tables()) {
        const QString sql =
            QStringLiteral("SELECT %1 FROM %2")
                .arg(table.ColumnNames().join(", ").toLower(), table.name.toLower());
        EXPECT_TRUE(SQL_SUCCEEDED(m_db.Exec(sql))) << m_db.LastError().toStdString();
    }
}

TEST_P(SchemaDatabaseTest, StartsWithTheLockRowsAndTheAdministrationRow) {
    ExpectStartRows(m_db, Schema::Builtin());
}

TEST_P(SchemaDatabaseTest, KeysRefuseDuplicatesWhereTheProgramsRelyOnIt) {
    // A copied address relies on a duplicate TESNR failing.
    ASSERT_TRUE(SQL_SUCCEEDED(m_db.Exec("INSERT INTO ADRESSEN (TESNR) VALUES (1)")));
    EXPECT_FALSE(SQL_SUCCEEDED(m_db.Exec("INSERT INTO ADRESSEN (TESNR) VALUES (1)")));
    ASSERT_TRUE(SQL_SUCCEEDED(m_db.Exec("INSERT INTO SAMMELPOOL VALUES (1, 5)")));
    EXPECT_FALSE(SQL_SUCCEEDED(m_db.Exec("INSERT INTO SAMMELPOOL VALUES (1, 5)")));
    // The output pool keeps an address that a list names twice.
    ASSERT_TRUE(SQL_SUCCEEDED(m_db.Exec("INSERT INTO temppool VALUES (5, 1)")));
    EXPECT_TRUE(SQL_SUCCEEDED(m_db.Exec("INSERT INTO TempPool VALUES (5, 1)")));
    EXPECT_EQ(m_db.FetchString("SELECT COUNT(*) FROM TEMPPOOL WHERE USERNR = 1"), "2");
    // The logon finds a user by his logon name: one user to a name; a user without one yet is
    // no clash.
    ASSERT_TRUE(SQL_SUCCEEDED(m_db.Exec("INSERT INTO ADMINUSER (USERNR, NAME) VALUES (1, 'mm')")));
    EXPECT_FALSE(SQL_SUCCEEDED(m_db.Exec("INSERT INTO ADMINUSER (USERNR, NAME) VALUES (2, 'mm')")));
    ASSERT_TRUE(SQL_SUCCEEDED(m_db.Exec("INSERT INTO ADMINUSER (USERNR) VALUES (3)")));
    EXPECT_TRUE(SQL_SUCCEEDED(m_db.Exec("INSERT INTO ADMINUSER (USERNR) VALUES (4)")));
}

TEST_P(SchemaDatabaseTest, WidthsCountCharactersAndLockColumnsStartFree) {
    // 40 characters, 80 bytes in UTF-8: fits a text(40) column on every system.
    const QString name = QString(20, QChar(0xE4)) + QString(20, QChar(0xDF));
    ASSERT_TRUE(SQL_SUCCEEDED(m_db.Exec(
        QStringLiteral("INSERT INTO ADMINUSER (USERNR, VOLLERNAME) VALUES (1, '%1')").arg(name))))
        << m_db.LastError().toStdString();
    EXPECT_EQ(m_db.FetchString("SELECT VOLLERNAME FROM ADMINUSER WHERE USERNR = 1"), name);
    // An insert that names no lock columns leaves the row free.
    ASSERT_TRUE(SQL_SUCCEEDED(m_db.Exec("INSERT INTO TESLINKS (NR, LTESNR) VALUES (1, 2)")));
    EXPECT_EQ(m_db.FetchString("SELECT SEMAPHORE FROM TESLINKS WHERE NR = 1"), " ");
    EXPECT_EQ(m_db.FetchString("SELECT INUSE FROM TESLINKS WHERE NR = 1"), " ");
}

TES_DB_TEST_SUITE(SchemaDatabaseTest);
